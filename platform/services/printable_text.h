#pragma once

// Text from files and scripts shown back to a person: a message that quotes it must stay one readable
// line, whatever bytes it holds.

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character written as an escape: NUL as \0, tab, newline and carriage return
// as \t, \n, \r, any other (ESC, DEL, ...) as \xNN. A raw ESC could rewrite the terminal and a NUL cut the
// message short wherever it is passed on as a C string. Other bytes, backslashes and UTF-8 included,
// stay as they are, so a message without control characters reads exactly as before and escaping twice
// changes nothing.
std::string printable(std::string_view text);

}  // namespace engine
