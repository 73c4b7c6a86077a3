/*
 * Turns a frame's draw items into instance records grouped in batches, and tracks which items have
 * stopped changing. Batcher::build filters and culls the items into an opaque and a transparent
 * list, sorts both, and emits runs of equal mesh and texture as batches, opaque ones first.
 * MotionTracker::update compares each item with its record from the previous call and keeps flags
 * by item index, the form in which build takes `still`. Both work in member lists that are reused
 * from call to call, so one object cannot serve two calls at once.
 */
#include "platform/render/draw_batches.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/primitive_mesh.h"

namespace engine::render {

namespace {

// Sort key of an opaque group: mesh, then texture. Transparent items keep their own order.
std::uint64_t groupKey(int mesh, int texture) {
    // Each number passes through 32 bits unsigned, so a negative texture cannot spill its sign
    // into the mesh half. Batcher::build splits the key again: mesh 3 and texture 5 give
    // 0x300000005.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(mesh)) << 32) |
           static_cast<std::uint32_t>(texture);
}

// A material figure in its range; a value that is not a number (a broken scene) is the default.
float materialValue(double v, double low, double high, double fallback) {
    // The test comes first because clamp would let a NaN through; an infinite value also becomes
    // the fallback, not the nearest limit.
    return static_cast<float>(std::isfinite(v) ? std::clamp(v, low, high) : fallback);
}

}  // namespace

Instance instanceOf(const DrawItem& item) {
    Instance in;
    // Six groups of four floats: position and emission, rotation, size and a zero, colour and
    // alpha, tiling and offset, roughness and metalness with two zeros. Whatever reads the record
    // depends on this order.
    in.f = {static_cast<float>(item.position.x), static_cast<float>(item.position.y),
            static_cast<float>(item.position.z), materialValue(item.emission, 0.0, 16.0, 0.0),
            static_cast<float>(item.rotation.x), static_cast<float>(item.rotation.y),
            static_cast<float>(item.rotation.z), static_cast<float>(item.rotation.w),
            static_cast<float>(item.size.x), static_cast<float>(item.size.y), static_cast<float>(item.size.z),
            0.0f, static_cast<float>(item.color.x), static_cast<float>(item.color.y),
            static_cast<float>(item.color.z), static_cast<float>(item.alpha),
            static_cast<float>(item.tiling.x), static_cast<float>(item.tiling.y),
            static_cast<float>(item.textureOffset.x), static_cast<float>(item.textureOffset.y),
            // A roughness of 0 would make the sun's highlight a point no pixel catches.
            materialValue(item.roughness, 0.04, 1.0, 0.8), materialValue(item.metalness, 0.0, 1.0, 0.0), 0.0f,
            0.0f};
    return in;
}

Instance haloOf(const DrawItem& lamp, const Vec3& eye, const DrawShape* shape) {
    const double glow = std::isfinite(lamp.emission) ? std::clamp(lamp.emission - 1.0, 0.0, 15.0) : 0.0;
    // A box lamp's widest side is some 1.8 times the radius of the sphere round it.
    const ItemSphere sphere = sphereOf(lamp, shape);
    const double extent =
        shape ? 1.8 * sphere.radius
              : std::max({std::abs(lamp.size.x), std::abs(lamp.size.y), std::abs(lamp.size.z)});
    const Vec3 middle = shape ? sphere.center : lamp.position;
    // Emission 2 gives a glow of 1 and a halo 2.2 times the lamp's extent; from emission 4 on, the
    // width stays at 3.4 times.
    const double diameter = extent * (1.6 + 0.6 * std::min(glow, 3.0));
    const Vec3 toEye = eye - middle;
    const double far = toEye.length();
    // With the eye in the lamp's middle there is no direction to normalise, so the halo faces up.
    const Vec3 dir = far > 1e-6 ? toEye * (1.0 / far) : Vec3{0, 1, 0};
    // The plane's face (its +y) turned toward the eye: the shortest turn from +y to `dir`.
    Quat turn;
    // Near straight down both the cross product and 1 + dir.y vanish, and normalising would divide
    // by almost nothing; a half turn about x does the same job.
    if (dir.y < -0.9999) {
        turn = Quat::axisAngle({1, 0, 0}, 180);
    } else {
        // The cross product with 1 + cosine as w is, once normalised, the quaternion of the turn
        // without any trigonometry: for dir = +x the axis is (0, 0, -1), w is 1 and n is 1.414, a
        // quarter turn about -z.
        const Vec3 axis = cross(Vec3{0, 1, 0}, dir);
        const double w = 1.0 + dir.y;
        const double n = std::sqrt(w * w + axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        turn.w = w / n;
        turn.x = axis.x / n;
        turn.y = axis.y / n;
        turn.z = axis.z / n;
    }
    DrawItem halo;
    halo.mesh = MeshKind::Plane;
    // A little toward the eye, in front of the lamp's own face.
    halo.position = middle + dir * std::min(0.5 * extent, 0.1);
    halo.rotation = turn;
    halo.size = {diameter, 1, diameter};
    halo.color = lamp.color;
    // The halo fades in between emission 1 and 2; beyond that only its width grows.
    halo.alpha = kHaloAlpha * std::min(glow, 1.0) * std::clamp(lamp.alpha, 0.0, 1.0);
    halo.emission = 1;
    return instanceOf(halo);
}

namespace {

// Hashes what the instance record does not hold: texture name, mesh, shadow casting, model parts
// and generated mesh. MotionTracker::update compares it beside the record to notice a change of
// look.
std::uint64_t lookKeyOf(const DrawItem& item) {
    std::uint64_t key = (std::hash<std::string>{}(item.texture) << 9) ^
                        (static_cast<std::uint64_t>(item.mesh) << 1) ^ (item.castShadows ? 1u : 0u);
    if (!item.model.empty()) {
        const std::hash<std::string> h;
        key ^= (h(item.model) * 31 + h(item.node)) * 31 + h(item.hideNodes);
    }
    if (item.generated) key ^= std::hash<std::string>{}(item.generated->key()) * 131;
    return key;
}

// The comparison is exact, so the smallest drift counts as movement, and so does a quaternion
// replaced by its negation, though the turn is the same.
bool samePose(const Vec3& p, const Quat& q, const Vec3& s, const DrawItem& item) {
    return p == item.position && q.w == item.rotation.w && q.x == item.rotation.x && q.y == item.rotation.y &&
           q.z == item.rotation.z && s == item.size;
}

}  // namespace

void Batcher::build(const FrameExtract& frame, const std::array<Plane, 6>& planes, BatchFilter filter,
                    const std::vector<bool>& still, const Vec3& eye, BatchList& out) {
    out.clear();
    scratch_.clear();
    transparent_.clear();
    halos_.clear();
    // Only the two picture filters draw halos and transparent items; the shadow caster filters
    // drop both.
    const bool picture = filter == BatchFilter::Visible || filter == BatchFilter::VisibleChanging;
    const auto& items = frame.items;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const bool transparent = item.transparent();
        if (item.alpha <= 0.0) continue;
        // A lamp's halo, also for a lamp that stands still (drawn from the kept scenery).
        if (picture && item.emission > 1.0 && halos_.size() < kHalo - 1) {
            const DrawShape* lampShape = item.hasShape() && shapes_ ? shapes_(item) : nullptr;
            // A lamp without a shape is tested with its full diagonal as radius, 1.73 for a size
            // of 1 by 1 by 1 where 0.87 would enclose the box, because the halo reaches past the
            // lamp.
            const ItemSphere lamp =
                lampShape ? sphereOf(item, lampShape) : ItemSphere{item.position, item.size.length()};
            if ((!item.hasShape() || lampShape) &&
                sphereVisible(planes, static_cast<float>(lamp.center.x), static_cast<float>(lamp.center.y),
                              static_cast<float>(lamp.center.z), static_cast<float>(lamp.radius))) {
                halos_.push_back(haloOf(item, eye, lampShape));
                const float d = static_cast<float>(distance(lamp.center, eye));
                const std::array<float, 4> bound{
                    static_cast<float>(lamp.center.x), static_cast<float>(lamp.center.y),
                    static_cast<float>(lamp.center.z), static_cast<float>(lamp.radius)};
                // The kHalo flag marks the number as an index into halos_ instead of the frame's
                // items. The slightly shorter distance puts the halo after its own lamp in the
                // farthest-first order when that lamp is transparent.
                transparent_.push_back({groupKey(static_cast<int>(MeshKind::Plane), textures_(kHaloTexture)),
                                        kHalo | static_cast<std::uint32_t>(halos_.size() - 1), d - 0.01f,
                                        bound});
            }
        }
        if (filter == BatchFilter::VisibleChanging && !transparent && i < still.size() && still[i]) continue;
        if (filter != BatchFilter::Visible && filter != BatchFilter::VisibleChanging) {
            if (transparent || !item.castShadows) continue;
            // An item beyond the end of `still` counts as moving. Each opaque caster thus belongs
            // either to StaticCasters or to the remaining caster filter, not to both.
            const bool isStill = i < still.size() && still[i];
            if ((filter == BatchFilter::StaticCasters) != isStill) continue;
        }
        const DrawShape* shape = nullptr;
        if (item.hasShape()) {
            shape = shapes_ ? shapes_(item) : nullptr;
            // An item that needs a shape is left out of this build when no shape can be had for
            // it.
            if (!shape) continue;
        }
        const ItemSphere sphere = sphereOf(item, shape);
        const float radius = static_cast<float>(sphere.radius);
        if (!sphereVisible(planes, static_cast<float>(sphere.center.x), static_cast<float>(sphere.center.y),
                           static_cast<float>(sphere.center.z), radius))
            continue;
        const float d = static_cast<float>(distance(sphere.center, eye));
        const std::array<float, 4> bound{static_cast<float>(sphere.center.x),
                                         static_cast<float>(sphere.center.y),
                                         static_cast<float>(sphere.center.z), radius};
        // Opaque items sort by the far side of their sphere, so wide ground goes late even when
        // its centre is close: centre at 5 with radius 100 gives 105, after a crate at 20 with
        // radius 1, which gives 21.
        auto add = [&](std::uint64_t key) {
            if (transparent)
                transparent_.push_back({key, i, d, bound});
            else
                scratch_.push_back({key, i, d + radius, bound});
        };
        if (shape) {
            // Each part becomes an entry of its own under the same item number, so one item can
            // appear in several batches.
            for (const DrawShape::Part& part : shape->parts) add(groupKey(part.mesh, part.texture));
        } else {
            add(groupKey(primitiveMeshNumber(item), item.texture.empty() ? 0 : textures_(item.texture)));
        }
    }
    // Opaque: grouped, so each mesh and texture is one instanced draw whatever the scene's order, and
    // near to far inside a group and from group to group (a group goes by its nearest item), so that
    // the depth test spares a software renderer the shading of what lies behind.
    std::sort(scratch_.begin(), scratch_.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    // Transparent: farthest first, so nearer glass blends over what lies behind it; runs of the same
    // mesh and texture still share a draw.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Keyed& a, const Keyed& b) { return a.distance > b.distance; });
    out.instances.reserve(scratch_.size() + transparent_.size());
    out.bounds.reserve(scratch_.size() + transparent_.size());
    auto emit = [&](const std::vector<Keyed>& list, bool transparent) {
        for (const Keyed& k : list) {
            // Sorted opaque keys A A B make two batches, while transparent A B A makes three,
            // since depth order must hold there. The transparency test also parts the last opaque
            // run from the first transparent one when their keys are equal.
            if (out.batches.empty() || out.batches.back().transparent != transparent ||
                groupKey(out.batches.back().mesh, out.batches.back().texture) != k.key) {
                Batch b;
                b.mesh = static_cast<int>(k.key >> 32);
                b.texture = static_cast<int>(k.key & 0xffffffffu);
                b.transparent = transparent;
                b.first = static_cast<std::uint32_t>(out.instances.size());
                out.batches.push_back(b);
            }
            if (k.item & kHalo)
                out.instances.push_back(halos_[k.item & ~kHalo]);
            else
                out.instances.push_back(instanceOf(items[k.item]));
            out.bounds.push_back(k.sphere);
            ++out.batches.back().count;
        }
    };
    // Opaque entries must go first: an instance's index then equals its index in scratch_, which
    // the lookup of the nearest distances below relies on.
    emit(scratch_, false);
    const std::size_t opaqueBatches = out.batches.size();
    emit(transparent_, true);
    // The groups near to far by their nearest item (the first, sorted so above).
    nearest_.clear();
    for (std::size_t b = 0; b < opaqueBatches; ++b) {
        nearest_.push_back(scratch_[out.batches[b].first].distance);
        out.batches[b].nearest = nearest_.back();
    }
    order_.resize(opaqueBatches);
    for (std::size_t b = 0; b < opaqueBatches; ++b) order_[b] = b;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::size_t a, std::size_t b) { return nearest_[a] < nearest_[b]; });
    // Only the batch records change places; the instances stay put, so each `first` remains valid.
    // The transparent batches behind the opaque ones are not touched.
    reordered_.clear();
    for (std::size_t b : order_) reordered_.push_back(out.batches[b]);
    std::copy(reordered_.begin(), reordered_.end(), out.batches.begin());
}

