#include "app/session_recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/services/atomic_write.h"
#include "platform/services/disk_calls.h"
#include "platform/vehicle/vehicle_controller.h"

namespace app {

namespace {

// The level managers of mode 1 and mode 2.
constexpr const char* kLevelManagers[] = {"GameManager", "GameManager2"};

bool hasLiveScript(const engine::Scene& scene, const std::string& className) {
    bool found = false;
    scene.forEachObject([&](engine::GameObject& object) {
        for (const auto& component : object.components())
            if (component->className() == className) found = true;
        // False once a match is found, to end the walk early.
        return !found;
    });
    return found;
}

}  // namespace

std::optional<std::string> recordingPathProblem(const std::filesystem::path& file) {
    const std::string shown = "--record " + file.string();
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::directory) return shown + ": is a folder, not a file";
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
        return shown + ": is " + engine::describeFileType(type) + ", not a regular file";
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return shown + ": there is no folder " + folder.string() + " to write it in";
    // The file goes in as a temporary file beside it, renamed at the end: that must be possible.
    std::string probe = (folder / ".truckgame-record-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return shown + ": cannot write in " + folder.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::vector<std::string> sessionEndPrints(const engine::Engine& engine) {
    std::vector<std::string> prints;
    const engine::Scene* scene = engine.activeScene();
    if (!scene) return prints;
    for (const char* manager : kLevelManagers)
        if (hasLiveScript(*scene, manager)) prints.push_back(std::string("script:") + manager);
    if (const engine::VehicleController* truck = engine::activeTruck(*scene))
        prints.push_back(truck->gameObject().path());
    return prints;
}

SessionRecording::~SessionRecording() {
    if (liveFile_ >= 0) engine::disk::calls().close(liveFile_);
}

void SessionRecording::attach(engine::Engine& engine) {
    if (engines_++ > 0) {
        recorder_.restarted();
    } else {
        recorder_.setLineSink([this](const std::string& line) { writeAsItGoes(line); });
    }
    engine::input::inputOf(engine).setRecorder(&recorder_);
}

// Each line goes to the file with one write of its own: no buffer of ours holds it when the process is
// killed. Opened at the first line, so that a run that never got that far leaves the old file alone.
void SessionRecording::writeAsItGoes(const std::string& line) {
    if (liveFailed_) return;
    std::string text = line + "\n";
    if (liveFile_ < 0) {
        liveFile_ = engine::disk::calls().open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The whole file is written at the end in any case; only what a kill would keep is lost.
        if (liveFile_ < 0) {
            liveFailed_ = true;
            return;
        }
        text = recorder_.script({});
    }
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n =
            engine::disk::calls().write(liveFile_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            liveFailed_ = true;
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void SessionRecording::engineEnding(const engine::Engine& engine) {
    // Replaces the earlier list, so the last engine to end decides; one without a scene leaves it
    // empty.
    prints_ = sessionEndPrints(engine);
}

bool SessionRecording::write(std::ostream& err) {
    if (engines_ == 0) return true;
    if (liveFile_ >= 0) {
        engine::disk::calls().close(liveFile_);
        liveFile_ = -1;
        liveFailed_ = true;  // the whole file replaces it now
    }
    if (auto error =
            engine::replaceFileAtomically(file_, recorder_.script(prints_), "--record " + file_.string())) {
        err << "truckgame: " << *error << "\n";
        return false;
    }
    return true;
}

}  // namespace app
