#pragma once

// A read-only JSON tree that remembers where each value stood in its file, so that an error in the scene
// data can name the line. Object members keep the order of the file; a key may appear only once.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::scenefile {

struct JsonMember;

class JsonValue {
  public:
    // HugeInteger: an integer beyond the range of long long, kept only to be refused with a clear error.
    enum class Kind { Null, Bool, Integer, HugeInteger, Float, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isNumber() const {
        return kind_ == Kind::Integer || kind_ == Kind::HugeInteger || kind_ == Kind::Float;
    }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool boolean() const { return boolean_; }
    long long integer() const { return integer_; }
    // Integers read as numbers too.
    double number() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : float_; }
    // The text of a string, and the digits of a huge integer.
    const std::string& text() const { return text_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<JsonMember>& members() const { return members_; }
    // The member with that key, or null (objects only; linear, meant for the few keys of a definition).
    const JsonValue* find(std::string_view key) const;

    // Byte offset in the file where the value stands.
    std::size_t offset() const { return offset_; }

    // "an object", "a text", ... for messages.
    std::string describeKind() const;

  private:
    friend class JsonTreeBuilder;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    long long integer_ = 0;
    double float_ = 0;
    std::size_t offset_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
};

struct JsonMember {
    std::string key;
    std::size_t keyOffset = 0;
    JsonValue value;
};

// One parsed file: its text (for line numbers), the name it is shown by, and its tree.
class JsonDocument {
  public:
    // Parses `text`. On failure the error names `displayName`, the line and column and the cause. The
    // document is refused beyond the size, value and depth ceilings of scene_file_limits.h.
    static std::variant<JsonDocument, std::string> parse(std::string text, std::string displayName);

    const JsonValue& root() const { return root_; }
    const std::string& displayName() const { return displayName_; }
    // "file: line N" for a value of this document.
    std::string where(std::size_t offset) const;
    std::string where(const JsonValue& value) const { return where(value.offset()); }

  private:
    std::string text_;
    std::string displayName_;
    JsonValue root_;
};

}  // namespace engine::scenefile
