#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr float kPi = 3.14159265358979f;
// Enough to read as round at game distances; every vertex counts on a software renderer.
constexpr int kRoundSegments = 16;

struct V {
    float x, y, z;
};

class Builder {
  public:
    std::uint32_t vertex(V p, V n, float u, float v) {
        mesh_.vertices.insert(mesh_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
        return static_cast<std::uint32_t>(mesh_.vertexCount() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // A flat quad a-b-c-d, counter-clockwise seen from outside; texture across it 0..1. `reversed`:
    // a-b-c-d runs clockwise from outside (the texture still goes a to c), the triangles are turned.
    void quad(V a, V b, V c, V d, V n, bool reversed = false) {
        const auto i = vertex(a, n, 0, 0);
        vertex(b, n, 1, 0);
        vertex(c, n, 1, 1);
        vertex(d, n, 0, 1);
        if (reversed) {
            triangle(i, i + 2, i + 1);
            triangle(i, i + 3, i + 2);
        } else {
            triangle(i, i + 1, i + 2);
            triangle(i, i + 2, i + 3);
        }
    }
    // The quad a-b-c-d cut into `tiles` x `tiles` smaller ones, wound and textured as the whole:
    // the texture still runs 0..1 from a to c across all of them.
    void tiledQuad(V a, V b, V d, V n, int tiles) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertexCount());
        const auto row = static_cast<std::uint32_t>(tiles + 1);
        for (int j = 0; j <= tiles; ++j)
            for (int i = 0; i <= tiles; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(tiles);
                const float t = static_cast<float>(j) / static_cast<float>(tiles);
                vertex({a.x + (b.x - a.x) * s + (d.x - a.x) * t, a.y + (b.y - a.y) * s + (d.y - a.y) * t,
                        a.z + (b.z - a.z) * s + (d.z - a.z) * t},
                       n, s, t);
            }
        for (std::uint32_t j = 0; j < row - 1; ++j)
            for (std::uint32_t i = 0; i < row - 1; ++i) {
                const std::uint32_t p = first + j * row + i;
                triangle(p, p + 1, p + row + 1);
                triangle(p, p + row + 1, p + row);
            }
    }
    MeshData take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

V normalize(V v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? V{v.x / l, v.y / l, v.z / l} : v;
}

// Winding: the game's frame is left-handed, so "counter-clockwise from outside" in these coordinates
// shows as clockwise on screen; the renderer culls accordingly (front faces are clockwise).
MeshData box() {
    Builder b;
    const float h = 0.5f;
    b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // front (+Z)
    b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // back
    b.quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});       // right
    b.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});  // left
    b.quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // top
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
    return b.take();
}

// The box with every face cut into tiles (see buildTiledBox); the faces as box() has them, from a
// along b and along d.
MeshData tiledBox(int tiles) {
    Builder b;
    const float h = 0.5f;
    b.tiledQuad({-h, -h, h}, {h, -h, h}, {-h, h, h}, {0, 0, 1}, tiles);      // front (+Z)
    b.tiledQuad({h, -h, -h}, {-h, -h, -h}, {h, h, -h}, {0, 0, -1}, tiles);   // back
    b.tiledQuad({h, -h, h}, {h, -h, -h}, {h, h, h}, {1, 0, 0}, tiles);       // right
    b.tiledQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {-1, 0, 0}, tiles);  // left
    b.tiledQuad({-h, h, h}, {h, h, h}, {-h, h, -h}, {0, 1, 0}, tiles);       // top
    b.tiledQuad({-h, -h, -h}, {h, -h, -h}, {-h, -h, h}, {0, -1, 0}, tiles);  // bottom
    return b.take();
}

MeshData plane() {
    Builder b;
    const float h = 0.5f;
    b.quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0}, true);
    return b.take();
}

