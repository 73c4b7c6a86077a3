#pragma once

// A read-only JSON tree that remembers where each value stood in its file, so that an error in the scene
// data can name the line. Object members keep the order of the file; a key may appear only once.
//
// The tree is flat: a document keeps all values in two arrays and the texts as views into the file (or
// into the document's own store for texts with escapes). A scene of thousands of objects is read without
// an allocation per value; values live as long as their document.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::scenefile {

struct JsonMember;

class JsonValue {
  public:
    // HugeInteger: an integer beyond the range of long long, kept only to be refused with a clear error.
    enum class Kind : std::uint8_t { Null, Bool, Integer, HugeInteger, Float, String, Array, Object };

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
    long long integer() const { return kind_ == Kind::Integer ? integer_ : 0; }
    // Integers read as numbers too.
    double number() const {
        return kind_ == Kind::Integer       ? static_cast<double>(integer_)
               : kind_ == Kind::Float       ? float_
               : kind_ == Kind::HugeInteger ? hugeNumber()
                                            : 0.0;
    }
    // The text of a string, and the digits of a huge integer.
    std::string_view text() const {
        return kind_ == Kind::String || kind_ == Kind::HugeInteger ? std::string_view(text_, count_)
                                                                   : std::string_view();
    }
    std::span<const JsonValue> items() const {
        return kind_ == Kind::Array ? std::span<const JsonValue>(items_, count_)
                                    : std::span<const JsonValue>();
    }
    std::span<const JsonMember> members() const;
    // The member with that key, or null (objects only; linear, meant for the few keys of a definition).
    const JsonValue* find(std::string_view key) const;

    // Byte offset in the file where the value starts.
    std::size_t offset() const { return offset_; }

    // "an object", "a text", ... for messages.
    std::string describeKind() const;

  private:
    friend class JsonReader;

    // A huge integer keeps only its digits; read as a number on the rare occasion it is asked for.
    double hugeNumber() const;

    // 24 bytes a value: a scene of 50k objects holds about a million of them, and walking them is what
    // loading costs. Files are at most kMaxFileBytes long, so offsets and lengths fit 32 bits.
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::uint32_t offset_ = 0;
    std::uint32_t count_ = 0;  // entries of a list or object, or the length of a text
    union {
        long long integer_ = 0;
        double float_;
        const char* text_;
        std::uint32_t first_;  // where the entries start in the document's arrays, while it is being read
        const JsonValue* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
    std::uint32_t keyOffset = 0;
};

inline std::span<const JsonMember> JsonValue::members() const {
    return kind_ == Kind::Object ? std::span<const JsonMember>(members_, count_)
                                 : std::span<const JsonMember>();
}

// One parsed file: its text (for line numbers), the name it is shown by, and its tree.
class JsonDocument {
  public:
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Parses `text`. On failure the error names `displayName`, the line and column and the cause. The
    // document is refused beyond the size, value and depth ceilings of scene_file_limits.h.
    static std::variant<std::unique_ptr<const JsonDocument>, std::string> parse(std::string text,
                                                                                std::string displayName);

    const JsonValue& root() const { return root_; }
    const std::string& displayName() const { return displayName_; }
    // "file: line N" for a value of this document.
    std::string where(std::size_t offset) const;
    std::string where(const JsonValue& value) const { return where(value.offset()); }

  private:
    friend class JsonReader;
    JsonDocument() = default;

    std::string text_;
    std::string displayName_;
    std::deque<std::string> unescaped_;  // texts that held escapes, which the views point into
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
    JsonValue root_;
};

// "\"text\"", for messages.
inline std::string quoteText(std::string_view text) {
    std::string q = "\"";
    return q.append(text).append("\"");
}

}  // namespace engine::scenefile