// Returns true when the list of items changed or a shadow caster became still or began to move.
// settledChanged_ answers the same for the stricter settled state, whether or not the item casts
// shadows.
bool MotionTracker::update(const FrameExtract& frame) {
    const auto& items = frame.items;
    // The new records go into a second list because matching by id may still read any old record;
    // the two are swapped at the end.
    std::vector<Seen>& next = next_;
    next.resize(items.size());
    bool changed = items.size() != still_.size();
    std::unordered_map<std::uint64_t, std::size_t> where;
    still_.resize(items.size());
    settled_.resize(items.size());
    settledChanged_ = changed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Seen* before = nullptr;
        // Same order as last frame almost always: look at the same place first.
        if (i < seen_.size() && seen_[i].id == item.objectId) {
            before = &seen_[i];
        } else {
            // The id lookup is built only at the first mismatch, so a frame in unchanged order
            // never pays for it.
            if (where.empty())
                for (std::size_t k = 0; k < seen_.size(); ++k) where.emplace(seen_[k].id, k);
            auto it = where.find(item.objectId);
            if (it != where.end()) before = &seen_[it->second];
            changed = true;  // the list itself changed (an object shown, hidden or gone)
            settledChanged_ = true;
        }
        Seen& now = next[i];
        now.id = item.objectId;
        now.position = item.position;
        now.rotation = item.rotation;
        now.size = item.size;
        // A new or moved item starts again at 0, and the count stops at kStillFrames. An item that
        // only changed its place in the list keeps its count.
        now.stillFor = before && samePose(before->position, before->rotation, before->size, item)
                           ? std::min(before->stillFor + 1, kStillFrames)
                           : 0;
        const bool isStill = now.stillFor >= kStillFrames;
        if (isStill != still_[i]) changed = changed || item.castShadows;
        still_[i] = isStill;
        now.look = instanceOf(item);
        now.lookKey = lookKeyOf(item);
        // Settled asks for an unchanged look as well as pose: a lamp that stands in place while
        // its colour changes every frame becomes still but never settled.
        now.settledFor =
            before && now.stillFor > 0 && before->lookKey == now.lookKey && before->look.f == now.look.f
                ? std::min(before->settledFor + 1, kStillFrames)
                : 0;
        const bool isSettled = now.settledFor >= kStillFrames;
        if (isSettled != settled_[i]) settledChanged_ = true;
        settled_[i] = isSettled;
    }
    std::swap(seen_, next_);
    return changed;
}

}  // namespace engine::render