MeshData wedge() {
    Builder b;
    const float h = 0.5f;
    const V slope = normalize({0, 1, 1});
    b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // back, full height
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
    b.quad({-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}, slope);         // the ramp
    // The two triangular sides.
    auto r0 = b.vertex({h, -h, h}, {1, 0, 0}, 0, 0);
    b.vertex({h, -h, -h}, {1, 0, 0}, 1, 0);
    b.vertex({h, h, -h}, {1, 0, 0}, 1, 1);
    b.triangle(r0, r0 + 1, r0 + 2);
    auto l0 = b.vertex({-h, -h, -h}, {-1, 0, 0}, 0, 0);
    b.vertex({-h, -h, h}, {-1, 0, 0}, 1, 0);
    b.vertex({-h, h, -h}, {-1, 0, 0}, 0, 1);
    b.triangle(l0, l0 + 1, l0 + 2);
    return b.take();
}

// A round shape about Y: a side from radius rBottom at y -0.5 to rTop at y 0.5, and caps. Vertices are
// shared around the ring (smooth sides, each cap a fan round one centre): on a software renderer the
// vertex count is what a field of trees costs.
MeshData round(float rBottom, float rTop) {
    Builder b;
    const float slopeY = rBottom - rTop;  // the side's normal leans up by this much for a cone
    const auto n = static_cast<std::uint32_t>(kRoundSegments);
    const std::uint32_t side = static_cast<std::uint32_t>(0);
    for (std::uint32_t i = 0; i <= n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
        const float u = static_cast<float>(i) / kRoundSegments;
        const V normal = normalize({std::sin(a), slopeY, std::cos(a)});
        b.vertex({rBottom * std::sin(a), -0.5f, rBottom * std::cos(a)}, normal, u, 0);
        b.vertex({rTop * std::sin(a), 0.5f, rTop * std::cos(a)}, normal, u, 1);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t b0 = side + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        b.triangle(b0, b1, t1);
        b.triangle(b0, t1, t0);
    }
    auto cap = [&](float y, float r, float ny) {
        const std::uint32_t centre = b.vertex({0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
        for (std::uint32_t i = 0; i < n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
            b.vertex({r * std::sin(a), y, r * std::cos(a)}, {0, ny, 0}, 0.5f + 0.5f * std::sin(a),
                     0.5f + 0.5f * std::cos(a));
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t a0 = centre + 1 + i, a1 = centre + 1 + (i + 1) % n;
            if (ny < 0)
                b.triangle(centre, a1, a0);
            else
                b.triangle(centre, a0, a1);
        }
    };
    cap(-0.5f, rBottom, -1);
    if (rTop > 0) cap(0.5f, rTop, 1);
    return b.take();
}

MeshData sphere() {
    Builder b;
    constexpr int rings = 8;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / rings;  // 0 at the top
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / kRoundSegments;
            const V n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            b.vertex({n.x * 0.5f, n.y * 0.5f, n.z * 0.5f}, n, static_cast<float>(s) / kRoundSegments,
                     1.0f - static_cast<float>(r) / rings);
        }
    }
    const auto stride = static_cast<std::uint32_t>(kRoundSegments + 1);
    for (std::uint32_t r = 0; r < rings; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kRoundSegments); ++s) {
            const std::uint32_t a = r * stride + s, c = (r + 1) * stride + s;
            b.triangle(a, c + 1, a + 1);
            b.triangle(a, c, c + 1);
        }
    return b.take();
}

}  // namespace

MeshData buildTiledBox() {
    return tiledBox(kTiledBoxTiles);
}

int primitiveMeshNumber(const DrawItem& item) {
    if (item.mesh == MeshKind::Box &&
        std::max({std::abs(item.size.x), std::abs(item.size.y), std::abs(item.size.z)}) > kTiledBoxFromMetres)
        return kTiledBoxMesh;
    return static_cast<int>(item.mesh);
}

MeshData buildPrimitive(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return round(0.5f, 0.5f);
        case MeshKind::Sphere:
            return sphere();
        case MeshKind::Cone:
            return round(0.5f, 0.0f);
        case MeshKind::Plane:
            return plane();
        case MeshKind::Wedge:
            return wedge();
    }
    return box();
}

}  // namespace engine::render
