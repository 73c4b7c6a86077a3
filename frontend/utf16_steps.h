#pragma once

// Splits UTF-8 text into the characters a typing effect appends one after another, with the number of
// UTF-16 code units each counts for (its pace is set per code unit).

#include <cstddef>
#include <string_view>
#include <vector>

namespace game {

struct TypedCharacter {
    std::size_t offset = 0;  // bytes into the text
    std::size_t length = 0;  // bytes of the character
    int codeUnits = 1;       // 2 beyond U+FFFF, else 1
};

// A byte that starts no valid UTF-8 sequence is a character of its own, one code unit long, so a
// damaged text is still typed out to its end, as it stands.
std::vector<TypedCharacter> splitForTyping(std::string_view text);

}  // namespace game
