// libFuzzer target: any bytes as a scene file. The loader must build a scene or refuse with a message;
// it must never crash, hang, leak or exhaust memory or the stack. The scene files' own JSON reader is also
// held against nlohmann's parser: both take the same documents and read the same values from them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/scenefile/json_value.h"
#include "platform/scenefile/scene_loader.h"
#include "tests/support/code_scene_library.h"

namespace {

using engine::scenefile::JsonDocument;
using engine::scenefile::JsonValue;

nlohmann::json toReference(const JsonValue& v) {
    switch (v.kind()) {
        case JsonValue::Kind::Null:
            return nullptr;
        case JsonValue::Kind::Bool:
            return v.boolean();
        case JsonValue::Kind::Integer:
            return v.integer();
        case JsonValue::Kind::HugeInteger:
        case JsonValue::Kind::Float:
            return v.number();
        case JsonValue::Kind::String:
            return std::string(v.text());
        case JsonValue::Kind::Array: {
            auto a = nlohmann::json::array();
            for (const auto& item : v.items()) a.push_back(toReference(item));
            return a;
        }
        case JsonValue::Kind::Object: {
            auto o = nlohmann::json::object();
            for (const auto& m : v.members()) o[std::string(m.key)] = toReference(m.value);
            return o;
        }
    }
    __builtin_trap();
}

// Refusals that are ours alone: the reference parser has no such ceilings and takes repeated keys.
bool ownRefusal(const std::string& error) {
    return error.find("appears twice") != std::string::npos ||
           error.find("nested deeper") != std::string::npos ||
           error.find("values in one file") != std::string::npos;
}

void compareWithReference(const std::string& text) {
    // The reference parser stops at a NUL byte as at the end of the input; ours refuses the byte.
    if (text.find('\0') != std::string::npos) return;
    auto parsed = JsonDocument::parse(text, "fuzz.json");
    const bool referenceTakes = nlohmann::json::accept(text);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        if (referenceTakes && !ownRefusal(*error)) __builtin_trap();  // refused valid JSON
        return;
    }
    if (!referenceTakes) __builtin_trap();  // took something that is not JSON
    const JsonDocument& doc = *std::get<std::unique_ptr<const JsonDocument>>(parsed);
    if (toReference(doc.root()) != nlohmann::json::parse(text)) __builtin_trap();  // read it differently
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::MemoryStore store;
    static testing_support::CodeSceneLibrary scenes;
    static engine::Engine engine(store, scenes);
    std::string text(reinterpret_cast<const char*>(data), size);
    compareWithReference(text);
    // No scenes folder: only the file's own templates, so every input is self-contained.
    const engine::SceneFileSource source{"fuzz.json", {}, {}};
    engine::SceneBuild built = engine::loadSceneText(engine, std::move(text), source, "Fuzz", 0);
    // A refusal always says why.
    if (!built.scene && built.error.empty()) __builtin_trap();
    return 0;
}
