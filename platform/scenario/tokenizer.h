#pragma once

// Splits one scenario line into words. A word is a run of non-blank characters in which "quoted parts"
// may hold blanks; inside quotes \" and \\ stand for a quote and a backslash. A word that is one quoted
// text as a whole is marked quoted: a text argument, or a REF taken literally ("Main Camera",
// "tag:odd"). A quote covering part of a word only protects its blanks ("/Main Camera"#ChaseCamera.distance).

#include <string>
#include <string_view>
#include <vector>

namespace engine::scenario {

struct Token {
    std::string text;
    bool quoted = false;  // the whole word was one "quoted text"
};

// Throws ScenarioError for an unterminated quote.
std::vector<Token> tokenize(std::string_view line);

}  // namespace engine::scenario
