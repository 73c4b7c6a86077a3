#pragma once

// Splits one scenario line into words. A word is a run of non-blank characters, or a "quoted text" in
// which \" and \\ stand for a quote and a backslash. Quoting also lets a REF name an object whose name
// has blanks or looks like something else ("Main Camera", "tag:odd").

#include <string>
#include <string_view>
#include <vector>

namespace engine::scenario {

struct Token {
    std::string text;
    bool quoted = false;
};

// Throws ScenarioError for an unterminated quote or a quote glued to other characters.
std::vector<Token> tokenize(std::string_view line);

}  // namespace engine::scenario
