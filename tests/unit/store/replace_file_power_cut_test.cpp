// A file replaced whole (the settings file, a recording at the end of its session) is, after a power cut
// at any moment of the replacement, the old file or the whole new one, and the next write leaves no
// temporary file beside it. The power-cut layer (power_cut_vfs.h) keeps folder entries as a real cut
// does: a rename whose folder was not synced is undone.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/scenefile/settings_file.h"
#include "platform/services/atomic_write.h"
#include "unit/store/power_cut_vfs.h"
#include "unit/store/store_test_support.h"

namespace {

using power_cut::PowerCutVfs;
using store_test::TempDir;

struct Replacement {
    const char* name;
    const char* file;
    std::string before;
    std::function<void(const std::filesystem::path&)> replace;
    std::string after;
};

const char* const kOldSettings = "{\n  \"graphics\": {\n    \"scale\": 2\n  }\n}\n";
const char* const kNewSettings =
    "{\n  \"graphics\": {\n    \"scale\": 2\n  },\n  \"links\": {\n    \"storePage\": "
    "\"https://shop.example\"\n  }\n}\n";
const char* const kOldRecording = "# A recorded session\nload 0\nstep 5\n";
const char* const kNewRecording =
    "# A recorded session\nload 2\nkeydown Up\nstep 120\nkeyup Up\nprint /Trucks/Truck1\n";

std::vector<Replacement> replacements() {
    return {
        {"settings", "settings.json", kOldSettings,
         [](const std::filesystem::path& file) {
             engine::SettingsFile settings = engine::SettingsFile::read(file);
             settings.writeTexts("links", {{"storePage", "https://shop.example"}});
         },
         kNewSettings},
        {"recording", "session.scn", kOldRecording,
         [](const std::filesystem::path& file) {
             engine::replaceFileAtomically(file, kNewRecording, "--record " + file.string());
         },
         kNewRecording},
    };
}

TEST(ReplaceFilePowerCut, AReplacedFileIsTheOldOrTheWholeNewOneAfterACutAtAnyMoment) {
    for (const Replacement& r : replacements()) {
        SCOPED_TRACE(r.name);
        long long moments = 0;
        {
            TempDir dir;
            store_test::writeBytes(dir / r.file, r.before);
            PowerCutVfs vfs;
            r.replace(dir / r.file);
            moments = vfs.operations();
            ASSERT_EQ(store_test::readBytes(dir / r.file), r.after);
        }
        ASSERT_GE(moments, 4) << "create, write, sync, rename, folder sync";
        for (long long at = 0; at <= moments; ++at) {
            for (auto fate :
                 {PowerCutVfs::Fate::allKept, PowerCutVfs::Fate::allLost, PowerCutVfs::Fate::random}) {
                SCOPED_TRACE("cut at moment " + std::to_string(at) + " of " + std::to_string(moments) +
                             ", fate " + std::to_string(static_cast<int>(fate)));
                TempDir dir;
                const auto file = dir / r.file;
                store_test::writeBytes(file, r.before);
                {
                    PowerCutVfs vfs;
                    vfs.cutAt(at);
                    r.replace(file);
                    std::mt19937 random(static_cast<unsigned>(at));
                    vfs.applyCut(random, fate);
                }
                const std::string now = store_test::readBytes(file);
                ASSERT_TRUE(now == r.before || now == r.after) << "after the cut the file holds:\n" << now;
                // The next write starts clean: what the cut left of the last one is gone.
                r.replace(file);
                EXPECT_EQ(store_test::readBytes(file), r.after);
                EXPECT_EQ(dir.files(), std::vector<std::string>{r.file});
            }
        }
    }
}

}  // namespace
