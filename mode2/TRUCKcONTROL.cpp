/*
 * Turns the tags of what a mode 2 truck touches into level events. A trigger entry is matched by
 * tag and either handled on the spot, passed to the level manager through `Insts`, or answered by
 * one of the two timed sequences at the end. Truck and level are looked up through the manager's
 * `Truckno2` and `Levelno2` at the moment of use, so those indices must be valid before contacts
 * arrive. Gates go from tag to index to member to animator flag, opened on entry and closed on
 * exit.
 */
#include "mode2/TRUCKcONTROL.h"

#include <algorithm>
#include <cmath>

#include "mode2/GameManager2.h"
#include "mode2/TruckContorl.h"
#include "platform/components/animator.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "play/vibration.h"
#include "props/FailCause.h"

namespace game {

// The thirty gates are registered singly because each is a field of its own, while the code below
// reaches them by index. A further gate therefore needs its member, a line here, an entry in
// `kGateFields` and a higher `kGates`.
REGISTER_CLASS(TRUCKcONTROL) {
    c.field("DummyModel", &TRUCKcONTROL::DummyModel)
        .field("Configure", &TRUCKcONTROL::Configure)
        .field("camera2", &TRUCKcONTROL::camera2)
        .field("fadein", &TRUCKcONTROL::fadein)
        .field("wincamera", &TRUCKcONTROL::wincamera)
        .field("gate", &TRUCKcONTROL::gate)
        .field("gate2", &TRUCKcONTROL::gate2)
        .field("gate3", &TRUCKcONTROL::gate3)
        .field("gate4", &TRUCKcONTROL::gate4)
        .field("gate5", &TRUCKcONTROL::gate5)
        .field("gate6", &TRUCKcONTROL::gate6)
        .field("gate7", &TRUCKcONTROL::gate7)
        .field("gate8", &TRUCKcONTROL::gate8)
        .field("gate9", &TRUCKcONTROL::gate9)
        .field("gate10", &TRUCKcONTROL::gate10)
        .field("gate11", &TRUCKcONTROL::gate11)
        .field("gate12", &TRUCKcONTROL::gate12)
        .field("gate13", &TRUCKcONTROL::gate13)
        .field("gate14", &TRUCKcONTROL::gate14)
        .field("gate15", &TRUCKcONTROL::gate15)
        .field("gate16", &TRUCKcONTROL::gate16)
        .field("gate17", &TRUCKcONTROL::gate17)
        .field("gate18", &TRUCKcONTROL::gate18)
        .field("gate19", &TRUCKcONTROL::gate19)
        .field("gate20", &TRUCKcONTROL::gate20)
        .field("gate21", &TRUCKcONTROL::gate21)
        .field("gate22", &TRUCKcONTROL::gate22)
        .field("gate23", &TRUCKcONTROL::gate23)
        .field("gate24", &TRUCKcONTROL::gate24)
        .field("gate25", &TRUCKcONTROL::gate25)
        .field("gate26", &TRUCKcONTROL::gate26)
        .field("gate27", &TRUCKcONTROL::gate27)
        .field("gate28", &TRUCKcONTROL::gate28)
        .field("gate29", &TRUCKcONTROL::gate29)
        .field("gate30", &TRUCKcONTROL::gate30)
        .field("trallerAttachanimatoin", &TRUCKcONTROL::trallerAttachanimatoin)
        .field("myplayer", &TRUCKcONTROL::myplayer)
        .field("dummplayer", &TRUCKcONTROL::dummplayer)
        .field("dummyplayerCamara", &TRUCKcONTROL::dummyplayerCamara)
        .field("aroow1", &TRUCKcONTROL::aroow1)
        .field("aroow2", &TRUCKcONTROL::aroow2)
        .field("aroow3", &TRUCKcONTROL::aroow3)
        .field("aroow4", &TRUCKcONTROL::aroow4)
        .field("aroow5", &TRUCKcONTROL::aroow5)
        .field("aroow6", &TRUCKcONTROL::aroow6)
        .field("aroow7", &TRUCKcONTROL::aroow7)
        .field("aroow8", &TRUCKcONTROL::aroow8)
        .field("aroow9", &TRUCKcONTROL::aroow9)
        .field("aroow10", &TRUCKcONTROL::aroow10)
        .field("aroow11", &TRUCKcONTROL::aroow11)
        .field("aroow12", &TRUCKcONTROL::aroow12)
        .field("aroow13", &TRUCKcONTROL::aroow13)
        .field("aroow14", &TRUCKcONTROL::aroow14)
        .field("aroow15", &TRUCKcONTROL::aroow15)
        .field("driveRig", &TRUCKcONTROL::driveRig)
        .field("driveControl", &TRUCKcONTROL::driveControl)
        .field("boat1", &TRUCKcONTROL::boat1)
        .field("boat2", &TRUCKcONTROL::boat2)
        .field("cameraa2", &TRUCKcONTROL::cameraa2)
        .op("Set_Position", &TRUCKcONTROL::Set_Position)
        .slot(&TRUCKcONTROL::instTruckControl, "instTruckControl");
}

namespace {

using GateField = engine::Ref<engine::GameObject> TRUCKcONTROL::*;
// Sizes the table and is also the highest number `gateIndexOfTag` accepts. Raised without new
// table entries, it would leave null member pointers at the end, and a tag such as GATE31 would
// then reach one.
constexpr int kGates = 30;
// Ordered by gate number, so entry i holds gate i + 1: index 0 is `gate`, index 6 is `gate7`. A
// swapped pair would open the wrong gate without any error.
const GateField kGateFields[kGates] = {
    &TRUCKcONTROL::gate,   &TRUCKcONTROL::gate2,  &TRUCKcONTROL::gate3,  &TRUCKcONTROL::gate4,
    &TRUCKcONTROL::gate5,  &TRUCKcONTROL::gate6,  &TRUCKcONTROL::gate7,  &TRUCKcONTROL::gate8,
    &TRUCKcONTROL::gate9,  &TRUCKcONTROL::gate10, &TRUCKcONTROL::gate11, &TRUCKcONTROL::gate12,
    &TRUCKcONTROL::gate13, &TRUCKcONTROL::gate14, &TRUCKcONTROL::gate15, &TRUCKcONTROL::gate16,
    &TRUCKcONTROL::gate17, &TRUCKcONTROL::gate18, &TRUCKcONTROL::gate19, &TRUCKcONTROL::gate20,
    &TRUCKcONTROL::gate21, &TRUCKcONTROL::gate22, &TRUCKcONTROL::gate23, &TRUCKcONTROL::gate24,
    &TRUCKcONTROL::gate25, &TRUCKcONTROL::gate26, &TRUCKcONTROL::gate27, &TRUCKcONTROL::gate28,
    &TRUCKcONTROL::gate29, &TRUCKcONTROL::gate30,
};

// "10 included": the tolerance keeps a marker met at exactly 10 degrees from failing on rounding.
constexpr double kLinedUpDegrees = 10;
// In degrees: with it the limit is 10.000001, so 10.0000005 still passes and 10.00001 does not.
constexpr double kAngleTolerance = 1e-6;
constexpr double kPi = 3.14159265358979323846;

// Looks the truck up afresh on each call, so the result follows `Truckno2`. The body must sit on
// the object listed in `Trucks2` itself.
engine::Rigidbody& selectedTruckBody() {
    GameManager2& manager = GameManager2::Insts.require();
    return manager.Trucks2[manager.Truckno2]->requireComponent<engine::Rigidbody>();
}

}  // namespace

void TRUCKcONTROL::Awake() {
    instTruckControl.claim(this);
}

// An object has one tag, so at most one rule acts.
void TRUCKcONTROL::OnTriggerEnter(engine::GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Chk_Point") {
        other.SetActive(false);
    } else if (tag == "Finish") {
        // Held still until the scene is left; the win button ends the level.
        selectedTruckBody().isKinematic = true;
        // The sequence waits inside itself, so this handler returns at once and the truck is
        // already frozen while the win camera runs.
        windelay();
    } else if (tag == "G") {
        GameManager2::Insts->failedBecause(FailCause::of(other, "You drove into the water."));
    } else if (tag == "Joint") {
        // A marker met askew stays, and is tested again only when the truck next enters it.
        if (!linedUp(gameObject().forward(), other.forward())) return;
        // Hidden once accepted, so the same marker does not start the coupling a second time. The
        // alignment test has to come first, or a truck met askew would lose its marker.
        other.SetActive(false);
        TruckContorl::instacamera->cameraAngel = true;
        GameManager2::Insts->Temp();
        // The list holds addresses, so the loop works on the member references themselves and
        // copies none.
        for (auto* arrow :
             {&aroow6, &aroow1, &aroow2, &aroow8, &aroow9, &aroow3, &aroow11, &aroow14, &aroow15})
            (*arrow)->SetActive(true);
        // With the control object hidden the player's input stops reaching the truck, which leaves
        // it to the sequence that `Temp` starts.
        driveControl->SetActive(false);
    } else if (tag == "ReverseBtn") {
        // Same test as for the coupling marker, and again before anything changes, so a refusal
        // leaves marker, manager and controls as they were.
        if (!linedUp(gameObject().forward(), other.forward())) return;
        other.SetActive(false);
        GameManager2::Insts->revrBtn();
        driveControl->SetActive(false);
    } else if (tag == "joint2") {
        // This marker accepts the truck at any angle, and the control object is left alone here,
        // unlike at the other two markers.
        other.SetActive(false);
        TruckContorl::instacamera->cameraAngel = true;
        GameManager2::Insts->talerooff2();
        for (auto* arrow : {&aroow7, &aroow5, &aroow12, &aroow13, &aroow10, &aroow4})
            (*arrow)->SetActive(true);
    } else if (tag == "CutSceneboat") {
        boatdelay();
    } else if (auto number = gateIndexOfTag(tag)) {
        // The condition asks whether an index is present, not whether it is nonzero, so the plain
        // GATE tag with index 0 opens its gate too.
        setGateOpen(*number, true);
    } else if (tag == "LvlFailed") {
        GameManager2::Insts->failedBecause(FailCause::of(other, "You drove off the road."));
    }
}

