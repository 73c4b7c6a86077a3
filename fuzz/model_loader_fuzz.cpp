// libFuzzer target: any bytes as a model file (.glb). The loader must give a model or refuse with a
// message that names the file; it must never crash, hang, leak or exhaust memory. A model that loads
// is also taken apart as the renderer takes it: whole, each named node alone, named nodes hidden.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/models/glb_loader.h"
#include "platform/models/model_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto load = engine::models::loadGlb(data, size, "fuzzed.glb");
    if (!load.model) {
        if (load.error.rfind("fuzzed.glb: ", 0) != 0) std::abort();  // every fault names the file
        return 0;
    }
    std::string error;
    engine::models::buildShape(*load.model, {}, error);
    int shown = 0;
    for (const auto& node : load.model->nodes) {
        if (node.name.empty() || ++shown > 8) continue;
        engine::models::buildShape(*load.model, {node.name, {node.name + "*"}}, error);
        engine::models::buildShape(*load.model, {"", {node.name}}, error);
    }
    return 0;
}
