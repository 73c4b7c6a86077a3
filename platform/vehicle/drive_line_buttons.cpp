/*
 * Presses interface buttons for an absent driver, once each has stayed pressable for a reaction
 * time counted in frames. Buttons given to allow are pressed by beforeFrame, once per appearance;
 * others wait until pressWhenReady asks for them. Both paths share one record per button, so a
 * press made by beforeFrame also answers pressWhenReady in that frame.
 */
#include "platform/vehicle/drive_line_buttons.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace engine {

DriveLineButtons::DriveLineButtons(Engine& engine, std::string owner, double reactionSeconds, Report report)
    : engine_(engine),
      owner_(std::move(owner)),
      reactionFrames_(std::isfinite(reactionSeconds) && reactionSeconds > 0
                          ? std::llround(reactionSeconds / Engine::kFrameSeconds)
                          : 0),
      report_(std::move(report)) {}

void DriveLineButtons::allow(const std::vector<GameObject*>& buttons, const std::string& field) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string entry = field + "[" + std::to_string(i) + "]";
        if (!buttons[i]) {
            engine_.reportFault(owner_, entry + " refers to nothing");
            continue;
        }
        watch(*buttons[i], entry).allowed = true;
    }
}

// A destroyed button's weak reference locks to null and matches nothing, so a new object at the
// same address gets a fresh record.
DriveLineButtons::Watched& DriveLineButtons::watch(GameObject& button, const std::string& field) {
    for (Watched& w : watched_)
        if (w.object.lock().get() == &button) return w;
    Watched w;
    w.object = button.weak_from_this();
    w.field = field;
    watched_.push_back(std::move(w));
    return watched_.back();
}

bool DriveLineButtons::look(Watched& w, GameObject& button) {
    const Button* b = button.getComponent<Button>();
    if (!b) {
        engine_.reportFault(owner_, w.field + " (" + button.path() + ") carries no Button");
        return false;
    }
    const bool pressable = b->pressable() && !button.destroyPending();
    const long long frame = engine_.time().frameCount;
    // Both callers may look in one frame; only the first look counts, or the reaction time would
    // run out early.
    if (w.lookedAt != frame) {
        w.lookedAt = frame;
        w.pressableFrames = pressable ? w.pressableFrames + 1 : 0;
        if (!pressable) w.pressedSinceAppearing = false;
    }
    return pressable;
}

void DriveLineButtons::press(Watched& w, GameObject& button) {
    w.pressedSinceAppearing = true;
    w.pressedAt = engine_.time().frameCount;
    report_("press " + button.path());
    button.getComponent<Button>()->press();
}

void DriveLineButtons::beforeFrame() {
    // By index: a press may run game code, but nothing it does adds to this list.
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        Watched& w = watched_[i];
        auto button = w.object.lock();
        if (!button || !look(w, *button)) continue;
        // With reactionFrames_ at 3 the fourth pressable frame presses; at 0 the first does.
        if (w.allowed && !w.pressedSinceAppearing && w.pressableFrames > reactionFrames_) press(w, *button);
    }
}

bool DriveLineButtons::pressWhenReady(GameObject& button, const std::string& field) {
    Watched& w = watch(button, field);
    if (w.pressedAt == engine_.time().frameCount) return true;  // the allowed list pressed it just now
    // pressedSinceAppearing is not checked here, so a button pressed in an earlier frame is
    // pressed again on request while it stays pressable.
    if (!look(w, button) || w.pressableFrames <= reactionFrames_) return false;
    press(w, button);
    return true;
}

}  // namespace engine
