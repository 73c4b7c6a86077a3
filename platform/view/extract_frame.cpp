/*
 * Turns a scene tree into the flat lists and single camera and lighting that a renderer reads.
 * extractFrame empties the caller's frame, then an Extractor visits the roots in order, parents
 * before children, and writes straight into that frame. Besides the frame it holds only the best
 * camera so far and whether lighting was found. Hierarchy order therefore settles ties between
 * cameras, which lighting counts, and which puffs fit under the limit.
 */
#include "platform/view/extract_frame.h"

#include <array>
#include <string_view>

#include "platform/components/camera.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/particle_emitter.h"
#include "platform/components/scene_lighting.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/vehicle/chase_camera.h"

namespace engine {

namespace {

// The order must match MeshKind, because meshKindFromName casts the index found here straight to
// the enum.
constexpr std::array<std::string_view, kMeshKindCount> kMeshNames{"box",  "cylinder", "sphere",
                                                                  "cone", "plane",    "wedge"};

// The found flag lets the first camera win whatever its depth, even a negative one, which a
// starting depth of 0 alone would turn away.
struct CameraCandidate {
    double depth = 0;
    bool found = false;
};

// One walk of the tree, composing world poses on the way down instead of asking every object for its
// world pose (which climbs to the root each time).
class Extractor {
  public:
    explicit Extractor(FrameExtract& out) : out_(out) {}

