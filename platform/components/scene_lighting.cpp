/*
 * Registers the scene's light as the named fields of one component: the sun, the ambient and
 * ground colours, the sky, the fog with its start and end, shadows and cloud cover. No value is
 * set or checked here.
 */
#include "platform/components/scene_lighting.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(SceneLighting) {
    c.field("sunDirection", &SceneLighting::sunDirection)
        .field("sunColor", &SceneLighting::sunColor)
        .field("ambientColor", &SceneLighting::ambientColor)
        .field("groundColor", &SceneLighting::groundColor)
        .field("skyTopColor", &SceneLighting::skyTopColor)
        .field("skyHorizonColor", &SceneLighting::skyHorizonColor)
        .field("fogColor", &SceneLighting::fogColor)
        .field("fogStart", &SceneLighting::fogStart)
        .field("fogEnd", &SceneLighting::fogEnd)
        .field("shadows", &SceneLighting::shadows)
        .field("cloudCover", &SceneLighting::cloudCover);
}

}  // namespace engine
