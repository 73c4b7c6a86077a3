// Whatever a player puts at the settings path or the --log path, the game does not hang, abort or leave
// files behind: a pipe, a device and a file of endless length are refused before a byte is read; the
// game's own writes keep the file within the size it reads; a link is written through to the file it
// names; a killed writer's temporary file is swept by the next one.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/log_file.h"
#include "platform/scenefile/settings_file.h"
#include "platform/services/atomic_write.h"
#include "unit/scenario/scenario_test_support.h"

namespace {

using engine::SettingsFile;
using scenario_test::readFile;
using scenario_test::ScratchFolder;
namespace fs = std::filesystem;

// Runs `body` in a child that an alarm ends after a few seconds, so a read that would hang fails the test
// instead of holding it. The body's text is the child's verdict: empty when every check held.
std::string withinSeconds(const std::function<std::string()>& body) {
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::alarm(5);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        }
        ssize_t ignored = ::write(report[1], text.data(), text.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "still reading after 5 s"
                                           : "ended by signal " + std::to_string(WTERMSIG(status));
    return text;
}

TEST(HostileSettings, APipeADeviceAndAnEndlessFileAreRefusedBeforeTheyAreRead) {
    ScratchFolder dir;
    const fs::path fifo = dir / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir / "huge.json";
    {
        std::ofstream out(huge, std::ios::binary);
        out << "{\"links\": {\"storePage\": \"";
        out << std::string(engine::kMaxSettingsBytes, 'a') << "\"}}";
    }
    struct Case {
        const char* what;
        fs::path path;
        const char* reported;
    } cases[] = {
        {"a pipe", fifo, "it is a pipe, not a regular file"},
        {"an endless device", "/dev/zero", "it is a device, not a regular file"},
        {"a folder", dir.path(), "it is a folder, not a regular file"},
        {"a file past the size limit", huge, "bytes long, more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withinSeconds([&]() -> std::string {
                      const SettingsFile file = SettingsFile::read(c.path);
                      if (file.state() != SettingsFile::State::Broken) return "not refused";
                      if (file.problem().find(c.path.string()) == std::string::npos ||
                          file.problem().find(c.reported) == std::string::npos)
                          return "told: " + file.problem();
                      return "";
                  }),
                  "");
    }
    // --log: a pipe would hold the game until something reads it.
    EXPECT_EQ(withinSeconds([&]() -> std::string {
                  try {
                      app::LogFile log(fifo);
                      return "a pipe was taken as the log";
                  } catch (const std::runtime_error& e) {
                      const std::string said = e.what();
                      if (said.find("it is a pipe, not a regular file") == std::string::npos)
                          return "told: " + said;
                  }
                  try {
                      app::LogFile log("/dev/zero");
                      return "a device was taken as the log";
                  } catch (const std::runtime_error&) {
                  }
                  return "";
              }),
              "");
}

// A file just under the limit stays readable: the game's own additions that would push it past are not
// written, and the file is left as it was.
TEST(HostileSettings, TheGamesOwnAdditionsNeverGrowTheFilePastItsLimit) {
    ScratchFolder dir;
    const std::string text =
        "{\"notes\": \"" + std::string(engine::kMaxSettingsBytes - 40, 'n') + "\", \"links\": {}}";
    const auto path = dir.write("settings.json", text);
    SettingsFile file = SettingsFile::read(path);
    ASSERT_EQ(file.state(), SettingsFile::State::Read) << file.problem();
    const auto refused =
        file.writeTexts("links", {{"storePage", "https://shop.example/" + std::string(60, 'x')}});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("more than the"), std::string::npos) << *refused;
    EXPECT_EQ(readFile(path), text);
    EXPECT_EQ(SettingsFile::read(path).state(), SettingsFile::State::Read);
}

// A player who keeps the settings file elsewhere and links it in keeps the link.
TEST(HostileSettings, ALinkedSettingsFileIsWrittenThroughToItsTarget) {
    ScratchFolder dir;
    fs::create_directories(dir / "dotfiles");
    const auto target = dir.write("dotfiles/settings.json", "{\"graphics\": {\"scale\": 2}}");
    const fs::path link = dir / "settings.json";
    fs::create_symlink("dotfiles/settings.json", link);
    SettingsFile file = SettingsFile::read(link);
    ASSERT_EQ(file.state(), SettingsFile::State::Read) << file.problem();
    ASSERT_EQ(file.writeTexts("links", {{"storePage", "https://shop.example"}}), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_NE(readFile(target).find("https://shop.example"), std::string::npos) << readFile(target);
    EXPECT_NE(readFile(target).find("scale"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "dotfiles"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

// The temporary file of a writer killed before its rename is swept by the next reader or writer; that
// of a writer still running is its own.
TEST(HostileSettings, AKilledWritersTemporaryFileIsSweptAndALiveOnesIsNot) {
    ScratchFolder dir;
    const auto path = dir.write("settings.json", "{}");
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path stale = path.string() + "." + std::to_string(gone) + ".tmp";
    const fs::path live = path.string() + "." + std::to_string(::getppid()) + ".tmp";
    // Left by an earlier process that had this process's number (numbers come round after a restart).
    const fs::path ours = path.string() + "." + std::to_string(::getpid()) + ".tmp";
    const fs::path other = path.string() + ".backup.tmp";
    for (const auto& file : {stale, live, other, ours}) std::ofstream(file) << "half";
    SettingsFile file = SettingsFile::read(path);
    EXPECT_FALSE(fs::exists(stale)) << "left by a reader";
    EXPECT_FALSE(fs::exists(ours)) << "left by a reader";
    std::ofstream(ours) << "half";
    std::ofstream(stale) << "half";
    ASSERT_EQ(file.writeTexts("links", {{"storePage", "https://shop.example"}}), std::nullopt);
    EXPECT_FALSE(fs::exists(stale)) << "left by a writer";
    EXPECT_FALSE(fs::exists(ours)) << "a file with this process's number stopped the write";
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
}

}  // namespace
