/*
 * Applies button commands and slider drags to the live services, then redraws the labels from
 * those same services, so the page holds no second copy of a setting. SettingsFunction handles the
 * buttons and keeps a change at once; Update polls the sliders, marks what they changed, and
 * leaves the write to keepSliders once no slider is held. Rebinding runs in two parts: rebind or
 * rebindPad leaves a callback in takeNext, and the callback binds, keeps and redraws when the
 * input arrives. OnDisable ends both kinds of pending work.
 */
#include "frontend/SettingsPage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "frontend/scene_numbers.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/services.h"
#include "platform/services/vehicle_controls.h"
#include "platform/vehicle/chase_camera.h"
#include "play/level_start.h"
#include "progress/keys.h"

namespace game {

namespace {
// Ten steps from silent to full: fine enough to hear, coarse enough to reach with a few taps.
constexpr double kVolumeStep = 0.1;

// Rounds instead of cutting off: 0.29 * 100 comes out just under 29 in binary, and a plain cast
// would show 28%.
std::string percent(double v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

// Chase leaves the switch and shares the last return, so a value outside the enum also reads
// "Chase" and each path returns a string.
const char* cameraName(engine::ChaseCamera::View view) {
    switch (view) {
        case engine::ChaseCamera::View::Near:
            return "Near";
        case engine::ChaseCamera::View::Far:
            return "Far";
        case engine::ChaseCamera::View::Cab:
            return "Cab";
        case engine::ChaseCamera::View::Chase:
            break;
    }
    return "Chase";
}

// The steering sensitivity's step, and how its range lies along its slider.
constexpr double kSteeringStep = 0.1;
// Used in both directions: Update turns a slider share into minimum + share * span, and show()
// divides by the span to get the share back. The two must stay inverse, or the knob would jump
// away from the finger.
constexpr double kSteeringSpan = engine::kMaxSteeringSensitivity - engine::kMinSteeringSensitivity;

// One decimal is enough because the sensitivity moves in tenths. snprintf cuts a longer text to
// the buffer instead of running past it.
std::string times(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "x%.1f", v);
    return text;
}

// The tilt button's steps, within the settings file's range.
constexpr std::array<double, 5> kTiltSteps{0.5, 1.0, 1.5, 2.0, 3.0};
// Testing the two ends covers the steps between them as long as the list ascends. nextTilt depends
// on that order too, as it takes the first larger step.
static_assert(kTiltSteps.front() >= engine::kMinTiltSensitivity &&
              kTiltSteps.back() <= engine::kMaxTiltSensitivity);

// The sensitivity is named just while tilt steering is on: 1.5 gives "On, x1.5", and the same
// value with steering off gives "Off".
std::string tiltName(const engine::TiltSettings& tilt) {
    if (!tilt.steering) return "Off";
    char text[32];
    std::snprintf(text, sizeof text, "On, x%.1f", tilt.sensitivity);
    return text;
}
}  // namespace

// Key0 to Key6 and Pad0 to Pad6 are written out by hand, while SettingsFunction accepts digits
// below kDriveActions. A change in the number of driving actions therefore has to be made here as
// well.
REGISTER_CLASS(SettingsPage) {
    c.field("musicValue", &SettingsPage::musicValue)
        .field("effectsValue", &SettingsPage::effectsValue)
        .field("musicBar", &SettingsPage::musicBar)
        .field("effectsBar", &SettingsPage::effectsBar)
        .field("barWidth", &SettingsPage::barWidth)
        .field("cameraValue", &SettingsPage::cameraValue)
        .field("schemeValue", &SettingsPage::schemeValue)
        .field("scheme2Value", &SettingsPage::scheme2Value)
        .field("qualityValue", &SettingsPage::qualityValue)
        .field("tiltValue", &SettingsPage::tiltValue)
        .field("keysPage", &SettingsPage::keysPage)
        .field("keyValues", &SettingsPage::keyValues)
        .field("musicSlider", &SettingsPage::musicSlider)
        .field("effectsSlider", &SettingsPage::effectsSlider)
        .field("steeringValue", &SettingsPage::steeringValue)
        .field("steeringBar", &SettingsPage::steeringBar)
        .field("steeringSlider", &SettingsPage::steeringSlider)
        .field("musicKnob", &SettingsPage::musicKnob)
        .field("effectsKnob", &SettingsPage::effectsKnob)
        .field("steeringKnob", &SettingsPage::steeringKnob)
        .field("barStart", &SettingsPage::barStart)
        .field("padPage", &SettingsPage::padPage)
        .field("padValues", &SettingsPage::padValues)
        .field("padHint", &SettingsPage::padHint)
        .op("SettingsFunction", &SettingsPage::SettingsFunction,
            {"Open",         "Close",      "MusicDown", "MusicUp",   "EffectsDown", "EffectsUp", "Camera",
             "Scheme1",      "Scheme2",    "Keys",      "CloseKeys", "KeysDefault", "Key0",      "Key1",
             "Key2",         "Key3",       "Key4",      "Key5",      "Key6",        "Quality",   "Tilt",
             "SteeringDown", "SteeringUp", "Pad",       "ClosePad",  "PadDefault",  "Pad0",      "Pad1",
             "Pad2",         "Pad3",       "Pad4",      "Pad5",      "Pad6"});
}

void SettingsPage::Update() {
    auto& sound = engine().services().sound;
    // Whole percents: the stepped buttons then go on in tenths from wherever a drag left the volume.
    const auto volume = [](double v) { return std::round(v * 100) / 100; };
    bool moved = false;
    // The rounded choice is compared with the volume in force, so a finger resting within the same
    // percent causes neither a redraw nor a write. A drag to 0.734 sets 0.73.
    if (auto v = musicSlider ? musicSlider->takeChoice() : std::nullopt; v && volume(*v) != sound.music) {
        sound.music = volume(*v);
        soundUnkept_ = moved = true;
    }
    if (auto v = effectsSlider ? effectsSlider->takeChoice() : std::nullopt;
        v && volume(*v) != sound.effects) {
        sound.effects = volume(*v);
        soundUnkept_ = moved = true;
    }
    if (auto v = steeringSlider ? steeringSlider->takeChoice() : std::nullopt) {
        auto& controls = engine().vehicleControls();
        // Maps the share to the sensitivity range, then rounds to the nearest tenth: a mapped
        // 1.234 becomes 12.34 steps, then 12, then 1.2.
        const double next =
            std::round((engine::kMinSteeringSensitivity + *v * kSteeringSpan) / kSteeringStep) *
            kSteeringStep;
        // Tenths have no exact binary form (12 * 0.1 is slightly more than 1.2), so an exact
        // comparison could take an unchanged value for a new one.
        if (std::abs(next - controls.steeringSensitivity()) > 1e-9) {
            controls.setSteeringSensitivity(next);
            steeringUnkept_ = moved = true;
        }
    }
    // The results are ignored here; the decision to write rests on held() below.
    if (musicSlider) musicSlider->takeLetGo();
    if (effectsSlider) effectsSlider->takeLetGo();
    if (steeringSlider) steeringSlider->takeLetGo();
    // One write when the finger lets go of a slider, not one per frame of the drag.
    const auto held = [](const engine::Ref<engine::Slider>& s) { return s && s->held(); };
    // This is reached on each idle frame too, which costs nothing because keepSliders acts on its
    // flags alone. One slider still held delays the write for all three.
    if (!held(musicSlider) && !held(effectsSlider) && !held(steeringSlider)) keepSliders();
    if (moved) show();
    // Checked each frame, since a gamepad can be plugged in or pulled out while the page is open.
    showPadHint();
}

void SettingsPage::showPadHint() {
    const int pads = engine().services().pad.connected;
    // padsShown_ starts at -1, which no pad count equals, so the first call writes the text; after
    // that it is rewritten when the count changes.
    if (!padHint || pads == padsShown_) return;
    padsShown_ = pads;
    padHint->text = pads > 0 ? "A, B, Y, Start and the D-pad keep their own jobs"
                             : "No gamepad connected: plug one in to rebind it";
}

// The awaited callbacks hold a pointer to this page, so neither may outlast it. Update stops
// running as well, so a drag cut short here has its value written now.
void SettingsPage::OnDisable() {
    engine().services().keys.takeNext = nullptr;
    engine().services().pad.takeNext = nullptr;
    keepSliders();
}

// Volumes and steering have separate flags, so a drag on one does not write the other. A flag is
// cleared even when no keep function is set; the value then stays in force without being stored.
void SettingsPage::keepSliders() {
    if (soundUnkept_) {
        auto& sound = engine().services().sound;
        if (sound.keep) sound.keep(sound);
        soundUnkept_ = false;
    }
    if (steeringUnkept_) {
        auto& controls = engine().vehicleControls();
        if (controls.keepSteering) controls.keepSteering(controls.steeringSensitivity());
        steeringUnkept_ = false;
    }
}

// Most branches fall through to the show() at the end, which redraws all labels, and a string that
// matches nothing merely redraws. Close and the numbered Key and Pad commands return early
// instead.
void SettingsPage::SettingsFunction(std::string command) {
    auto& sound = engine().services().sound;
    if (command == "Open") {
        gameObject().SetActive(true);
    } else if (command == "Close") {
        // Both inner panels are closed first, so that the next Open starts on the main page and
        // not under a panel left up.
        if (keysPage) keysPage->SetActive(false);
        if (padPage) padPage->SetActive(false);
        gameObject().SetActive(false);
        applySchemeToTheDrive();
        return;
    } else if (command == "MusicDown") {
        step(sound.music, -kVolumeStep);
    } else if (command == "MusicUp") {
        step(sound.music, kVolumeStep);
    } else if (command == "EffectsDown") {
        step(sound.effects, -kVolumeStep);
    } else if (command == "EffectsUp") {
        step(sound.effects, kVolumeStep);
    } else if (command == "SteeringDown") {
        stepSteering(-kSteeringStep);
    } else if (command == "SteeringUp") {
        stepSteering(kSteeringStep);
    } else if (command == "Camera") {
        nextCamera();
    } else if (command == "Scheme1") {
        flipScheme(keys::Control);
    } else if (command == "Scheme2") {
        flipScheme(keys::Control2);
    } else if (command == "Quality") {
        // Down the ladder and round again: High, Medium, Low.
        auto& graphics = engine().services().graphics;
        // Any rung other than High or Medium, an unknown name included, leads to High.
        const std::string next = graphics.rung == "High"     ? "Medium"
                                 : graphics.rung == "Medium" ? "Low"
                                                             : "High";
        // The rung is set here as well as passed to choose, so the label moves on even when no
        // choose function is set.
        graphics.rung = next;
        if (graphics.choose) graphics.choose(next);
    } else if (command == "Tilt") {
        nextTilt();
    } else if (command == "Keys") {
        if (keysPage) keysPage->SetActive(true);
    } else if (command == "CloseKeys") {
        // Closing this panel leaves the page itself active, so OnDisable does not run and the wait
        // has to be dropped here. The show() below then replaces a leftover "Press a key" with the
        // bound key.
        engine().services().keys.takeNext = nullptr;
        if (keysPage) keysPage->SetActive(false);
    } else if (command == "KeysDefault") {
        auto& keys = engine().services().keys;
        keys.bindings = {};
        if (keys.keep) keys.keep(keys.bindings);
    } else if (command.size() == 4 && command.starts_with("Key") && command[3] >= '0' &&
               command[3] < '0' + static_cast<int>(engine::kDriveActions)) {
        // The digit is the action's index: "Key3" gives 3. Returning skips show(), which would
        // overwrite the prompt that rebind has just put in the label; the Pad commands below do
        // the same.
        rebind(static_cast<std::size_t>(command[3] - '0'));
        return;
    } else if (command == "Pad") {
        if (padPage) padPage->SetActive(true);
    } else if (command == "ClosePad") {
        engine().services().pad.takeNext = nullptr;
        if (padPage) padPage->SetActive(false);
    } else if (command == "PadDefault") {
        auto& pad = engine().services().pad;
        // The wait is dropped before the reset, so a control pressed next cannot be bound over the
        // defaults.
        pad.takeNext = nullptr;
        pad.bindings = {};
        if (pad.keep) pad.keep(pad.bindings);
    } else if (command.size() == 4 && command.starts_with("Pad") && command[3] >= '0' &&
               command[3] < '0' + static_cast<int>(engine::kDriveActions)) {
        rebindPad(static_cast<std::size_t>(command[3] - '0'));
        return;
    }
    show();
}

// The volume is a reference into the sound settings, so assigning it takes effect directly. The
// sum snaps to tenths: from 0.73, up gives 0.83, then 8.3 steps, then 0.8, and down gives 0.6.
void SettingsPage::step(double& volume, double by) {
    // Whole steps, so that ten presses down from any value reach silence exactly.
    const double next = std::clamp(std::round((volume + by) / kVolumeStep) * kVolumeStep, 0.0, 1.0);
    // At either end the clamp returns the old value, for example 1.1 back to 1.0, and nothing is
    // written.
    if (next == volume) return;
    volume = next;
    auto& sound = engine().services().sound;
    if (sound.keep) sound.keep(sound);
}

// There is no clamp here. The value is read back after setting, so if the controls held it where
// it was, the difference is zero and nothing is written.
void SettingsPage::stepSteering(double by) {
    auto& controls = engine().vehicleControls();
    const double now = controls.steeringSensitivity();
    controls.setSteeringSensitivity(std::round((now + by) / kSteeringStep) * kSteeringStep);
    if (std::abs(controls.steeringSensitivity() - now) < 1e-9) return;
    if (controls.keepSteering) controls.keepSteering(controls.steeringSensitivity());
}

void SettingsPage::nextCamera() {
    using engine::ChaseCamera;
    // In a drive the camera on screen moves on, as the camera key does; in the menu the choice is for
    // the cameras of the next drive.
    if (ChaseCamera* camera = ChaseCamera::Instance.get()) {
        // The label needs no care here: show() runs after this and asks the same camera for its
        // view.
        camera->nextView();
        return;
    }
    // A camera on no object steps through the views as the one on screen would, and keeps the choice.
    ChaseCamera next;
    // Without a camera on screen show() names startView, so the temporary one must begin there for
    // the step to go on from the view the player sees.
    next.setView(ChaseCamera::startView);
    next.nextView();
}

void SettingsPage::flipScheme(std::string_view key) {
    // Anything but the wheel (1) counts as the buttons, as the menu's own check box reads it.
    auto& store = engine().store();
    // This changes the store alone; a running drive follows when Close calls
    // applySchemeToTheDrive.
    store.WriteInt(key, store.ReadInt(key) == 1 ? 0 : 1);
}

// A scheme changed over a drive's pause panel takes effect as the page closes, not at the next start:
// the drive's controls switch to the chosen layout at once. Mode 1's levels and the city read
// "Control", mode 2's "Control2"; the menu has no drive to switch.
void SettingsPage::applySchemeToTheDrive() {
    // Runs at each Close, whether or not a scheme was flipped, so the scheme already in force may
    // be applied again.
    const int scene = engine().activeSceneIndex();
    if (scene == scenes::kMode1Levels || scene == scenes::kCity)
        levelstart::applyStoredControlScheme(engine(), keys::Control);
    else if (scene == scenes::kMode2Levels)
        levelstart::applyStoredControlScheme(engine(), keys::Control2);
}

void SettingsPage::nextTilt() {
    // Off, then on at each sensitivity from the gentlest to the quickest, then off again.
    auto& controls = engine().vehicleControls();
    engine::TiltSettings tilt = controls.tilt();
    // Finds the first step above the current sensitivity: 1.2 leads to 1.5, and 3.0 finds none.
    // The small margin keeps a value a hair under its own step from being given that step again.
    const auto next = std::find_if(kTiltSteps.begin(), kTiltSteps.end(),
                                   [&tilt](double step) { return step > tilt.sensitivity + 1e-9; });
    // Switching on restarts at the gentlest step, 0.5, whatever sensitivity was set before. The
    // end test comes before *next is read, since the end iterator has no value.
    if (!tilt.steering) {
        tilt.steering = true;
        tilt.sensitivity = kTiltSteps.front();
    } else if (next == kTiltSteps.end()) {
        tilt.steering = false;
    } else {
        tilt.sensitivity = *next;
    }
    tilt.offered = true;  // chosen here, the first level start need not ask
    // All edits above were made on a copy; the controls receive the finished settings in one call,
    // and the same copy is then kept.
    controls.setTilt(tilt);
    if (controls.keepTilt) controls.keepTilt(tilt);
}

void SettingsPage::rebind(std::size_t action) {
    const auto at = static_cast<long long>(action);
    // The label array is filled from outside this class and may be shorter than the action list,
    // so the size is tested before indexing. The rebinding goes ahead without a label.
    if (action < keyValues.size() && keyValues[at]) keyValues[at]->text = "Press a key";
    // One wait at a time: a pending gamepad wait is dropped, and the assignment below replaces an
    // earlier key wait, so the action pressed last gets the key.
    engine().services().pad.takeNext = nullptr;
    // The page lets go of the wait when it goes (OnDisable), so `this` is still here when a key comes.
    engine().services().keys.takeNext = [this, action](const std::string& key) {
        auto& keys = engine().services().keys;
        // An empty or reserved key binds nothing, but show() still runs and puts the old key's
        // name back over the prompt.
        if (!key.empty() && !engine::KeyBindings::reserved(key)) {
            keys.bindings.bind(static_cast<engine::DriveAction>(action), key);
            if (keys.keep) keys.keep(keys.bindings);
        }
        show();
    };
}

void SettingsPage::rebindPad(std::size_t action) {
    const auto at = static_cast<long long>(action);
    if (action < padValues.size() && padValues[at]) padValues[at]->text = "Press a control";
    engine().services().keys.takeNext = nullptr;
    // As for a key: the page lets go of the wait when it goes, so `this` is still here when one comes.
    engine().services().pad.takeNext = [this, action](const std::string& control) {
        auto& pad = engine().services().pad;
        // A control that cannot be bound leaves the bindings alone, and show() replaces the prompt
        // with the control still in force.
        if (engine::PadBindings::bindable(control)) {
            pad.bindings.bind(static_cast<engine::DriveAction>(action), control);
            if (pad.keep) pad.keep(pad.bindings);
        }
        show();
    };
}

// Redraws everything from the services, whichever setting changed. Each reference is tested first,
// so a page laid out without some of the labels or bars still works.
void SettingsPage::show() {
    const auto& sound = engine().services().sound;
    if (musicValue) musicValue->text = percent(sound.music);
    if (effectsValue) effectsValue->text = percent(sound.effects);
    const double steering = engine().vehicleControls().steeringSensitivity();
    if (steeringValue) steeringValue->text = times(steering);
    const auto fill = [this](engine::Ref<engine::ScreenRect>& bar, engine::Ref<engine::ScreenRect>& knob,
                             double share) {
        // The bar grows with the share and the knob sits at its end: with a width of 300 and a
        // start of 15, a share of 0.5 gives a bar of 150 and a knob at 165.
        if (bar) bar->size.x = barWidth * share;
        if (knob) knob->offset.x = barStart + barWidth * share;
    };
    fill(musicBar, musicKnob, sound.music);
    fill(effectsBar, effectsKnob, sound.effects);
    // The range does not start at zero, so the minimum is taken off first; the lowest sensitivity
    // then draws an empty bar and the highest a full one.
    fill(steeringBar, steeringKnob, (steering - engine::kMinSteeringSensitivity) / kSteeringSpan);
    const engine::ChaseCamera* camera = engine::ChaseCamera::Instance.get();
    if (cameraValue) cameraValue->text = cameraName(camera ? camera->view() : engine::ChaseCamera::startView);
    auto scheme = [this](std::string_view key) {
        return engine().store().ReadInt(key) == 1 ? "Steering wheel" : "Buttons";
    };
    if (schemeValue) schemeValue->text = scheme(keys::Control);
    if (scheme2Value) scheme2Value->text = scheme(keys::Control2);
    if (qualityValue) qualityValue->text = engine().services().graphics.rung;
    if (tiltValue) tiltValue->text = tiltName(engine().vehicleControls().tilt());
    const auto& bindings = engine().services().keys.bindings;
    // Both limits are needed: the array may have fewer labels than there are actions, and labels
    // beyond the last action have no binding to show.
    for (std::size_t i = 0; i < keyValues.size() && i < engine::kDriveActions; ++i)
        if (auto& value = keyValues[static_cast<long long>(i)])
            value->text = bindings.key(static_cast<engine::DriveAction>(i));
    const auto& pad = engine().services().pad.bindings;
    for (std::size_t i = 0; i < padValues.size() && i < engine::kDriveActions; ++i)
        if (auto& value = padValues[static_cast<long long>(i)])
            value->text = engine::PadBindings::shownName(pad.control(static_cast<engine::DriveAction>(i)));
}

}  // namespace game
