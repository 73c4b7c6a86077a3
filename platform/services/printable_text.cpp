/*
 * Copies text byte by byte, turning control characters into visible escapes.
 */
#include "platform/services/printable_text.h"

#include <cstdio>

namespace engine {

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative where char is signed and
        // pass the test below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
            continue;
        }
        switch (c) {
            case '\0':
                shown += "\\0";
                break;
            case '\t':
                shown += "\\t";
                break;
            case '\n':
                shown += "\\n";
                break;
            case '\r':
                shown += "\\r";
                break;
            default: {
                // Room for four characters and the NUL: ESC, byte 0x1b, becomes \x1b.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", byte);
                shown += escape;
            }
        }
    }
    return shown;
}

}  // namespace engine
