/*
 * Carries the camera view between the settings file and the static members of ChaseCamera. Loading
 * sets the start view and, when choices are to be kept, leaves a callback in viewChosen that
 * writes each later choice back to the same file.
 */
#include "app/camera_setting.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/scenefile/settings_file.h"
#include "platform/services/printable_text.h"
#include "platform/vehicle/chase_camera.h"

namespace app {

namespace {
constexpr const char* kSection = "camera";
constexpr const char* kEntry = "view";
}  // namespace

void loadCameraView(const std::optional<std::filesystem::path>& path, bool keepChoices, std::ostream& err) {
    using engine::ChaseCamera;
    // Both statics are reset first, so an early return leaves the chase view and no callback from
    // an earlier load.
    ChaseCamera::startView = ChaseCamera::View::Chase;
    ChaseCamera::viewChosen = nullptr;
    if (!path) return;
    const auto file = engine::SettingsFile::read(*path);
    if (file.state() == engine::SettingsFile::State::Read) {
        std::vector<std::string> problems;
        const auto entries = file.texts(kSection, problems);
        for (const auto& problem : problems)
            err << "truckgame: settings: " << engine::printable(problem) << "\n";
        if (auto it = entries.find(kEntry); it != entries.end()) {
            if (auto view = ChaseCamera::viewNamed(it->second))
                ChaseCamera::startView = *view;
            else
                err << "truckgame: settings: " << engine::printable(path->string()) << ": camera.view \""
                    << engine::printable(it->second)
                    << "\" is not chase, near, far or cab; the chase view is used\n";
        }
    }
    // A broken file is reported by the links, which read it first; it is never written over.
    if (!keepChoices || file.state() == engine::SettingsFile::State::Broken) return;
    // Later choices come long after `err`'s caller has moved on: their problems go to stderr.
    ChaseCamera::viewChosen = [where = *path, told = false](ChaseCamera::View view) mutable {
        // Read afresh for each choice, so that changes made to other sections since the start are
        // not overwritten with old contents.
        auto now = engine::SettingsFile::read(where);
        if (auto problem = now.writeTexts(kSection, {{kEntry, ChaseCamera::viewName(view)}});
            problem && !told) {
            std::cerr << "truckgame: settings: " << engine::printable(*problem) << "\n";
            // Silences later reports only; each new choice still tries to write.
            told = true;
        }
    };
}

}  // namespace app