    void visit(const GameObject& object, const Vec3& parentPosition, const Quat& parentRotation) {
        // Returning here skips the children as well, so an inactive object takes its whole subtree
        // out of the frame.
        if (!object.activeInHierarchy()) return;
        // The local offset turns with the parent: under a parent at (10, 0, 0) turned half round
        // the up axis, a child at (1, 0, 0) lands at (9, 0, 0). No scale enters the pose.
        const Vec3 position = parentPosition + parentRotation * object.localPosition();
        const Quat rotation = parentRotation * object.localRotation();
        const Camera* camera = nullptr;
        const ChaseCamera* chase = nullptr;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
                addItem(object, *renderer, position, rotation);
            } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                camera = cam;
            } else if (auto* ch = dynamic_cast<ChaseCamera*>(c)) {
                chase = ch;
            } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) {
                addParticles(*emitter);
            } else if (auto* light = dynamic_cast<SceneLighting*>(c)) {
                if (!lightingFound_) takeLighting(*light);
            }
        }
        // Offered only after the loop, since a Camera and a ChaseCamera on one object make a
        // single view, whichever is listed first.
        if (camera || chase) offerCamera(object, camera, chase, position, rotation);
        for (const auto& child : object.children()) visit(*child, position, rotation);
    }

    // A scene without lighting of its own gets the component's defaults.
    void finish() {
        // Must follow the visit of all roots; any earlier, the defaults would be taken and the
        // scene's own lighting then ignored.
        if (!lightingFound_) takeLighting(SceneLighting{});
    }

  private:
    void addItem(const GameObject& object, const MeshRenderer& r, const Vec3& position,
                 const Quat& rotation) {
        Vec3 size = r.size;
        Vec3 center = r.center;
        // Fits a primitive to the object's box collider. The value "box" takes all three
        // dimensions; any other non-empty value takes x and z only and keeps the renderer's own
        // height and vertical centre. Without a collider the renderer's size stands.
        if (!r.fitCollider.empty() && r.model.empty() && !r.generated) {
            if (const auto* box = object.getComponent<BoxCollider>()) {
                const bool whole = r.fitCollider == "box";
                size = {box->size.x, whole ? box->size.y : size.y, box->size.z};
                center = {box->center.x, whole ? box->center.y : center.y, box->center.z};
            }
        }
        DrawItem& item = out_.items.emplace_back();
        item.objectId = object.id();
        item.mesh = meshKindFromName(r.mesh);
        // The centre is an offset in the object's own space, so it is rotated before it is added.
        item.position = position + rotation * center;
        item.rotation = rotation;
        item.size = size;
        item.color = r.color;
        item.alpha = r.alpha;
        item.texture = r.texture;
        item.tiling = r.tiling;
        // A tile length in metres replaces the tiling count on its axis: a size.x of 8 with tiles
        // of 2 gives 4 repeats. It uses the size after the collider fit, and the second axis runs
        // along z, not y. Zero or less keeps the renderer's tiling.
        if (r.tileMetres.x > 0) item.tiling.x = size.x / r.tileMetres.x;
        if (r.tileMetres.y > 0) item.tiling.y = size.z / r.tileMetres.y;
        item.textureOffset = r.textureOffset;
        item.castShadows = r.castShadows;
        item.emission = r.emission;
        item.roughness = r.roughness;
        item.metalness = r.metalness;
        // A generated mesh wins over a model when both are set; item.model then stays empty.
        if (r.generated) {
            // Its vertices carry its material and texture coordinates.
            item.texture.clear();
            item.tiling = {1, 1, 0};
            item.textureOffset = {};
            item.generated = r.generated;
        } else if (!r.model.empty()) {
            // A model's own materials say how it looks: none of the primitive's texture fields apply.
            item.texture.clear();
            item.tiling = {1, 1, 0};
            item.textureOffset = {};
            item.model = r.model;
            item.node = r.node;
            for (const std::string& hidden : r.hideNodes) {
                if (!item.hideNodes.empty()) item.hideNodes += ',';
                item.hideNodes += hidden;
            }
        }
    }

    void addParticles(const ParticleEmitter& emitter) {
        for (const ParticleEmitter::Particle& p : emitter.particles()) {
            // The limit is for the whole frame, not for each emitter: once it is reached, emitters
            // later in the walk add nothing.
            if (out_.particles.size() >= static_cast<std::size_t>(ParticleEmitter::kMaxInFrame)) return;
            out_.particles.push_back({p.position, emitter.sizeOf(p), emitter.colorOf(p), emitter.alphaOf(p)});
        }
    }

    // A chase camera on its own counts as a camera of depth 0 with the default clip planes; with a
    // camera beside it, the camera's planes and depth and the chase camera's field of view.
    void offerCamera(const GameObject& object, const Camera* camera, const ChaseCamera* chase,
                     const Vec3& position, const Quat& rotation) {
        const double depth = camera ? camera->depth : 0.0;
        // An equal depth is turned away too, which keeps the first camera on a tie.
        if (best_.found && depth <= best_.depth) return;
        best_ = {depth, true};
        CameraView& view = out_.camera;
        view.objectId = object.id();
        view.position = position;
        view.rotation = rotation;
        const Camera defaults;
        view.fieldOfView = chase ? chase->fieldOfView : camera ? camera->fieldOfView : defaults.fieldOfView;
        view.nearClip = camera ? camera->nearClip : defaults.nearClip;
        view.farClip = camera ? camera->farClip : defaults.farClip;
    }

    void takeLighting(const SceneLighting& l) {
        lightingFound_ = true;
        Lighting& to = out_.lighting;
        to.sunDirection = l.sunDirection;
        to.sunColor = l.sunColor;
        to.ambientColor = l.ambientColor;
        to.groundColor = l.groundColor;
        to.skyTopColor = l.skyTopColor;
        to.skyHorizonColor = l.skyHorizonColor;
        to.fogColor = l.fogColor;
        to.fogStart = l.fogStart;
        to.fogEnd = l.fogEnd;
        to.shadows = l.shadows;
        to.cloudCover = l.cloudCover;
    }

    FrameExtract& out_;
    CameraCandidate best_;
    bool lightingFound_ = false;
};

}  // namespace

// An unknown name still yields a box, so a caller that must tell it from a real "box" passes
// `known`; null is allowed.
MeshKind meshKindFromName(const std::string& name, bool* known) {
    for (std::size_t i = 0; i < kMeshNames.size(); ++i) {
        if (kMeshNames[i] == name) {
            if (known) *known = true;
            return static_cast<MeshKind>(i);
        }
    }
    if (known) *known = false;
    return MeshKind::Box;
}

void extractFrame(const Scene* scene, FrameExtract& out) {
    out.items.clear();
    out.particles.clear();
    // Reset each time because a scene without a shown camera never writes it, and the last frame's
    // view would linger. Lighting needs no such reset on the scene path, as finish() sees that it
    // is written.
    out.camera = CameraView{};
    if (!scene) {
        out.lighting = Lighting{};
        return;
    }
    Extractor extractor(out);
    for (const auto& root : scene->roots()) extractor.visit(*root, Vec3{}, Quat::identity());
    extractor.finish();
}

}  // namespace engine
