/*
 * Finds where a value ends in raw JSON text, builds replacement literals, and splices them in by
 * byte offset. Nothing is parsed into a tree and written back, which is how the untouched bytes
 * stay identical.
 */
#include "app/json_text_edit.h"

#include <algorithm>
#include <cstdio>

namespace app {

// `begin` must be the value's first byte, not the space before it. In {"a": [1, "]"], "b": 2} the
// list starts at 6 and the result is 14; the bracket inside the string is skipped.
std::size_t jsonValueEnd(std::string_view text, std::size_t begin) {
    std::size_t i = begin;
    if (i >= text.size()) return text.size();
    const auto skipString = [&] {
        ++i;  // the opening quote
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        // An escape jumps two bytes and can overshoot a cut-off text, hence the cap.
        return std::min(i + 1, text.size());
    };
    if (text[i] == '"') return skipString();
    if (text[i] != '[' && text[i] != '{') {
        // A number or a literal runs to the next delimiter.
        while (i < text.size() && text.find_first_of(",]} \t\r\n", i) != i) ++i;
        return i;
    }
    int depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = skipString();
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
        ++i;
    }
    return text.size();
}

std::string jsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative and look like control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string jsonStringList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + jsonQuote(items[i]);
    return out + "]";
}

std::string applyEdits(std::string text, std::vector<TextEdit> edits) {
    // From the back, so the offsets of the edits still to come stay valid.
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.begin > b.begin; });
    // For "abcdef" with [1,2) to "XX" and [4,5) to "Y", the later edit gives "abcdYf", then the
    // earlier "aXXcdYf". Edits sharing a begin have no fixed order, so give each its own.
    for (const auto& e : edits) text.replace(e.begin, e.end - e.begin, e.text);
    return text;
}

}  // namespace app
