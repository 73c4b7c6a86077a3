#include "platform/models/model_data.h"

namespace engine::models {

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

int ModelData::findNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

Matrix ModelData::globalOf(int node) const {
    Matrix m;
    // The loader has refused cycles, so the walk up ends; the bound keeps it so whatever the data.
    for (std::size_t steps = 0;
         node >= 0 && static_cast<std::size_t>(node) < nodes.size() && steps <= nodes.size(); ++steps) {
        m = nodes[static_cast<std::size_t>(node)].local * m;
        node = nodes[static_cast<std::size_t>(node)].parent;
    }
    return m;
}

}  // namespace engine::models
