// The model loader on the tests' own model (tests/data/make_fixture_model.py writes it) and on broken
// copies of it: each fault a plain error that names the file, never a crash.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/models/glb_loader.h"
#include "platform/models/model_files.h"
#include "platform/models/model_shape.h"

namespace {

using engine::models::buildShape;
using engine::models::loadGlb;
using engine::models::ModelData;
using engine::models::ModelPart;
using engine::models::ShapeChoice;

// Joined from a build macro when the program starts; fixture() reads the model through it, and the
// ModelFiles test takes it as its folder.
const std::string kModels = std::string(TRUCKGAME_TEST_DATA) + "/scenes/assets/models";
constexpr const char* kName = "fixture_cart.glb";

using Bytes = std::vector<unsigned char>;

// Reads the file afresh on each call, so a test may damage its copy without touching another's. A
// file that cannot be opened gives an empty vector rather than an error, which is why callers
// check the result or its size. Binary mode keeps the bytes from being translated as text.
Bytes fixture() {
    std::ifstream in(kModels + "/" + kName, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Copies four bytes out because the offset need not be aligned for a direct read. The .glb format
// stores numbers low byte first, so this reads them rightly on a little-endian machine. The offset
// is not checked: at + 4 must lie within the bytes.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}
// Overwrites four bytes in place and does not grow the vector, so pack() makes room before calling
// it.
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    std::memcpy(&b[at], &v, 4);
}

// A .glb taken apart into its JSON text and binary chunk, and put together again, so a test can
// break the JSON the way a faulty exporter would.
struct Glb {
    // The JSON chunk as read, with whatever padding the file put at its end.
    std::string json;
    Bytes bin;

    // The file header takes 12 bytes, then the JSON chunk has its length at 12, its type at 16 and
    // its text from 20. With a JSON length of 1000, the binary chunk's length stands at 1020 and
    // its data starts at 1028. Both lengths are taken at their word, so this is for the good file,
    // not for a broken copy.
    static Glb split(const Bytes& b) {
        const std::uint32_t jsonLength = u32(b, 12);
        Glb g;
        g.json.assign(b.begin() + 20, b.begin() + 20 + jsonLength);
        const std::size_t binAt = 20 + jsonLength;
        g.bin.assign(b.begin() + static_cast<long>(binAt) + 8,
                     b.begin() + static_cast<long>(binAt) + 8 + u32(b, binAt));
        return g;
    }
    // Writes lengths that fit the edited text, so a fault put into the JSON reaches the loader
    // inside a sound container. The padding goes on a copy, leaving this object as it was: 1001
    // characters get three spaces to reach 1004. The binary chunk goes out as it was read.
    Bytes pack() const {
        std::string text = json;
        while (text.size() % 4) text += ' ';
        Bytes out(12);
        putU32(out, 0, 0x46546C67);
        putU32(out, 4, 2);
        // The stored size counts the data without the chunk's own 8 header bytes. The header's
        // place is kept as an index, since growing the vector may move its memory.
        auto chunk = [&](std::uint32_t type, const unsigned char* data, std::size_t size) {
            const std::size_t at = out.size();
            out.resize(at + 8);
            putU32(out, at, static_cast<std::uint32_t>(size));
            putU32(out, at + 4, type);
            out.insert(out.end(), data, data + size);
        };
        chunk(0x4E4F534A, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        chunk(0x004E4942, bin.data(), bin.size());
        // The total length includes the header and both chunks, so it can be filled in only now.
        // Text of 1004 bytes and a binary chunk of 500 give 12 + 8 + 1004 + 8 + 500 = 1532.
        putU32(out, 8, static_cast<std::uint32_t>(out.size()));
        return out;
    }
    // Replaces the one place `from` stands; the test fails if it is not there.
    Glb& replace(const std::string& from, const std::string& to) {
        // The search stops at the first match, so a short text such as "count":24, changes the
        // first accessor that has it.
        const auto at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // A failed EXPECT lets the function go on, and replacing at npos would throw, so the edit
        // is skipped when the text was not found.
        if (at != std::string::npos) json.replace(at, from.size(), to);
        return *this;
    }
};

// Returns null after a failed load, because ASSERT cannot be used in a function that returns a
// value. Each caller therefore asserts the pointer before using it.
std::shared_ptr<const ModelData> loadFixture() {
    const Bytes bytes = fixture();
    auto load = loadGlb(bytes.data(), bytes.size(), kName);
    EXPECT_TRUE(load.model) << load.error;
    return load.model;
}

TEST(GlbLoader, TheFixtureModelHasItsNamedNodesMaterialsAndTexture) {
    auto model = loadFixture();
    ASSERT_TRUE(model);
    for (const char* name :
         {"body", "sign_left", "light_head", "wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"})
        EXPECT_GE(model->findNode(name), 0) << name;
    // An ASSERT, since the next lines index the first image.
    ASSERT_EQ(model->images.size(), 1u);
    EXPECT_EQ(model->images[0].width, 8);
    EXPECT_EQ(model->images[0].rgba.size(), 8u * 8u * 4u);
    // Only the paint material takes the object's colour, and the lamp glows.
    for (const auto& m : model->materials) {
        // Comparing the two truths checks both directions: the named material must have the
        // property and the others must lack it.
        EXPECT_EQ(m.paint, m.name == "paint_body") << m.name;
        EXPECT_EQ(m.emission > 0.9f, m.name == "lamp") << m.name;
        EXPECT_EQ(m.image >= 0, m.name == "sign") << m.name;
    }
}

// glTF's +X is the model's left; the game's +X is its right. The front (+Z) stays the front.
TEST(GlbLoader, TheModelsLeftStaysItsLeftAndItsFrontFacesForward) {
    auto model = loadFixture();
    ASSERT_TRUE(model);
    // Column 3 of the global matrix holds the node's position, with its parents' moves included.
    // The node index is not checked here, so use names the model is known to have.
    auto place = [&](const char* node) {
        const auto m = model->globalOf(model->findNode(node));
        return std::array<float, 3>{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    };
    // The file has this wheel at +1.15. Mirroring x alone gives -1.15 and keeps z at 1.0, while a
    // half turn about the vertical would also send the front wheels to z = -1.0.
    EXPECT_FLOAT_EQ(place("wheel_fl")[0], -1.15f);  // front left: left of the game's forward
    EXPECT_FLOAT_EQ(place("wheel_fl")[2], 1.0f);
    EXPECT_FLOAT_EQ(place("wheel_rr")[0], 1.15f);
    EXPECT_FLOAT_EQ(place("wheel_rr")[2], -1.0f);
    EXPECT_LT(place("sign_left")[0], -1.0f);
    EXPECT_GT(place("light_head")[2], 1.5f);
}

// A shape is split into parts by texture, so its vertices have to be summed over them.
std::size_t vertexCount(const engine::models::ModelShape& shape) {
    std::size_t n = 0;
    for (const ModelPart& p : shape.parts) n += p.vertexCount();
    return n;
}

TEST(ModelShape, HiddenNodesLeaveTheWholeAndABoundNodeStandsAtItsOwnOrigin) {
    auto model = loadFixture();
    ASSERT_TRUE(model);
    std::string error;
    auto whole = buildShape(*model, {}, error);
    // An empty node name takes the model as a whole, here without its wheels.
    auto body = buildShape(*model, {"", {"wheel_*"}}, error);
    // The hide pattern also matches the bound wheel itself, which must still be built: an empty
    // wheel would break the count below.
    auto wheel = buildShape(*model, {"wheel_fl", {"wheel_*"}}, error);
    ASSERT_TRUE(whole && body && wheel) << error;
    // One part per texture: the sign's, and one for every untextured material.
    EXPECT_EQ(whole->parts.size(), 2u);
    // The four wheels have equal vertex counts, so hiding one too few or one too many upsets the
    // sum.
    EXPECT_EQ(vertexCount(*whole), vertexCount(*body) + 4 * vertexCount(*wheel));
    // The wheel about its own centre (the object's origin), its white mark on top of the rim.
    EXPECT_NEAR(wheel->center[0], 0.0f, 1e-4f);
    // A wheel left at its place in the model would have its centre near x = -1.15 and z = 1.0.
    EXPECT_NEAR(wheel->center[2], 0.0f, 1e-4f);
    EXPECT_LT(wheel->radius, 0.7f);
    bool markOnTop = false;
    for (const ModelPart& p : wheel->parts)
        for (std::size_t v = 0; v < p.vertexCount(); ++v) {
            // Vertices lie one after another in a flat array: height is float 1, a colour channel
            // float 8 and the paint flag float 11. A change of the vertex layout must be followed
            // here and in the count below.
            const float* f = &p.vertices[v * ModelPart::kFloatsPerVertex];
            if (f[8] > 0.9f && f[1] > 0.3f) markOnTop = true;  // white colour, high up
        }
    EXPECT_TRUE(markOnTop);
    // The paint flag travels with each vertex: the body's 24 take the object's colour, the sign's
    // and the lamp's do not.
    int painted = 0;
    for (const ModelPart& p : body->parts)
        for (std::size_t v = 0; v < p.vertexCount(); ++v)
            if (p.vertices[v * ModelPart::kFloatsPerVertex + 11] == 1.0f) ++painted;
    EXPECT_EQ(painted, 24);
}

TEST(ModelShape, ANameTheModelLacksIsAClearError) {
    auto model = loadFixture();
    ASSERT_TRUE(model);
    // The expected text is searched for within the message, so the list of nodes may go on after
    // the part quoted. The last case shows that a name without a star must match whole: "wheel"
    // does not stand for "wheel_fl".
    const struct {
        ShapeChoice choice;
        const char* says;
    } cases[] = {
        {{"wheel_fx", {}},
         "the model has no node \"wheel_fx\" (its nodes: body, sign_left, light_head, wheel_fl"},
        {{"", {"door_*"}}, "hideNodes: the model has no node \"door_*\""},
        {{"", {"wheel"}}, "hideNodes: the model has no node \"wheel\""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left from the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(buildShape(*model, c.choice, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A table of broken models, each made from the good one the way files really break.
TEST(GlbLoader, BrokenFilesAreRefusedWithTheFileAndTheFault) {
    const Bytes good = fixture();
    // Guards the unchecked offsets used below, in Glb::split and in the cases that cut or patch
    // the bytes.
    ASSERT_GT(good.size(), 1000u);
    const Glb parts = Glb::split(good);
    // Each edit works on its own copy of the parts, so the cases do not build on one another.
    auto edited = [&](const std::function<void(Glb&)>& edit) {
        Glb g = parts;
        edit(g);
        return g.pack();
    };
    Bytes corruptImage = good;
    {
        const unsigned char signature[] = {0x89, 'P', 'N', 'G'};
        auto at =
            std::search(corruptImage.begin(), corruptImage.end(), std::begin(signature), std::end(signature));
        ASSERT_NE(at, corruptImage.end());
        // The first 16 bytes stay, so the data still begins as a PNG, and no length in the .glb
        // changes. The fault is left for the image decoder to find.
        std::fill(at + 16, at + 40, 0xEE);  // the header's sizes and the start of the pixels
    }
    const struct {
        const char* what;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "too short for a .glb header (0 bytes"},
        {"cut to its header", Bytes(good.begin(), good.begin() + 10), "too short for a .glb header"},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "cut short: its header says"},
        {"wrong magic",
         [&] {
             Bytes b = good;
             b[0] = 'x';
             return b;
         }(),
         "wrong magic: not a glTF binary"},
        {"version 1",
         [&] {
             Bytes b = good;
             putU32(b, 4, 1);
             return b;
         }(),
         "glTF version 1; only version 2"},
        {"JSON chunk too long",
         [&] {
             Bytes b = good;
             // The header's total length stays true, so the loader gets past that check and meets
             // the JSON chunk's overlong claim.
             putU32(b, 12, u32(b, 12) + 100000);
             return b;
         }(),
         "cut short: the JSON chunk says"},
        {"binary chunk too long",
         [&] {
             Bytes b = good;
             // The binary chunk's length field comes right after the JSON text. As this chunk is
             // the last, 64 bytes more run past the end of the file.
             const std::size_t at = 20 + u32(b, 12);
             putU32(b, at, u32(b, at) + 64);
             return b;
         }(),
         "cut short: the binary chunk says"},
        {"JSON nested without end", edited([](Glb& g) {
             // The brackets balance, so depth is the fault here. A parser that recursed without a
             // limit could run out of stack on 100000 levels.
             g.replace("\"asset\":{", "\"extras\":" + std::string(100000, '[') + "1" +
                                          std::string(100000, ']') + ",\"asset\":{");
         }),
         "its JSON nests deeper than 64 levels"},
        {"JSON that does not parse",
         edited([](Glb& g) { g.json = "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [{]"; }),
         "fixture_cart.glb: "},
        {"image not embedded", edited([](Glb& g) {
             g.replace("{\"bufferView\":0,\"mimeType\":\"image/png\"}", "{\"uri\":\"crate.png\"}");
         }),
         "a texture that is missing: image 0 (\"crate.png\") is not embedded"},
        {"texture not in the file", edited([](Glb& g) {
             g.replace("\"baseColorTexture\":{\"index\":0}", "\"baseColorTexture\":{\"index\":5}");
         }),
         "a texture that is missing: material 1 uses texture 5"},
        {"image not in the file", edited([](Glb& g) { g.replace("\"source\":0", "\"source\":3"); }),
         "a texture that is missing: texture 0 shows image 3"},
        {"image that cannot be decoded", corruptImage, "image 0 cannot be decoded"},
        // The image's view runs past the binary chunk: refused before any decoder reads it.
        {"image view past its buffer", edited([](Glb& g) {
             g.replace("{\"buffer\":0,\"byteOffset\":0,\"byteLength\":87}",
                       "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":9000000}");
         }),
         "buffer view 0 reaches past its buffer (0 + 9000000 bytes of"},
        {"external buffer", edited([](Glb& g) {
             g.replace("\"buffers\":[{\"byteLength\":", "\"buffers\":[{\"uri\":\"cart.bin\",\"byteLength\":");
         }),
         "cart.bin"},
        {"accessor past its view", edited([](Glb& g) { g.replace("\"count\":24,", "\"count\":2400,"); }),
         "reaches past its buffer view"},
        {"lines, not triangles",
         edited([](Glb& g) { g.replace("\"material\":0}", "\"material\":0,\"mode\":1}"); }),
         "only triangles are read"},
        {"node its own child", edited([](Glb& g) {
             // The body is node 0, so this makes it its own child.
             g.replace("{\"name\":\"body\",\"mesh\":0", "{\"name\":\"body\",\"children\":[0],\"mesh\":0");
         }),
         "the node tree is no tree"},
        {"node in a loop", edited([](Glb& g) {
             // Nodes 0 and 1 become each other's child, a loop that a check for direct
             // self-reference would miss.
             g.replace("{\"name\":\"body\",\"mesh\":0", "{\"name\":\"body\",\"children\":[1],\"mesh\":0");
             g.replace("{\"name\":\"sign_left\",\"mesh\":1",
                       "{\"name\":\"sign_left\",\"children\":[0],\"mesh\":1");
         }),
         "node"},
        {"rotation of the wrong length",
         edited([](Glb& g) { g.replace("\"translation\":[0,0.9,0]", "\"rotation\":[0,1]"); }),
         "node 0 (\"body\")"},
    };
    for (const auto& c : cases) {
        const auto load = loadGlb(c.bytes.data(), c.bytes.size(), kName);
        EXPECT_FALSE(load.model) << c.what;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file's name.
        EXPECT_EQ(load.error.rfind(std::string(kName) + ": ", 0), 0u) << c.what << ": " << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << c.what << ": " << load.error;
    }
    // And the good file, packed again unchanged, still loads: the table's edits are what break it.
    const Bytes repacked = parts.pack();
    EXPECT_TRUE(loadGlb(repacked.data(), repacked.size(), kName).model);
}

TEST(ModelFiles, NamesOutsideTheModelsFolderOrMissingFilesAreRefused) {
    engine::models::ModelFiles files(kModels);
    // The good name comes first, to show that the folder is right and the refusals below are due
    // to the names.
    EXPECT_TRUE(files.find(kName).model);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"missing.glb", "assets/models/missing.glb: no such model file"},
        {"../models/fixture_cart.glb", "without \"..\""},
        {"/etc/passwd", "without \"..\""},
        {"fixture_cart.gltf", "ending in .glb"},
        {"", "assets/models/: "},
    };
    for (const auto& c : cases) {
        const auto& load = files.find(c.name);
        EXPECT_FALSE(load.model) << c.name;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    }
    // With a trailing slash the path's last element is empty, and a plain parent step would stay
    // in "scenes". Both spellings must lead to the same folder.
    EXPECT_EQ(engine::models::modelsFolderOf("/data/scenes/"), std::filesystem::path("/data/assets/models"));
    EXPECT_EQ(engine::models::modelsFolderOf("/data/scenes"), std::filesystem::path("/data/assets/models"));
}

}  // namespace
