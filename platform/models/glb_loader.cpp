/*
 * Reads a glTF 2 binary into a ModelData in the game's own frame, or returns a line saying why it
 * can't. loadGlbFile gathers the bytes and hands them to loadGlb, which checks the container and
 * the buffer views on the raw bytes, lets tinygltf parse them with callbacks that refuse outside
 * files, and passes the parsed model to Converter. Later steps lean on the checks before them, so
 * the order matters. Faults travel as strings, an empty one meaning success, and a model is
 * attached to the result only once every stage has passed.
 */
#include "platform/models/glb_loader.h"

// tinygltf's parser is compiled here, in the one file that uses it. Images are decoded by our own
// callback (with a size limit), and no file besides the .glb is ever opened: a model arrives whole.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <stb_image.h>
#include <tiny_gltf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

namespace engine::models {

namespace tg = tinygltf;

namespace {

// Both constants are four characters read as one little-endian number: "glTF" is the bytes 67 6C
// 54 46, which readU32 turns into 0x46546C67.
constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"

// Puts the number together byte by byte, so neither the host's byte order nor the alignment of p
// matters. The caller makes sure that four bytes are there.
std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The container's own checks, before the parser sees it, so each fault gets a plain answer.
std::string containerFault(const unsigned char* bytes, std::size_t size) {
    // The header is 12 bytes: magic, version and total length. The reads below need this check
    // first; it also covers an empty file, whose pointer may be null.
    if (size < 12) return "too short for a .glb header (" + std::to_string(size) + " bytes, 12 needed)";
    if (readU32(bytes) != kMagic) return "wrong magic: not a glTF binary (.glb) file";
    const std::uint32_t version = readU32(bytes + 4);
    if (version != 2) return "glTF version " + std::to_string(version) + "; only version 2 is read";
    // Kept in 64 bits, like the chunk lengths below, so that sums such as 20 + jsonLength cannot
    // wrap round when a file gives a length near the 32-bit maximum.
    const std::uint64_t length = readU32(bytes + 8);
    if (length > size)
        return "cut short: its header says " + std::to_string(length) + " bytes, the file has " +
               std::to_string(size);
    // 20 is the file header plus the JSON chunk's own 8 bytes of length and type. With length <=
    // size already known, this puts the reads at 12 and 16 inside the data.
    if (length < 20) return "cut short: no JSON chunk";
    const std::uint64_t jsonLength = readU32(bytes + 12);
    if (readU32(bytes + 16) != kJsonChunk) return "the first chunk is not JSON";
    if (jsonLength == 0) return "the JSON chunk is empty";
    if (20 + jsonLength > length)
        return "cut short: the JSON chunk says " + std::to_string(jsonLength) + " bytes, " +
               std::to_string(length - 20) + " follow";
    const std::uint64_t binStart = 20 + jsonLength;
    // The binary chunk is optional: a file that ends with its JSON passes. With a length of 100
    // and 60 bytes of JSON, binStart is 80, the chunk's header takes 80 to 87, and at most 12
    // bytes of data may follow.
    if (binStart < length) {
        if (binStart + 8 > length) return "cut short: the binary chunk's header is incomplete";
        const std::uint64_t binLength = readU32(bytes + binStart);
        if (binStart + 8 + binLength > length)
            return "cut short: the binary chunk says " + std::to_string(binLength) + " bytes, " +
                   std::to_string(length - binStart - 8) + " follow";
    }
    return {};
}

// tinygltf hands an image's buffer view to the decoder without checking that the view lies inside
// its buffer; every view is checked here first, against the lengths the buffers declare (which the
// parser then holds their data to).
// How deep the JSON's arrays and objects nest, outside its strings. tinygltf turns extras and
// extensions into values by recursion, so a file may not nest deeper than a model ever needs.
constexpr int kDeepestNesting = 64;
// Scans the raw text without parsing it, so the depth is known before any recursive code meets the
// file. Brackets inside strings don't nest anything, which is why quotes are tracked.
bool nestsTooDeep(const unsigned char* json, std::size_t length) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = json[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote doesn't end the
            // string. Otherwise brackets in the rest of the string would be counted and real ones
            // missed.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: 64 open levels pass, the 65th stops the scan.
            if (++depth > kDeepestNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Reads the JSON on its own, ahead of tinygltf, and compares each view's range with the length its
// buffer declares. Entries whose numbers it can't read are passed over and left to the parser.
std::string viewFault(const unsigned char* json, std::size_t length) {
    if (nestsTooDeep(json, length))
        return "its JSON nests deeper than " + std::to_string(kDeepestNesting) + " levels";
    const auto doc = nlohmann::json::parse(json, json + length, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return {};  // the parser says what is wrong with it
    const auto buffers = doc.find("buffers");
    const auto views = doc.find("bufferViews");
    if (views == doc.end() || !views->is_array()) return {};
    for (std::size_t i = 0; i < views->size(); ++i) {
        const auto& view = (*views)[i];
        if (!view.is_object()) continue;
        auto number = [&](const nlohmann::json& o, const char* key,
                          std::uint64_t fallback) -> std::optional<std::uint64_t> {
            const auto it = o.find(key);
            if (it == o.end()) return fallback;
            if (!it->is_number_unsigned()) return std::nullopt;
            return it->get<std::uint64_t>();
        };
        const auto buffer = number(view, "buffer", 0);
        const auto offset = number(view, "byteOffset", 0);
        const auto bytes = number(view, "byteLength", 0);
        if (!buffer || !offset || !bytes) continue;
        const std::string which = "buffer view " + std::to_string(i);
        if (buffers == doc.end() || !buffers->is_array() || *buffer >= buffers->size())
            return which + " has no buffer in the file";
        const auto& b = (*buffers)[static_cast<std::size_t>(*buffer)];
        const auto declared = b.is_object() ? number(b, "byteLength", 0) : std::nullopt;
        // Written as a subtraction so that huge values cannot wrap; the first test keeps *declared
        // - *offset from going below zero. With 100 bytes declared, an offset of 90 and a length
        // of 20, 20 > 10 is a fault.
        if (declared && (*offset > *declared || *bytes > *declared - *offset))
            return which + " reaches past its buffer (" + std::to_string(*offset) + " + " +
                   std::to_string(*bytes) + " bytes of " + std::to_string(*declared) + ")";
    }
    return {};
}

// No file outside the .glb is read: an external buffer is refused here, and external images are
// kept as bare names (TINYGLTF_NO_EXTERNAL_IMAGE) that the checks below report as missing.
bool noFileExists(const std::string&, void*) {
    return false;
}
std::string samePath(const std::string& path, void*) {
    return path;
}
bool refuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to the outside file \"" + path + "\"; a model's data must be embedded\n";
    return false;
}
bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// tinygltf calls this for an image's bytes. The pixels are stored as four 8-bit channels whatever
// the file holds, the one layout Converter::images accepts.
bool decodeImage(tg::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    const std::string which = "image " + std::to_string(index);
    // Reads only the image's header, so the side limit below applies before memory is taken for
    // the pixels. A small file can announce an enormous picture.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        if (err) *err += which + " cannot be decoded (" + stbi_failure_reason() + ")\n";
        return false;
    }
    if (w <= 0 || h <= 0 || w > ModelLimits::kImageSide || h > ModelLimits::kImageSide) {
        if (err)
            *err += which + " is " + std::to_string(w) + "x" + std::to_string(h) + " texels; at most " +
                    std::to_string(ModelLimits::kImageSide) + " a side\n";
        return false;
    }
    // The 4 asks stb_image for RGBA; channels still receives the file's own count, which is why
    // component is set to 4 below and not to channels.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        if (err) *err += which + " cannot be decoded (" + stbi_failure_reason() + ")\n";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The width is widened to size_t first, so the product isn't computed in int. The pixels are
    // copied, so stb_image's buffer has to be freed here.
    image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

// The mirror of X that turns glTF's right-handed frame into the game's left-handed one: S M S.
Matrix mirrored(const Matrix& in) {
    // Only entries with exactly one index of 0 change sign. Entry (0, 0) would be negated twice
    // and stays, so the loop starts at 1. A node moved by x = 5 is moved by x = -5 afterwards.
    // toGameFrame mirrors the vertices the same way, and the two must agree.
    Matrix m = in;
    for (int k = 1; k < 4; ++k) {
        m.at(0, k) = -m.at(0, k);
        m.at(k, 0) = -m.at(k, 0);
    }
    return m;
}

// Fills a ModelData from a parsed model. Both are held by reference and must outlive it, and the
// lists are appended to, so it expects an empty output and a single run.
class Converter {
  public:
    Converter(const tg::Model& in, ModelData& out) : in_(in), out_(out) {}

    // Empty when all is well, else what is wrong.
    std::string run() {
        if (in_.nodes.size() > ModelLimits::kNodes)
            return std::to_string(in_.nodes.size()) + " nodes; at most " +
                   std::to_string(ModelLimits::kNodes);
        if (in_.materials.size() > ModelLimits::kMaterials)
            return std::to_string(in_.materials.size()) + " materials; at most " +
                   std::to_string(ModelLimits::kMaterials);
        if (in_.images.size() > ModelLimits::kImages)
            return std::to_string(in_.images.size()) + " images; at most " +
                   std::to_string(ModelLimits::kImages);
        // The order is fixed by the checks inside: materials looks at out_.images, meshes at
        // out_.materials, nodes at out_.meshes, and roots needs the parents that nodes sets.
        if (auto e = images(); !e.empty()) return e;
        if (auto e = materials(); !e.empty()) return e;
        if (auto e = meshes(); !e.empty()) return e;
        if (auto e = nodes(); !e.empty()) return e;
        return roots();
    }

  private:
    std::string images() {
        for (std::size_t i = 0; i < in_.images.size(); ++i) {
            const tg::Image& img = in_.images[i];
            // 0 stands for an image without decoded pixels, such as one kept as a bare name, and
            // is refused below. A decoded 2 x 3 image must hold exactly 24 bytes.
            const std::size_t expected =
                img.width > 0 && img.height > 0 ? static_cast<std::size_t>(img.width) * img.height * 4 : 0;
            if (expected == 0 || img.image.size() != expected || img.component != 4) {
                std::string which = "image " + std::to_string(i);
                if (!img.uri.empty()) which += " (\"" + img.uri + "\")";
                return "a texture that is missing: " + which + " is not embedded in the file";
            }
            out_.images.push_back({img.width, img.height, img.image});
        }
        return {};
    }

    std::string materials() {
        bool anyPaint = false;
        for (std::size_t i = 0; i < in_.materials.size(); ++i) {
            const tg::Material& src = in_.materials[i];
            ModelMaterial m;
            m.name = src.name;
            const auto& pbr = src.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                for (int c = 0; c < 4; ++c) m.baseColor[c] = clamp01(pbr.baseColorFactor[c]);
            m.metallic = clamp01(pbr.metallicFactor);
            m.roughness = clamp01(pbr.roughnessFactor);
            // The emission is a single number, so the strongest of the channels is taken: (0.2,
            // 0.8, 0.1) gives 0.8.
            for (double e : src.emissiveFactor) m.emission = std::max(m.emission, clamp01(e));
            m.doubleSided = src.doubleSided;
            // An index below 0 means no texture. Otherwise two steps lead to the picture, material
            // to texture and texture to image, and both indices are checked because either may
            // point outside its list.
            if (const int t = pbr.baseColorTexture.index; t >= 0) {
                if (static_cast<std::size_t>(t) >= in_.textures.size())
                    return "a texture that is missing: material " + std::to_string(i) + " uses texture " +
                           std::to_string(t) + ", the file has " + std::to_string(in_.textures.size());
                const int source = in_.textures[static_cast<std::size_t>(t)].source;
                if (source < 0 || static_cast<std::size_t>(source) >= out_.images.size())
                    return "a texture that is missing: texture " + std::to_string(t) + " shows image " +
                           std::to_string(source) + ", the file has " + std::to_string(out_.images.size());
                m.image = source;
            }
            // With position 0, rfind matches only at the start of the name: "paint_door" counts,
            // "red paint" and "Paint" don't.
            m.paint = src.name.rfind("paint", 0) == 0;
            anyPaint = anyPaint || m.paint;
            out_.materials.push_back(std::move(m));
        }
        // A model without paint materials takes the object's colour all over, like a primitive.
        if (!anyPaint)
            for (ModelMaterial& m : out_.materials) m.paint = true;
        return {};
    }

    // A value that isn't finite becomes 0; std::clamp alone would let not-a-number through.
    static float clamp01(double v) {
        return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 0.f;
    }

    // The bytes an accessor reads, checked to lie inside its view and buffer; sets `stride`.
    std::string accessorBytes(int index, const char* what, int components, const unsigned char*& data,
                              std::size_t& stride, std::size_t& count, int& componentType) {
        const std::string name = std::string(what) + " accessor " + std::to_string(index);
        // Follows the indices from accessor to view to buffer, checking each one before it is used
        // for the next lookup.
        if (index < 0 || static_cast<std::size_t>(index) >= in_.accessors.size())
            return name + " is not in the file (" + std::to_string(in_.accessors.size()) + " accessors)";
        const tg::Accessor& a = in_.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return name + " is sparse, which is not read";
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= in_.bufferViews.size())
            return name + " has no buffer view in the file";
        const tg::BufferView& view = in_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= in_.buffers.size())
            return name + "'s buffer view has no buffer in the file";
        const std::vector<unsigned char>& buffer = in_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int n = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        // tinygltf gives -1 for a type it doesn't know, so such a type is refused here, along with
        // a known one that isn't what the caller asked for.
        if (size <= 0 || n != components) return name + " has the wrong type or component type";
        count = a.count;
        if (count > ModelLimits::kVertices * 3) return name + " has too many elements";
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(n);
        // A stride of 0 means the elements are packed one right after another. A longer one steps
        // over other data laid between them.
        stride = view.byteStride ? view.byteStride : element;
        if (stride < element) return name + "'s stride is shorter than its element";
        // In 64 bits, every figure here is far below overflow: sizes are bound by the file's.
        const std::uint64_t viewEnd = std::uint64_t{view.byteOffset} + view.byteLength;
        if (viewEnd > buffer.size()) return name + "'s buffer view reaches past its buffer";
        // The last element needs only its own bytes, not a whole stride: three elements of 12
        // bytes with a stride of 16 need 16 * 2 + 12 = 44 bytes after the accessor's offset. An
        // empty accessor is split off because count - 1 would wrap.
        const std::uint64_t need =
            count == 0 ? 0 : std::uint64_t{a.byteOffset} + std::uint64_t{stride} * (count - 1) + element;
        if (need > view.byteLength) return name + " reaches past its buffer view";
        data = buffer.data() + view.byteOffset + a.byteOffset;
        componentType = a.componentType;
        return {};
    }

    // Reads float data (or normalised integers, as colours and texture coordinates may be).
    std::string readFloats(int index, const char* what, int components, std::vector<float>& out) {
        const unsigned char* data = nullptr;
        std::size_t stride = 0, count = 0;
        int type = 0;
        if (auto e = accessorBytes(index, what, components, data, stride, count, type); !e.empty()) return e;
        out.resize(count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = data + i * stride;
            for (int c = 0; c < components; ++c) {
                float v = 0;
                if (type == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                    // Copied with memcpy because the offset and stride come from the file and need
                    // not leave p aligned for a float.
                    std::memcpy(&v, p + std::size_t{4} * static_cast<std::size_t>(c), 4);
                } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    v = static_cast<float>(p[c]) / 255.0f;
                } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t s = 0;
                    std::memcpy(&s, p + std::size_t{2} * static_cast<std::size_t>(c), 2);
                    v = static_cast<float>(s) / 65535.0f;
                } else {
                    return std::string(what) + " accessor " + std::to_string(index) +
                           " has a component type that is not read";
                }
                if (!std::isfinite(v))
                    return std::string(what) + " accessor " + std::to_string(index) +
                           " holds a value that is no number";
                out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
            }
        }
        return {};
    }

