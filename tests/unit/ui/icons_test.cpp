// The game's own icons: each one fits its square, and every drawn image of the driving HUD and the
// on-screen controls has one, so none of them falls back to a plate with its sprite's name.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/ui/icons.h"

namespace engine::ui {
namespace {

TEST(Icons, EveryShapeLiesInTheIconsSquare) {
    for (std::string_view name : iconNames()) {
        const Icon* icon = iconFor(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_FALSE(icon->shapes.empty()) << name;
        for (const IconShape& s : icon->shapes) {
            double x0 = s.a, x1 = s.a, y0 = s.b, y1 = s.b;
            switch (s.kind) {
                case IconShape::Kind::Disc:
                case IconShape::Kind::Ring:
                case IconShape::Kind::Arc:
                    x0 -= s.c, x1 += s.c, y0 -= s.c, y1 += s.c;
                    EXPECT_GT(s.c, 0) << name;
                    break;
                case IconShape::Kind::Triangle:
                    x0 = std::min({s.a, s.c, s.e}), x1 = std::max({s.a, s.c, s.e});
                    y0 = std::min({s.b, s.d, s.f}), y1 = std::max({s.b, s.d, s.f});
                    break;
                case IconShape::Kind::Box:
                case IconShape::Kind::Line:
                    x0 = std::min(s.a, s.c), x1 = std::max(s.a, s.c);
                    y0 = std::min(s.b, s.d), y1 = std::max(s.b, s.d);
                    break;
            }
            EXPECT_GE(x0, -1.0) << name;
            EXPECT_LE(x1, 1.0) << name;
            EXPECT_GE(y0, -1.0) << name;
            EXPECT_LE(y1, 1.0) << name;
        }
    }
    EXPECT_EQ(iconFor("SkipButton"), nullptr);  // a button that says what it does keeps its words
}

void collectSprites(const nlohmann::json& node, std::set<std::string>& sprites) {
    if (node.is_object()) {
        if (auto image = node.find("Image");
            image != node.end() && image->is_object() && image->contains("sprite"))
            sprites.insert((*image)["sprite"].get<std::string>());
        for (const auto& [key, value] : node.items()) collectSprites(value, sprites);
    } else if (node.is_array()) {
        for (const auto& value : node) collectSprites(value, sprites);
    }
}

TEST(Icons, TheDrivingControlsAndReadoutsAreAllDrawnAsIcons) {
    for (const char* file : {"DriveControls.json", "DriveHud.json", "SoundSwitch.json"}) {
        std::ifstream in(std::string(TRUCKGAME_TEST_DATA) + "/../../scenes/templates/" + file);
        ASSERT_TRUE(in) << file;
        std::set<std::string> sprites;
        collectSprites(nlohmann::json::parse(in), sprites);
        EXPECT_FALSE(sprites.empty()) << file;
        for (const auto& sprite : sprites) EXPECT_NE(iconFor(sprite), nullptr) << file << ": " << sprite;
    }
    // What the scripts switch to at run time.
    for (const char* sprite : {"ReverseButtonOn", "EngineOn", "EngineOff", "PauseButton", "HornButton"})
        EXPECT_NE(iconFor(sprite), nullptr) << sprite;
}

}  // namespace
}  // namespace engine::ui
