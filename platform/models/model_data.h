#pragma once

// A model as the game keeps it once read from its .glb file: nodes, meshes, materials and decoded
// images, already in the game's frame (+X right, +Y up, +Z forward: glTF's X mirrored, every triangle's
// winding turned round to match). Plain data with no GL, so the scene check, the tests and the fuzzer
// use it as the renderer does.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::models {

// Column-major 4x4, as glTF writes matrices: m[column * 4 + row].
struct Matrix {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }
};

Matrix operator*(const Matrix& a, const Matrix& b);

struct ModelPrimitive {
    std::vector<float> positions;        // x y z per vertex
    std::vector<float> normals;          // x y z per vertex
    std::vector<float> uvs;              // u v per vertex (zeros where the file has none)
    std::vector<float> colors;           // r g b a per vertex (ones where the file has none)
    std::vector<std::uint32_t> indices;  // three per triangle
    int material = -1;                   // -1: the default material (white, rough)

    std::size_t vertexCount() const { return positions.size() / 3; }
};

struct ModelMaterial {
    std::string name;
    std::array<float, 4> baseColor{1, 1, 1, 1};
    int image = -1;  // the base colour texture's image, -1 for none
    float metallic = 1;
    float roughness = 1;
    float emission = 0;  // the emissive factor's strongest channel, 0 to 1
    bool doubleSided = false;
    bool paint = true;  // takes the object's colour
};

struct ModelImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Matrix local;   // relative to its parent
    int mesh = -1;  // into ModelData::meshes
};

struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<std::vector<ModelPrimitive>> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<int> roots;  // the nodes of the scene that is shown

    // The first node of that name, -1 for none.
    int findNode(const std::string& name) const;
    // The node's place in the whole model: its parents' transforms and its own.
    Matrix globalOf(int node) const;
};

}  // namespace engine::models
