#pragma once

// The fixture scenes of the runner's tests, built in code:
//   0 "Lab":
//     /Lab            RunnerProbe (count 1, speed 2.5, label "lab", numbers [1.5, 2.5], counts [4, 5],
//                     target -> /Truck, caption -> /Canvas/Label, targets [/Truck, /Camera, unset])
//       /Lab/Sleeper  inactive, RunnerProbe (count 99): never created, so never in the slot
//     /Canvas
//       /Canvas/Play    Button -> /Lab RunnerProbe.Bump, Image
//       /Canvas/Say     Button -> /Lab RunnerProbe.Say "clicked"
//       /Canvas/Locked  Button, not interactable
//       /Canvas/Hidden  inactive, Button
//       /Canvas/Label   Text "hello"
//     /Truck          tag "Player", Rigidbody, Animator ["DOOROPEN"], at (1, 0, 2)
//     /Camera         ChaseCamera
//     /Twin, /Other/Twin   two objects of one name
//     /Marks/A        inactive, RunnerMark value 1
//     /Marks/B        RunnerMark value 2, next -> /Truck
//     /Marks/C        RunnerMark value 3
//     /Odd.Name       a name with a dot that is no class
//   1 "Menu":
//     /Menu           RunnerProbe label "menu"
//   2 "Empty": nothing

#include "unit/scenario/scenario_test_support.h"

namespace scenario_test {

void buildLab(engine::Scene& scene);
void buildMenu(engine::Scene& scene);
CodeSceneLibrary labLibrary();

}  // namespace scenario_test
