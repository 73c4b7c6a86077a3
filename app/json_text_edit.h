#pragma once

// Small edits to the text of a JSON file that leave every other byte as it was: a designer's file keeps
// its layout, its key order and its comments-free formatting when a tool rewrites one value in it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One replacement: the bytes [begin, end) give way to `text`.
struct TextEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

// Where the JSON value that starts at `begin` ends (one past its last byte). `text` must hold a valid
// document (one the scene loader has read), so only strings and brackets need following.
std::size_t jsonValueEnd(std::string_view text, std::size_t begin);

// A JSON string literal for `text`, quotes included.
std::string jsonQuote(std::string_view text);

// A one-line JSON list of strings: ["a", "b"].
std::string jsonStringList(const std::vector<std::string>& items);

// Applies edits that do not overlap, in any order.
std::string applyEdits(std::string text, std::vector<TextEdit> edits);

}  // namespace app
