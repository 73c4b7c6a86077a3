/*
 * Registers what describes a renderer's look as named fields: the primitive, its material and
 * tiling, the fit to a collider, and the model with its nodes. `generated` is left out because
 * code sets it, so a mesh made at load time does not pass through this list.
 */
#include "platform/components/mesh_renderer.h"

#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(MeshRenderer) {
    c.field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size)
        .field("color", &MeshRenderer::color)
        .field("alpha", &MeshRenderer::alpha)
        .field("texture", &MeshRenderer::texture)
        .field("tiling", &MeshRenderer::tiling)
        .field("textureOffset", &MeshRenderer::textureOffset)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("emission", &MeshRenderer::emission)
        .field("roughness", &MeshRenderer::roughness)
        .field("metalness", &MeshRenderer::metalness)
        .field("center", &MeshRenderer::center)
        .field("fitCollider", &MeshRenderer::fitCollider)
        .field("tileMetres", &MeshRenderer::tileMetres)
        .field("model", &MeshRenderer::model)
        .field("node", &MeshRenderer::node)
        .field("hideNodes", &MeshRenderer::hideNodes);
}

}  // namespace engine
