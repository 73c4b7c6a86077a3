#include "platform/scenario/tokenizer.h"

#include "platform/scenario/scenario_error.h"

namespace engine::scenario {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                token.text += c;
            }
            if (!closed) throw ScenarioError("unterminated quoted text");
            if (i < line.size() && !isBlank(line[i]))
                throw ScenarioError("a quoted text must be followed by a blank: " +
                                    std::string(line.substr(i)));
        } else {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"')
                    throw ScenarioError("a quote in the middle of a word: " + token.text +
                                        std::string(line.substr(i)));
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace engine::scenario
