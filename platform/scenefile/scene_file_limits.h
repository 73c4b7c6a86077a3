#pragma once

// Ceilings for scene data read from disk. A designer's scene stays far below them; a hostile or broken
// file (or the fuzzer) hits them and gets a clear error instead of exhausting memory or the stack.

#include <cstddef>

namespace engine::scenefile {

// Bytes of one file (scene, template or build list).
inline constexpr std::size_t kMaxFileBytes = 8u << 20;
// JSON values in one file: each costs about a hundred bytes once read.
inline constexpr std::size_t kMaxJsonValues = 1'000'000;
// Nesting of JSON arrays and objects; the reader and the loader recurse this deep at most.
inline constexpr int kMaxJsonDepth = 96;
// Objects of one scene once every template is placed.
inline constexpr std::size_t kMaxObjects = 200'000;
// Depth of the object tree once every template is placed.
inline constexpr int kMaxTreeDepth = 40;
// Templates placed inside templates.
inline constexpr int kMaxTemplateNesting = 12;
// Template files one scene may read.
inline constexpr std::size_t kMaxTemplateFiles = 256;
// Values written into fields across one scene, counting every list entry: templates multiply the
// values of their files, so the files' own ceilings do not bound this.
inline constexpr std::size_t kMaxFieldValues = 5'000'000;

}  // namespace engine::scenefile
