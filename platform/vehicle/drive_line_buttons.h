#pragma once

// Pressing interface buttons the way a player does: only while a button is active in the hierarchy and
// interactable, a reaction time after it came into view, and once each time it appears (a button that
// stays on screen after the press is not pressed again until it has gone and come back). The press goes
// through Button::press, the path of a tap and of the scenario's `press`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class DriveLineButtons {
  public:
    using Report = std::function<void(const std::string&)>;

    // `owner` names the drive line in data-fault lines; `report` hears every press.
    DriveLineButtons(Engine& engine, std::string owner, double reactionSeconds, Report report);

    // The buttons pressed whenever they appear. `field` names the list in data-fault lines.
    void allow(const std::vector<GameObject*>& buttons, const std::string& field);
    // Once per frame, before it runs: presses every allowed button that is due.
    void beforeFrame();
    // Presses `button` when it has been pressable for the reaction time (counted from when it appeared,
    // or from the first ask, whichever is later), whether or not it was pressed before. True when it
    // pressed now. Ask once per frame.
    bool pressWhenReady(GameObject& button, const std::string& field);

  private:
    struct Watched {
        std::weak_ptr<GameObject> object;
        std::string field;
        bool allowed = false;           // in the list pressed whenever it appears
        long long pressableFrames = 0;  // frames in a row it could be pressed
        long long lookedAt = -1;        // the frame the count was brought up to
        long long pressedAt = -1;       // the frame of the last press
        bool pressedSinceAppearing = false;
    };

    Watched& watch(GameObject& button, const std::string& field);
    // Brings the count up to this frame (once per frame, however often it is asked); whether the
    // button can be pressed now.
    bool look(Watched& w, GameObject& button);
    void press(Watched& w, GameObject& button);

    Engine& engine_;
    std::string owner_;
    long long reactionFrames_;
    Report report_;
    std::vector<Watched> watched_;
};

}  // namespace engine
