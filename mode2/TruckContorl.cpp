#include "mode2/TruckContorl.h"

#include "platform/core/registry.h"
#include "platform/vehicle/chase_camera.h"

namespace game {

REGISTER_CLASS(TruckContorl) {
    c.field("cameraAngel", &TruckContorl::cameraAngel).slot(&TruckContorl::instacamera, "instacamera");
}

void TruckContorl::Awake() {
    instacamera.claim(this);
}

// Written again every frame, so whatever else moves the camera, the coupled truck stays framed.
void TruckContorl::Update() {
    if (!cameraAngel) return;
    engine::ChaseCamera& camera = engine::ChaseCamera::Instance.require();
    camera.distance = 10;
    camera.height = 3;
    camera.pitchAngle = 25;
    camera.minimumFOV = 55;
    camera.maximumFOV = 90;
}

}  // namespace game
