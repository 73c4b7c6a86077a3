/*
 * Collects vertices and triangles into parts and turns them into a finished mesh. A maker adds
 * vertices, passes the numbers it gets back to addTriangle, and hands the parts to the
 * constructor. That first cleans the parts, then takes the bounds and the content key from what is
 * left, so dropped data affects neither.
 */
#include "platform/components/generated_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The number returned counts within this part alone: the first vertex gets 0, the next 1. The
// order of the values is the vertex layout, so a change here must go with kFloatsPerVertex and the
// constructor, which reads the position from the first three.
std::uint32_t GeneratedPart::addVertex(const Vec3& p, const Vec3& n, double u, double v,
                                       const VertexMaterial& m) {
    const auto f = [](double x) { return static_cast<float>(x); };
    vertices.insert(vertices.end(),
                    {f(p.x), f(p.y), f(p.z), f(n.x), f(n.y), f(n.z), f(u), f(v), f(m.color.x), f(m.color.y),
                     f(m.color.z), f(m.paint), f(m.glow), f(m.metalness), f(m.roughness)});
    return static_cast<std::uint32_t>(vertexCount() - 1);
}

// The numbers are not checked here but in the GeneratedMesh constructor, so a triangle may be
// added before its vertices.
void GeneratedPart::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

GeneratedMesh::GeneratedMesh(std::string name, std::vector<GeneratedPart> parts) : name_(std::move(name)) {
    for (GeneratedPart& part : parts) {
        // A triangle naming a vertex that is not there would read past the GPU's buffer.
        const std::size_t n = part.vertexCount();
        std::vector<std::uint32_t> kept;
        kept.reserve(part.indices.size());
        // One or two indices left over at the end are dropped: of 7 indices, t takes 0 and 3, and
        // the last index is not copied.
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
            if (part.indices[t] < n && part.indices[t + 1] < n && part.indices[t + 2] < n)
                kept.insert(kept.end(), part.indices.begin() + static_cast<long>(t),
                            part.indices.begin() + static_cast<long>(t) + 3);
        part.indices = std::move(kept);
        // Cuts a vertex left incomplete at the end: 47 floats make 3 vertices, so 45 stay. The
        // loops below step by whole vertices and rely on this.
        part.vertices.resize(n * GeneratedPart::kFloatsPerVertex);
        if (!part.indices.empty()) parts_.push_back(std::move(part));
    }
    double lo[3], hi[3];
    std::fill(lo, lo + 3, std::numeric_limits<double>::max());
    std::fill(hi, hi + 3, -std::numeric_limits<double>::max());
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over every part's data
    auto mix = [&](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const GeneratedPart& part : parts_) {
        for (std::size_t v = 0; v < part.vertices.size(); v += GeneratedPart::kFloatsPerVertex)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], double{part.vertices[v + a]});
                hi[a] = std::max(hi[a], double{part.vertices[v + a]});
            }
        mix(part.texture.data(), part.texture.size());
        mix(&part.doubleSided, 1);
        mix(part.vertices.data(), part.vertices.size() * sizeof(float));
        mix(part.indices.data(), part.indices.size() * sizeof(std::uint32_t));
    }
    // Without parts, lo and hi still hold their extreme starting values, so the centre and radius
    // keep their defaults.
    if (!parts_.empty()) {
        center_ = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
        // A second pass, since the distances need the finished centre. The centre is the middle of
        // the bounding box, so the sphere holds the vertices but need not be the smallest one.
        for (const GeneratedPart& part : parts_)
            for (std::size_t v = 0; v < part.vertices.size(); v += GeneratedPart::kFloatsPerVertex)
                radius_ = std::max(radius_, distance(center_, Vec3{part.vertices[v], part.vertices[v + 1],
                                                                   part.vertices[v + 2]}));
    }
    key_ = name_ + "#" + std::to_string(h);
}

std::size_t GeneratedMesh::vertexCount() const {
    std::size_t n = 0;
    for (const GeneratedPart& part : parts_) n += part.vertexCount();
    return n;
}

std::size_t GeneratedMesh::triangleCount() const {
    std::size_t n = 0;
    for (const GeneratedPart& part : parts_) n += part.indices.size() / 3;
    return n;
}

}  // namespace engine
