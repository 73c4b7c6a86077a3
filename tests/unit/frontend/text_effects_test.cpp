// The typed text: one step per UTF-16 code unit of the label's authored text, 0.08 s of game time each.

#include <gtest/gtest.h>

#include "frontend/TextEffects.h"
#include "frontend/utf16_steps.h"
#include "platform/core/engine.h"
#include "platform/services/debug_log.h"
#include "support/code_scene_library.h"

namespace {

TEST(TypingSteps, CharactersKeepTheirBytesAndCountTheirCodeUnits) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> lengths;
        std::vector<int> units;
    } cases[] = {
        {"plain", "abc", {1, 1, 1}, {1, 1, 1}},
        {"empty", "", {}, {}},
        {"two-byte", "\xC3\xA9t\xC3\xA9", {2, 1, 2}, {1, 1, 1}},
        {"three-byte", "\xE2\x82\xAC!", {3, 1}, {1, 1}},
        {"beyond U+FFFF: one character, two units",
         "a\xF0\x9F\x9A\x9A"
         "b",
         {1, 4, 1},
         {1, 2, 1}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {1, 1, 1},
         {1, 1, 1}},
        {"a cut sequence at the end", "a\xE2\x82", {1, 1, 1}, {1, 1, 1}},
        {"an overlong form", "\xC0\xAF", {1, 1}, {1, 1}},
        {"an encoded surrogate", "\xED\xA0\x80", {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto steps = game::splitForTyping(c.text);
        std::vector<std::size_t> lengths;
        std::vector<int> units;
        std::size_t next = 0;
        for (auto& s : steps) {
            EXPECT_EQ(s.offset, next);
            next += s.length;
            lengths.push_back(s.length);
            units.push_back(s.codeUnits);
        }
        EXPECT_EQ(next, c.text.size());
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(units, c.units);
    }
}

class TypedLabel : public ::testing::Test {
  protected:
    void make(const std::string& story) {
        library.add("S", [story](engine::Scene& s) {
            engine::GameObject& label = s.createRoot("Label");
            label.addComponent<engine::Text>().text = story;
            label.addComponent<game::TextEffects>();
        });
        ASSERT_FALSE(engine.loadSceneNow(0));
        start_ = engine.time().time;
    }
    std::string text() {
        return engine.activeScene()->findPath("/Label")->getComponent<engine::Text>()->text;
    }
    // Runs frames until `seconds` of game time have passed since the label was shown.
    void runTo(double seconds) {
        while (engine.time().time - start_ < seconds - 1e-9) engine.runFrame();
    }
    void reshow() {
        auto& label = *engine.activeScene()->findPath("/Label");
        label.SetActive(false);
        label.SetActive(true);
        start_ = engine.time().time;
    }

    testing_support::CodeSceneLibrary library;
    engine::MemoryStore store;
    engine::Engine engine{store, library};
    double start_ = 0;
};

TEST_F(TypedLabel, ThreeCharactersTakeThreeStepsAndOneMoreWait) {
    make("abc");
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(engine.log().count("textssssss"), 1);
    // Frames of 1/60 s: the first wait ends on frame 5, the next 0.08 s after that, on frame 10.
    runTo(0.06);
    EXPECT_EQ(text(), "a");
    runTo(0.08);
    EXPECT_EQ(text(), "ab");
    runTo(0.15);
    EXPECT_EQ(text(), "ab");
    runTo(0.16);
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(engine.sequences().waiting(), 1u);  // the wait after the last character
    runTo(0.26);
    EXPECT_EQ(engine.sequences().waiting(), 0u);
    EXPECT_EQ(text(), "abc");
}

TEST_F(TypedLabel, ShowingItAgainStartsOverFromAnEmptyLabel) {
    make("abcdef");
    runTo(0.17);
    EXPECT_EQ(text(), "abc");
    reshow();
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(engine.log().count("textssssss"), 2);
    EXPECT_EQ(engine.sequences().waiting(), 1u);  // the first showing's sequence ended with it
    runTo(0.5);
    EXPECT_EQ(text(), "abcdef");
}

// A character beyond U+FFFF is two steps of the pace but never shows as half of itself.
TEST_F(TypedLabel, ACharacterBeyondTheBasicPlaneAppearsWholeAndTakesTwoSteps) {
    make(
        "\xF0\x9F\x9A\x9A"
        "z");
    EXPECT_EQ(text(), "\xF0\x9F\x9A\x9A");
    runTo(0.09);
    EXPECT_EQ(text(), "\xF0\x9F\x9A\x9A");
    runTo(0.17);
    EXPECT_EQ(text(),
              "\xF0\x9F\x9A\x9A"
              "z");
}

TEST_F(TypedLabel, AnEmptyStoryEndsAtOnce) {
    make("");
    EXPECT_EQ(text(), "");
    EXPECT_EQ(engine.sequences().waiting(), 0u);
    EXPECT_EQ(engine.log().count("textssssss"), 1);
}

// Game time: at the pause's time scale the typing slows 500-fold.
TEST_F(TypedLabel, TypingKeepsGameTime) {
    make("ab");
    engine.setTimeScale(0.002);
    for (int i = 0; i < 60; ++i) engine.runFrame();  // one real second: 0.002 s of game time
    EXPECT_EQ(text(), "a");
    engine.setTimeScale(1);
    runTo(0.1);
    EXPECT_EQ(text(), "ab");
}

}  // namespace