void TRUCKcONTROL::OnCollisionEnter(engine::GameObject& /*other*/) {
    game::vibrateIfCrash(engine(), gameObject());
}

// Gates are the one kind of trigger that reacts to leaving; other tags yield no index and are
// ignored.
void TRUCKcONTROL::OnTriggerExit(engine::GameObject& other) {
    if (auto number = gateIndexOfTag(other.tag())) setGateOpen(*number, false);
}

// World values, unlike the level start: the re-placement point may sit anywhere in the level.
void TRUCKcONTROL::Set_Position() {
    GameManager2& manager = GameManager2::Insts.require();
    engine::GameObject& point = manager.Levels2[manager.Levelno2]->child(0);
    gameObject().setPosition(point.position());
    gameObject().setRotation(point.rotation());
    // Reported after both position and rotation are set, so physics learns of the finished pose.
    // There may be no physics, in which case the move stands alone.
    if (auto* physics = engine().physics()) physics->teleported(gameObject());
}

// Maps a tag to a table index, one less than its number: GATE gives 0, GATE2 gives 1, GATE30 gives
// 29. GATE1, GATE07, GATE31 and GATE2b all give nothing, so each gate has exactly one spelling.
std::optional<int> TRUCKcONTROL::gateIndexOfTag(const std::string& tag) {
    constexpr std::string_view prefix = "GATE";
    if (tag.size() < prefix.size() || tag.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string digits = tag.substr(prefix.size());
    if (digits.empty()) return 0;
    // Limits the text to two characters, which together with the digit check below means `stoi`
    // can neither throw nor overflow.
    if (digits.size() > 2 || digits[0] == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number < 2 || number > kGates) return std::nullopt;
    return number - 1;
}

// The index must lie in 0 to 29, as `gateIndexOfTag` delivers it; it is not checked here.
engine::Ref<engine::GameObject>& TRUCKcONTROL::gateField(int index) {
    return this->*kGateFields[index];
}

// Measures the full angle in space, so pitch and roll of the forward direction count as well as
// heading. The vectors need not be unit length: the dot product is divided by both lengths. A
// cosine of about 0.985 is the 10 degree limit.
bool TRUCKcONTROL::linedUp(const engine::Vec3& a, const engine::Vec3& b) {
    const double lengths = a.length() * b.length();
    // Written as a negated comparison so that a NaN length is refused along with a zero one,
    // before the division.
    if (!(lengths > 0)) return false;
    // Rounding can push the quotient of two parallel vectors just past 1, where `acos` returns NaN
    // and a perfectly aligned truck would be refused.
    const double cosine = std::clamp(engine::dot(a, b) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / kPi <= kLinedUpDegrees + kAngleTolerance;
}

// The gate belongs to the selected truck's handler, whichever handler met it.
void TRUCKcONTROL::setGateOpen(int index, bool open) {
    GameManager2& manager = GameManager2::Insts.require();
    TRUCKcONTROL& selected = manager.Trucks2[manager.Truckno2]->requireComponent<TRUCKcONTROL>();
    // The gate reference must be set on the selected truck and its object must carry an Animator.
    // The flag is set to a state rather than toggled, so repeating the same call changes nothing.
    selected.gateField(index)->requireComponent<engine::Animator>().SetBool("gateopn", open);
}

// The win sequence: the win camera, the points after 2 s, the win buttons 5 s later.
engine::Sequence TRUCKcONTROL::windelay() {
    wincamera->SetActive(true);
    co_await engine::WaitSeconds(2);
    GameManager2::Insts->scroeText->SetActive(true);
    co_await engine::WaitSeconds(5);
    GameManager2::Insts->winbutttons->SetActive(true);
    GameManager2::Insts->scroeText->SetActive(false);
    // The player has won once the win buttons are up: the clock must not fail the level while they
    // wait on "Collect".
    GameManager2::Insts->stopCountdown();
}

// The boat crossing, 19 s: the rig is hidden while the boat carries the truck.
//   at once          rig off; first boat stage
//   after 6 s        second boat stage
//   after 10 s more  its camera
//   after 3 s more   rig back; camera and boat off
engine::Sequence TRUCKcONTROL::boatdelay() {
    // Stages change at 0, 6, 16 and 19 seconds. The second boat stays visible through the camera
    // stage, and the last three switches have no wait between them, so the rig returns in the same
    // step in which boat and camera go.
    driveRig->SetActive(false);
    boat1->SetActive(true);
    co_await engine::WaitSeconds(6);
    boat1->SetActive(false);
    boat2->SetActive(true);
    co_await engine::WaitSeconds(10);
    cameraa2->SetActive(true);
    co_await engine::WaitSeconds(3);
    driveRig->SetActive(true);
    cameraa2->SetActive(false);
    boat2->SetActive(false);
}

}  // namespace game
