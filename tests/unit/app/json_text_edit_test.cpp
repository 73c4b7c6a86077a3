// The text edits the path rebuild makes: a value's extent found through strings that hold brackets and
// escaped quotes, names quoted so that any text reads back as itself.

#include "app/json_text_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTextEdit, FindsWhereAValueEnds) {
    struct Case {
        std::string text;
        std::size_t begin;
        std::string value;
    };
    const Case cases[] = {
        {R"({"a": ["x]", "y\"]", {"z": [1, 2]}], "b": 1})", 6, R"(["x]", "y\"]", {"z": [1, 2]}])"},
        {R"({"a": {}, "b": 1})", 6, "{}"},
        {R"(["a\\", "b"])", 0, R"(["a\\", "b"])"},
        {R"({"a": "t}e\\\"xt", "b": 1})", 6, R"("t}e\\\"xt")"},
        {R"({"a": -12.5e3, "b": 1})", 6, "-12.5e3"},
        {R"([true])", 1, "true"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text.substr(c.begin, app::jsonValueEnd(c.text, c.begin) - c.begin), c.value) << c.text;
}

TEST(JsonTextEdit, QuotesNamesAndAppliesEditsFromTheBack) {
    EXPECT_EQ(app::jsonQuote("plain"), R"("plain")");
    EXPECT_EQ(app::jsonQuote("say \"hi\"\\\n\x01"), R"("say \"hi\"\\\n\u0001")");
    EXPECT_EQ(app::jsonStringList({}), "[]");
    EXPECT_EQ(app::jsonStringList({"/A", "/B"}), R"(["/A", "/B"])");
    EXPECT_EQ(app::applyEdits("0123456789", {{1, 3, "ab"}, {7, 7, "X"}, {4, 6, ""}}), "0ab36X789");
}

}  // namespace
