#include "props/water.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(water) {
    c.field("scrollSpeed", &water::scrollSpeed).field("rend", &water::rend);
}

void water::Start() {
    rend = gameObject().getComponent<engine::MeshRenderer>();
}

// Set from the clock every frame rather than added up, and never wrapped: the texture repeats anyway.
void water::Update() {
    rend->textureOffset = {engine().time().time * scrollSpeed, 0, 0};
}

}  // namespace game
