/*
 * Registers two script components with their fields and operations, and implements RunnerProbe.
 * Each operation first raises the shared static Calls, then changes a field of the probe or passes
 * its argument on to a service reached through engine(). The contact and drag callbacks leave
 * Calls alone and write one line each to the log, so the count covers operations only. Arguments
 * arrive as whole numbers or texts and are turned here into the types the services take.
 */
#include "platform/scenario/testing/runner_probe.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/ad_service.h"
#include "platform/services/app_services.h"
#include "platform/services/debug_log.h"
#include "platform/services/vehicle_controls.h"

namespace engine::testing {

// sayLater is not registered; it is reached through the Later operation.
REGISTER_CLASS(RunnerProbe) {
    c.field("count", &RunnerProbe::count)
        .field("speed", &RunnerProbe::speed)
        .field("flag", &RunnerProbe::flag)
        .field("label", &RunnerProbe::label)
        .field("numbers", &RunnerProbe::numbers)
        .field("counts", &RunnerProbe::counts)
        .field("target", &RunnerProbe::target)
        .field("caption", &RunnerProbe::caption)
        .field("targets", &RunnerProbe::targets)
        .field("quitOnStart", &RunnerProbe::quitOnStart)
        .field("started", &RunnerProbe::started)
        .field("frames", &RunnerProbe::frames)
        .op("Bump", &RunnerProbe::Bump)
        .op("Add", &RunnerProbe::Add)
        .op("Say", &RunnerProbe::Say)
        .op("Load", &RunnerProbe::Load)
        .op("Banner", &RunnerProbe::Banner)
        .op("HideBanner", &RunnerProbe::HideBanner)
        .op("Rectangle", &RunnerProbe::Rectangle)
        .op("Interstitial", &RunnerProbe::Interstitial)
        .op("Scheme", &RunnerProbe::Scheme)
        .op("Open", &RunnerProbe::Open)
        .op("Quit", &RunnerProbe::Quit)
        .op("Mute", &RunnerProbe::Mute)
        .op("TimeScale", &RunnerProbe::TimeScale)
        .op("Remember", &RunnerProbe::Remember)
        .op("Caption", &RunnerProbe::Caption)
        .op("Later", &RunnerProbe::Later)
        .staticField("Calls", &RunnerProbe::Calls)
        .slot(&RunnerProbe::Inst, "Inst");
}

REGISTER_CLASS(RunnerMark) {
    c.field("value", &RunnerMark::value).field("next", &RunnerMark::next);
}

namespace {
// Top is the starting value and stays in force whenever parseBannerPosition leaves `p` untouched.
// The outcome of the parse is not passed on to the caller.
BannerPosition position(const std::string& name) {
    BannerPosition p = BannerPosition::Top;
    parseBannerPosition(name, p);
    return p;
}
}  // namespace

void RunnerProbe::Awake() {
    Inst.claim(this);
}

// `started` is set before the quit request, so a probe that ends the game still shows that it was
// started.
void RunnerProbe::Start() {
    started = true;
    if (quitOnStart) engine().app().Quit();
}

void RunnerProbe::Update() {
    ++frames;
}

// The line holds this object's name, then the other's name and tag: a probe on Car touched by Wall
// with the tag Solid writes "enter Car Wall Solid".
void RunnerProbe::OnTriggerEnter(GameObject& other) {
    engine().log().write("enter " + gameObject().name() + " " + other.name() + " " + other.tag());
}

void RunnerProbe::OnTriggerExit(GameObject& other) {
    engine().log().write("exit " + gameObject().name() + " " + other.name() + " " + other.tag());
}

void RunnerProbe::OnCollisionEnter(GameObject& other) {
    engine().log().write("collide " + gameObject().name() + " " + other.name() + " " + other.tag());
}

void RunnerProbe::OnDrag(const PointerDrag& drag) {
    engine().log().write(fmt::format("drag {} {} {}", gameObject().name(), drag.pressX, drag.pointerX));
}

void RunnerProbe::Bump() {
    ++Calls;
    ++count;
}

void RunnerProbe::Add(int amount) {
    ++Calls;
    count += amount;
}

void RunnerProbe::Say(std::string line) {
    ++Calls;
    engine().log().write(line);
}

void RunnerProbe::Load(int buildIndex) {
    ++Calls;
    engine().LoadScene(buildIndex);
}

void RunnerProbe::Banner(std::string where) {
    ++Calls;
    engine().ads().ShowBanner(position(where));
}

void RunnerProbe::HideBanner(std::string where) {
    ++Calls;
    engine().ads().HideBanner(position(where));
}

void RunnerProbe::Rectangle(std::string where) {
    ++Calls;
    engine().ads().ShowRectangleBanner(position(where));
}

void RunnerProbe::Interstitial() {
    ++Calls;
    engine().ads().ShowInterstitial();
}

// Zero picks the touch screen and any other number the steering wheel.
void RunnerProbe::Scheme(int steeringWheel) {
    ++Calls;
    engine().vehicleControls().SetControlScheme(steeringWheel ? ControlScheme::SteeringWheel
                                                              : ControlScheme::TouchScreen);
}

void RunnerProbe::Open(std::string url) {
    ++Calls;
    engine().app().OpenURL(url);
}

void RunnerProbe::Quit() {
    ++Calls;
    engine().app().Quit();
}

void RunnerProbe::Mute(int paused) {
    ++Calls;
    engine().setAudioPaused(paused != 0);
}

// The scale comes in thousandths because the argument is an int: 500 gives 0.5. The divisor must
// stay a double, as whole-number division would turn 500 into 0.
void RunnerProbe::TimeScale(int thousandths) {
    ++Calls;
    engine().setTimeScale(thousandths / 1000.0);
}

// Stores the count as it stands at the call: from 0, a Bump and an Add of 4 leave 5 to be written.
void RunnerProbe::Remember(std::string key) {
    ++Calls;
    engine().store().WriteInt(key, count);
}

void RunnerProbe::Caption(std::string text) {
    ++Calls;
    caption->text = text;
}

// Calls rises at the call itself, while the log line comes after the wait in sayLater.
void RunnerProbe::Later(int seconds) {
    ++Calls;
    sayLater(seconds);
}

// `seconds` is taken by value, so the coroutine holds its own copy across the wait. The object's
// name is read after the wait, not before it.
Sequence RunnerProbe::sayLater(double seconds) {
    co_await WaitSeconds(seconds);
    engine().log().write("later " + gameObject().name());
}

}  // namespace engine::testing
