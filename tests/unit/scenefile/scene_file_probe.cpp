/*
 * Ties the names written in scene text to the probe's members, so that JSON can fill its fields
 * and a button's binding can call Press, Choose or Say by name. The members that record those
 * calls and the lifecycle steps are not registered; the tests read them directly in C++.
 */
#include "scene_file_probe.h"

using scenefile_test::SceneFileProbe;

REGISTER_CLASS(SceneFileProbe) {
    c.field("count", &SceneFileProbe::count)
        .field("small", &SceneFileProbe::small)
        .field("speed", &SceneFileProbe::speed)
        .field("ratio", &SceneFileProbe::ratio)
        .field("flag", &SceneFileProbe::flag)
        .field("label", &SceneFileProbe::label)
        .field("offset", &SceneFileProbe::offset)
        .field("target", &SceneFileProbe::target)
        .field("caption", &SceneFileProbe::caption)
        .field("peer", &SceneFileProbe::peer)
        .field("numbers", &SceneFileProbe::numbers)
        .field("weights", &SceneFileProbe::weights)
        .field("switches", &SceneFileProbe::switches)
        .field("names", &SceneFileProbe::names)
        .field("points", &SceneFileProbe::points)
        .field("objects", &SceneFileProbe::objects)
        .field("captions", &SceneFileProbe::captions)
        .op("Press", &SceneFileProbe::Press)
        .op("Choose", &SceneFileProbe::Choose)
        .op("Say", &SceneFileProbe::Say);
}