    // Widens 8, 16 or 32-bit indices to 32 bits and makes sure each names an existing vertex.
    // faceNormals looks up positions by these indices without a check of its own, so it depends on
    // this.
    std::string readIndices(int index, std::size_t vertices, std::vector<std::uint32_t>& out) {
        const unsigned char* data = nullptr;
        std::size_t stride = 0, count = 0;
        int type = 0;
        if (auto e = accessorBytes(index, "index", 1, data, stride, count, type); !e.empty()) return e;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = data + i * stride;
            std::uint32_t v = 0;
            if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                v = p[0];
            } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                std::uint16_t s = 0;
                std::memcpy(&s, p, 2);
                v = s;
            } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                std::memcpy(&v, p, 4);
            } else {
                return "index accessor " + std::to_string(index) + " is not of unsigned integers";
            }
            if (v >= vertices)
                return "index accessor " + std::to_string(index) + " points at vertex " + std::to_string(v) +
                       " of " + std::to_string(vertices);
            out[i] = v;
        }
        return {};
    }

    std::string meshes() {
        std::size_t vertexTotal = 0;
        for (std::size_t mi = 0; mi < in_.meshes.size(); ++mi) {
            auto& list = out_.meshes.emplace_back();
            for (std::size_t pi = 0; pi < in_.meshes[mi].primitives.size(); ++pi) {
                const tg::Primitive& src = in_.meshes[mi].primitives[pi];
                const std::string where =
                    "mesh " + std::to_string(mi) + " primitive " + std::to_string(pi) + ": ";
                if (src.mode != -1 && src.mode != TINYGLTF_MODE_TRIANGLES)
                    return where + "drawn as mode " + std::to_string(src.mode) + "; only triangles are read";
                ModelPrimitive p;
                auto attribute = [&](const char* key) {
                    auto it = src.attributes.find(key);
                    return it == src.attributes.end() ? -1 : it->second;
                };
                const int position = attribute("POSITION");
                if (position < 0) return where + "has no POSITION";
                if (auto e = readFloats(position, "POSITION", 3, p.positions); !e.empty()) return where + e;
                const std::size_t n = p.vertexCount();
                vertexTotal += n;
                if (vertexTotal > ModelLimits::kVertices)
                    return "more than " + std::to_string(ModelLimits::kVertices) + " vertices";
                // Attributes are matched to vertices by their place in the list, so the counts
                // must agree. The text already begins with where, so callers return it as it is,
                // unlike the faults of readFloats.
                auto sameCount = [&](const std::vector<float>& v, std::size_t per, const char* what) {
                    return v.size() == n * per
                               ? std::string{}
                               : where + what + " has another count of vertices than POSITION";
                };
                if (const int a = attribute("NORMAL"); a >= 0) {
                    if (auto e = readFloats(a, "NORMAL", 3, p.normals); !e.empty()) return where + e;
                    if (auto e = sameCount(p.normals, 3, "NORMAL"); !e.empty()) return e;
                }
                if (const int a = attribute("TEXCOORD_0"); a >= 0) {
                    if (auto e = readFloats(a, "TEXCOORD_0", 2, p.uvs); !e.empty()) return where + e;
                    if (auto e = sameCount(p.uvs, 2, "TEXCOORD_0"); !e.empty()) return e;
                } else {
                    p.uvs.assign(n * 2, 0.0f);
                }
                if (const int a = attribute("COLOR_0"); a >= 0) {
                    // Colours have 3 or 4 parts, so the type is looked up first, with the index
                    // checked because accessorBytes hasn't seen it yet. Whatever isn't 3 is asked
                    // for as 4, and a bad index or another type then gets its fault from
                    // accessorBytes.
                    const int components = tg::GetNumComponentsInType(
                        static_cast<std::uint32_t>(a < static_cast<int>(in_.accessors.size())
                                                       ? in_.accessors[static_cast<std::size_t>(a)].type
                                                       : 0));
                    std::vector<float> c;
                    if (auto e = readFloats(a, "COLOR_0", components == 3 ? 3 : 4, c); !e.empty())
                        return where + e;
                    if (auto e = sameCount(c, components == 3 ? 3 : 4, "COLOR_0"); !e.empty()) return e;
                    // Starts at 1 so that a three-part colour, which leaves each fourth value
                    // alone, comes out opaque: (0.2, 0.4, 0.6) becomes (0.2, 0.4, 0.6, 1).
                    p.colors.resize(n * 4, 1.0f);
                    for (std::size_t v = 0; v < n; ++v)
                        for (int k = 0; k < (components == 3 ? 3 : 4); ++k)
                            p.colors[v * 4 + static_cast<std::size_t>(k)] =
                                c[v * static_cast<std::size_t>(components == 3 ? 3 : 4) +
                                  static_cast<std::size_t>(k)];
                } else {
                    p.colors.assign(n * 4, 1.0f);
                }
                if (src.indices >= 0) {
                    if (auto e = readIndices(src.indices, n, p.indices); !e.empty()) return where + e;
                } else {
                    // Without indices the vertices are taken in order, three to a triangle.
                    // Numbering them 0, 1, 2 and on lets the steps below treat both kinds alike.
                    p.indices.resize(n);
                    for (std::size_t v = 0; v < n; ++v) p.indices[v] = static_cast<std::uint32_t>(v);
                }
                // faceNormals and toGameFrame go by threes and would pass over a remainder. 6 or 9
                // indices pass, 7 are refused.
                if (p.indices.size() % 3 != 0)
                    return where + std::to_string(p.indices.size()) + " indices, not whole triangles";
                // Compared as signed ints so that -1, no material, passes; against an unsigned
                // size it would look like a huge index.
                if (src.material >= static_cast<int>(out_.materials.size()))
                    return where + "uses material " + std::to_string(src.material) + ", the file has " +
                           std::to_string(out_.materials.size());
                p.material = src.material;
                // This comes before toGameFrame because computed normals have to be in glTF's
                // frame for that step to mirror them like the ones a file brings.
                if (p.normals.empty()) faceNormals(p);
                toGameFrame(p);
                list.push_back(std::move(p));
            }
        }
        return {};
    }

    // A primitive without normals: each vertex gets the mean of its triangles' (still glTF's frame).
    static void faceNormals(ModelPrimitive& p) {
        p.normals.assign(p.positions.size(), 0.0f);
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            const float* a = &p.positions[std::size_t{p.indices[t]} * 3];
            const float* b = &p.positions[std::size_t{p.indices[t + 1]} * 3];
            const float* c = &p.positions[std::size_t{p.indices[t + 2]} * 3];
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The cross product of two edges. Its length is twice the triangle's area, so large
            // triangles weigh more in a shared vertex's sum. Corners (0, 0, 0), (1, 0, 0) and (0,
            // 1, 0) give (0, 0, 1).
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                u[0] * v[1] - u[1] * v[0]};
            for (std::size_t k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i)
                    p.normals[std::size_t{p.indices[t + k]} * 3 + static_cast<std::size_t>(i)] += n[i];
        }
    }

    // X mirrored, and each triangle's winding turned round so its outside stays its outside.
    static void toGameFrame(ModelPrimitive& p) {
        for (std::size_t i = 0; i < p.positions.size(); i += 3) p.positions[i] = -p.positions[i];
        for (std::size_t i = 0; i < p.normals.size(); i += 3) p.normals[i] = -p.normals[i];
        // The mirror alone would make each triangle face the other way; exchanging its last two
        // corners, (0, 1, 2) to (0, 2, 1), undoes that.
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3)
            std::swap(p.indices[t + 1], p.indices[t + 2]);
    }

    // Works in passes: copies and range checks, then parents, then a search for loops. The later
    // passes follow the indices without checking them, so the first has to finish for all nodes.
    std::string nodes() {
        const std::size_t count = in_.nodes.size();
        out_.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tg::Node& src = in_.nodes[i];
            ModelNode& node = out_.nodes[i];
            node.name = src.name;
            const std::string which = "node " + std::to_string(i) + " (\"" + src.name + "\")";
            if (src.mesh >= static_cast<int>(out_.meshes.size()))
                return which + " shows mesh " + std::to_string(src.mesh) + ", the file has " +
                       std::to_string(out_.meshes.size());
            node.mesh = src.mesh;
            auto local = localOf(src);
            if (!local) return which + " has a transform of the wrong length or that is no number";
            node.local = mirrored(*local);
            for (int c : src.children) {
                if (c < 0 || static_cast<std::size_t>(c) >= count)
                    return which + " has child " + std::to_string(c) + ", the file has " +
                           std::to_string(count) + " nodes";
                node.children.push_back(c);
            }
        }
        for (std::size_t i = 0; i < count; ++i)
            for (int c : out_.nodes[i].children) {
                ModelNode& child = out_.nodes[static_cast<std::size_t>(c)];
                // A parent of -1 means none yet, so a second claim on a node is caught whether it
                // comes from another node or from the same list twice. A node listed as its own
                // child is refused too.
                if (child.parent != -1 || static_cast<std::size_t>(c) == i)
                    return "node " + std::to_string(c) + " is a child twice over (the node tree is no tree)";
                child.parent = static_cast<int>(i);
            }
        // With one parent each, a loop is a walk upwards that never ends.
        for (std::size_t i = 0; i < count; ++i) {
            int at = static_cast<int>(i);
            for (std::size_t steps = 0; at >= 0; ++steps) {
                // A walk over distinct nodes ends within count steps. For two nodes that are each
                // other's parent, steps reaches 3, more than 2, and the loop is reported.
                if (steps > count) return "node " + std::to_string(i) + " is its own ancestor";
                at = out_.nodes[static_cast<std::size_t>(at)].parent;
            }
        }
        return {};
    }

    static std::optional<Matrix> localOf(const tg::Node& n) {
        Matrix m;
        auto finite = [](const std::vector<double>& v) {
            return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
        };
        if (!finite(n.matrix) || !finite(n.translation) || !finite(n.rotation) || !finite(n.scale)) return {};
        if (!n.matrix.empty()) {
            if (n.matrix.size() != 16) return {};
            // glTF lists a matrix column by column. The 16 values are copied straight across,
            // which is right only while Matrix::m is laid out the same way.
            for (int i = 0; i < 16; ++i)
                m.m[static_cast<std::size_t>(i)] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
            return m;
        }
        if ((!n.translation.empty() && n.translation.size() != 3) ||
            (!n.rotation.empty() && n.rotation.size() != 4) || (!n.scale.empty() && n.scale.size() != 3))
            return {};
        double q[4] = {0, 0, 0, 1};
        if (!n.rotation.empty()) {
            // The quaternion (x, y, z, w) is brought to length 1, since the formula below gives a
            // pure rotation only then: (0, 0, 2, 2) becomes about (0, 0, 0.707, 0.707), a quarter
            // turn about Z. One of almost no length has no usable direction and is refused.
            const double len = std::sqrt(n.rotation[0] * n.rotation[0] + n.rotation[1] * n.rotation[1] +
                                         n.rotation[2] * n.rotation[2] + n.rotation[3] * n.rotation[3]);
            if (len < 1e-12) return {};
            for (int i = 0; i < 4; ++i) q[i] = n.rotation[static_cast<std::size_t>(i)] / len;
        }
        const double x = q[0], y = q[1], z = q[2], w = q[3];
        const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
        const double s[3] = {n.scale.empty() ? 1.0 : n.scale[0], n.scale.empty() ? 1.0 : n.scale[1],
                             n.scale.empty() ? 1.0 : n.scale[2]};
        // Scaling whole columns applies the scale before the rotation; the translation in column 3
        // comes last. The bottom row isn't written, nor is column 3 without a translation, so a
        // new Matrix has to start as the identity.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) m.at(row, col) = static_cast<float>(r[row][col] * s[col]);
        for (int row = 0; row < 3 && !n.translation.empty(); ++row)
            m.at(row, 3) = static_cast<float>(n.translation[static_cast<std::size_t>(row)]);
        return m;
    }

    // Takes the top nodes from the default scene if its index is valid, else from the first scene,
    // else every node without a parent.
    std::string roots() {
        const int count = static_cast<int>(out_.nodes.size());
        const tg::Scene* scene = nullptr;
        if (in_.defaultScene >= 0 && static_cast<std::size_t>(in_.defaultScene) < in_.scenes.size())
            scene = &in_.scenes[static_cast<std::size_t>(in_.defaultScene)];
        else if (!in_.scenes.empty())
            scene = &in_.scenes.front();
        if (scene) {
            for (int n : scene->nodes) {
                if (n < 0 || n >= count)
                    return "the scene shows node " + std::to_string(n) + ", the file has " +
                           std::to_string(count);
                if (out_.nodes[static_cast<std::size_t>(n)].parent != -1)
                    return "the scene shows node " + std::to_string(n) + ", which is another node's child";
                out_.roots.push_back(n);
            }
        } else {
            for (int n = 0; n < count; ++n)
                if (out_.nodes[static_cast<std::size_t>(n)].parent == -1) out_.roots.push_back(n);
        }
        return {};
    }

    const tg::Model& in_;
    ModelData& out_;
};

}  // namespace

