/*
 * Turns a parsed model and a choice of its nodes into flat vertex and index lists ready to draw.
 * buildShape first has choiceFault check the names in the choice, then feeds each root, or the one
 * chosen node, to a single ShapeBuilder. The builder walks the nodes, carries the accumulated
 * matrix down and appends transformed primitives to shared parts while it widens the bounds. Its
 * finish step moves the parts out and derives the centre and radius, so it comes last and once.
 */
#include "platform/models/model_shape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine::models {

namespace {

// The names a model has, for an error that says what there is to choose from.
std::string someNames(const ModelData& model) {
    std::string list;
    int shown = 0;
    for (const ModelNode& n : model.nodes) {
        if (n.name.empty()) continue;
        // The cut comes only when a thirteenth named node turns up, so a model with exactly twelve
        // names is listed without the dots.
        if (shown == 12) return list + ", ...";
        list += (shown++ ? ", " : "") + n.name;
    }
    return list.empty() ? "none named" : list;
}

class ShapeBuilder {
  public:
    ShapeBuilder(const ModelData& model, const ShapeChoice& choice) : model_(model), choice_(choice) {}

    // The node at `world` (its place in the shape) and its children; `chosen`: the node a renderer
    // binds, which its own hideNodes do not take away.
    // Walked with a list rather than by recursion: a file's node tree may be thousands deep, more
    // than the browser's small stack holds.
    void add(int node, const Matrix& world, bool chosen) {
        struct Visit {
            int node;
            Matrix world;
            bool chosen;
        };
        std::vector<Visit> pending{{node, world, chosen}};
        while (!pending.empty()) {
            // A copy, not a reference: the pop destroys the entry and the pushes below may move
            // the list's storage.
            const Visit v = pending.back();
            pending.pop_back();
            const ModelNode& n = model_.nodes[static_cast<std::size_t>(v.node)];
            // Skipping here also drops everything below the node, since its children are never
            // pushed.
            if (!v.chosen && hidden(n.name)) continue;
            if (n.mesh >= 0)
                for (const ModelPrimitive& p : model_.meshes[static_cast<std::size_t>(n.mesh)])
                    addPrimitive(p, v.world);
            // Pushed in reverse because the list is taken from its end: children 1, 2, 3 come off
            // as 1, 2, 3, in the order recursion would give. They go in as not chosen, so
            // hideNodes still applies beneath the chosen node.
            for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
                pending.push_back({*c, v.world * model_.nodes[static_cast<std::size_t>(*c)].local, false});
        }
    }

    ModelShape finish() {
        ModelShape shape;
        // Parts come out in key order, by image number with the untextured -1 first, and
        // single-sided before double-sided. Moving them leaves the builder's own parts empty.
        for (auto& [key, part] : parts_) shape.parts.push_back(std::move(part));
        // With no vertices the centre and radius keep their zeros.
        if (any_) {
            for (int k = 0; k < 3; ++k)
                shape.center[static_cast<std::size_t>(k)] = 0.5f * (low_[k] + high_[k]);
            // The radius is measured to the farthest vertex, not to a corner of the bounds. Six
            // points at 1 and -1 on the axes give 1, where the corner would give about 1.73.
            float r2 = 0;
            for (const ModelPart& part : shape.parts)
                for (std::size_t v = 0; v < part.vertices.size(); v += ModelPart::kFloatsPerVertex) {
                    float d2 = 0;
                    for (std::size_t k = 0; k < 3; ++k) {
                        const float d = part.vertices[v + k] - shape.center[k];
                        d2 += d * d;
                    }
                    r2 = std::max(r2, d2);
                }
            shape.radius = std::sqrt(r2);
        }
        return shape;
    }

  private:
    bool hidden(const std::string& name) const {
        return std::any_of(choice_.hideNodes.begin(), choice_.hideNodes.end(),
                           [&](const std::string& p) { return nodeNameMatches(p, name); });
    }

