/*
 * Walks the line once with a single index: blanks are skipped, then characters gather into a word
 * until the next blank outside quotes. Quote marks are dropped from the text, and the counts kept
 * along the way decide whether the word is marked quoted.
 */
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
        int quotedParts = 0;
        bool bareParts = false;
        while (i < line.size() && !isBlank(line[i])) {
            if (line[i] != '"') {
                token.text += line[i++];
                bareParts = true;
                continue;
            }
            ++i;
            ++quotedParts;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes stay as they are: "a\b" keeps its backslash.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                token.text += c;
            }
            if (!closed) throw ScenarioError("unterminated quoted text");
        }
        // "a b" is quoted, but x"a b" and "a""b" are not. An empty "" still yields a token, with
        // empty text.
        token.quoted = quotedParts == 1 && !bareParts;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace engine::scenario