ModelLoad loadGlb(const unsigned char* bytes, std::size_t size, const std::string& name) {
    ModelLoad result;
    auto fail = [&](const std::string& why) {
        result.error = name + ": " + why;
        return result;
    };
    // The limit comes first, so no later step works on an oversized file, and it bounds the size
    // that is narrowed to unsigned for the parser.
    if (size > ModelLimits::kFileBytes)
        return fail(std::to_string(size) + " bytes; a model may have at most " +
                    std::to_string(ModelLimits::kFileBytes));
    if (auto fault = containerFault(bytes, size); !fault.empty()) return fail(fault);
    // containerFault has shown that the JSON starts at 20 and that all its bytes are present, so
    // its length can be used here without another check.
    if (auto fault = viewFault(bytes + 20, readU32(bytes + 12)); !fault.empty()) return fail(fault);
    tg::TinyGLTF parser;
    parser.SetImageLoader(decodeImage, nullptr);
    parser.SetFsCallbacks({noFileExists, samePath, refuseRead, refuseWrite, nullptr});
    tg::Model parsed;
    std::string err, warn;
    bool ok = false;
    try {
        ok = parser.LoadBinaryFromMemory(&parsed, &err, &warn, bytes, static_cast<unsigned>(size), "",
                                         tg::REQUIRE_VERSION);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // Joins several messages into one line: two lines "a" and "b" lose their last line break
        // above and become "a;b".
        std::replace(err.begin(), err.end(), '\n', ';');
        return fail(err.empty() ? "not a glTF model that can be read" : err);
    }
    auto model = std::make_shared<ModelData>();
    // The model is handed over only after the whole conversion, so a half-filled one is dropped
    // with its shared_ptr.
    if (auto fault = Converter(parsed, *model).run(); !fault.empty()) return fail(fault);
    result.model = std::move(model);
    return result;
}

ModelLoad loadGlbFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ModelLoad r;
        std::error_code ec;
        r.error = name + ": " + (std::filesystem::exists(file, ec) ? "cannot be read" : "no such model file");
        return r;
    }
    std::vector<unsigned char> bytes;
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        // gcount is what the last read really brought; at the end of the file it falls short and
        // the stream turns false. A file of 100000 bytes comes as 65536 and then 34464.
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        // Stops at most one chunk past the limit, so a huge file isn't held whole, and loadGlb
        // then refuses the bytes by their size.
        if (bytes.size() > ModelLimits::kFileBytes) break;
    }
    // Reaching the end of the file sets eof and fail but not bad, so an ordinary finish isn't
    // taken for a read error.
    if (in.bad()) {
        ModelLoad r;
        r.error = name + ": cannot be read";
        return r;
    }
    return loadGlb(bytes.data(), bytes.size(), name);
}

}  // namespace engine::models