    void addPrimitive(const ModelPrimitive& p, const Matrix& m) {
        static const ModelMaterial fallback{"", {1, 1, 1, 1}, -1, 0, 1, 0, false, true};
        const ModelMaterial& mat =
            p.material >= 0 ? model_.materials[static_cast<std::size_t>(p.material)] : fallback;
        // The first use of a key creates an empty part; later primitives with the same image and
        // sidedness append to it, whatever their other material values, since those travel in the
        // vertices.
        ModelPart& part = parts_[{mat.image, mat.doubleSided}];
        part.image = mat.image;
        part.doubleSided = mat.doubleSided;
        // Taken before any vertex is appended. If the part already holds 24 vertices, this
        // primitive's index 5 becomes 29.
        const auto base = static_cast<std::uint32_t>(part.vertexCount());
        // Normals go through the inverse transpose, so a stretched node keeps them square to its faces.
        const Matrix normal = normalMatrix(m);
        const bool flip = determinant(m) < 0;
        for (std::size_t v = 0; v < p.vertexCount(); ++v) {
            const float* pos = &p.positions[v * 3];
            const float* nor = &p.normals[v * 3];
            float out[3], dir[3];
            for (int r = 0; r < 3; ++r) {
                out[r] = m.at(r, 0) * pos[0] + m.at(r, 1) * pos[1] + m.at(r, 2) * pos[2] + m.at(r, 3);
                dir[r] = normal.at(r, 0) * nor[0] + normal.at(r, 1) * nor[1] + normal.at(r, 2) * nor[2];
            }
            const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
            // A normal that collapses to nothing becomes zero instead of dividing by zero.
            for (float& d : dir) d = len > 1e-12f ? d / len : 0.0f;
            const float* c = &p.colors[v * 4];
            // The order and count must agree with ModelPart::kFloatsPerVertex: 3 + 3 + 2 + 3 + 4 =
            // 15. finish relies on the position coming first.
            part.vertices.insert(
                part.vertices.end(),
                {out[0], out[1], out[2], dir[0], dir[1], dir[2], p.uvs[v * 2], p.uvs[v * 2 + 1],
                 mat.baseColor[0] * c[0], mat.baseColor[1] * c[1], mat.baseColor[2] * c[2],
                 mat.paint ? 1.0f : 0.0f, mat.emission, mat.metallic, mat.roughness});
            for (int k = 0; k < 3; ++k) {
                // The first vertex sets the bounds outright. Starting from the initial zeros would
                // pull in the origin: a model spanning x 5 to 7 would be centred at 3.5 instead of
                // 6.
                low_[k] = any_ ? std::min(low_[k], out[k]) : out[k];
                high_[k] = any_ ? std::max(high_[k], out[k]) : out[k];
            }
            any_ = true;
        }
        // A mirroring node turns its triangles inside out; their winding is turned back.
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            part.indices.push_back(base + p.indices[t]);
            part.indices.push_back(base + p.indices[t + (flip ? 2 : 1)]);
            part.indices.push_back(base + p.indices[t + (flip ? 1 : 2)]);
        }
    }

    // Covers the upper 3x3 only, so translation has no say. Negative means mirrored: scale (-1, 1,
    // 1) gives -1, while (-1, -1, 1) gives 1 and is just a half turn.
    static float determinant(const Matrix& m) {
        return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
               m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
               m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    }

    // The cofactors of the upper 3x3: the inverse transpose up to a factor, which normalising removes.
    static Matrix normalMatrix(const Matrix& m) {
        Matrix c;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                // Taking the next two rows and columns cyclically builds the alternating cofactor
                // signs in, so none are applied separately. Scale (2, 1, 1) yields (1, 2, 2),
                // which is twice the inverse (0.5, 1, 1). Nothing is divided, so a node flattened
                // on one axis still gets a usable normal.
                const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
                c.at(r, k) = m.at(r1, k1) * m.at(r2, k2) - m.at(r1, k2) * m.at(r2, k1);
            }
        // The factor is the determinant, and normalising removes its size but not its sign. Scale
        // (-1, 1, 1) gives cofactors (1, -1, -1), negated to (-1, 1, 1), so a normal along x turns
        // round with its face.
        if (determinant(m) < 0)
            for (float& v : c.m) v = -v;
        return c;
    }

    const ModelData& model_;
    const ShapeChoice& choice_;
    std::map<std::pair<int, bool>, ModelPart> parts_;
    float low_[3] = {0, 0, 0}, high_[3] = {0, 0, 0};
    bool any_ = false;
};

}  // namespace

bool nodeNameMatches(const std::string& pattern, const std::string& name) {
    // The star counts only at the end of the pattern. A lone "*" compares zero characters and so
    // matches every name, even an empty one.
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0 &&
               name.size() >= pattern.size() - 1;
    return pattern == name;
}

// Reports the first fault only, the node before the patterns. Patterns are checked against the
// whole model, so one that matches only outside the chosen node's branch is no fault.
std::string choiceFault(const ModelData& model, const ShapeChoice& choice) {
    if (!choice.node.empty() && model.findNode(choice.node) < 0)
        return "the model has no node \"" + choice.node + "\" (its nodes: " + someNames(model) + ")";
    for (const std::string& pattern : choice.hideNodes) {
        const bool found = std::any_of(model.nodes.begin(), model.nodes.end(),
                                       [&](const ModelNode& n) { return nodeNameMatches(pattern, n.name); });
        if (!found)
            return "hideNodes: the model has no node \"" + pattern + "\" (its nodes: " + someNames(model) +
                   ")";
    }
    return {};
}

std::optional<ModelShape> buildShape(const ModelData& model, const ShapeChoice& choice, std::string& error) {
    // Overwrites whatever the caller had in error, leaving it empty on success. Passing this check
    // also means findNode below gives a valid index.
    error = choiceFault(model, choice);
    if (!error.empty()) return std::nullopt;
    ShapeBuilder builder(model, choice);
    if (choice.node.empty()) {
        for (int root : model.roots)
            builder.add(root, model.nodes[static_cast<std::size_t>(root)].local, false);
    } else {
        // The node keeps its turn and scale in the model; its place is the object's.
        const int node = model.findNode(choice.node);
        // The global matrix brings in the turn and scale of the node's ancestors, which are not
        // walked themselves.
        Matrix frame = model.globalOf(node);
        frame.at(0, 3) = frame.at(1, 3) = frame.at(2, 3) = 0;
        builder.add(node, frame, true);
    }
    return builder.finish();
}

}  // namespace engine::models
