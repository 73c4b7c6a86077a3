/*
 * Registers the camera's four settings by name; the component has no per-frame step of its own.
 */
#include "platform/components/camera.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(Camera) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

}  // namespace engine
