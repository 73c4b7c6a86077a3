#include "platform/scenefile/json_value.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/scenefile/scene_file_limits.h"

namespace engine::scenefile {

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.key == key) return &m.value;
    return nullptr;
}

std::string JsonValue::describeKind() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "true/false";
        case Kind::Integer:
        case Kind::HugeInteger:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a text";
        case Kind::Array:
            return "a list";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

namespace {

// Walks the text for the parser and leaves the position of the last byte read in `cursor`, so that each
// value can note where it stood. The parser reads at most one byte past a number, never past a line end
// of a string or a bracket, so the line of that position is the line of the value.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** cursor) : at_(at), cursor_(cursor) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *cursor_ = at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at_ == o.at_; }
    bool operator!=(const CountingIterator& o) const { return at_ != o.at_; }

  private:
    const char* at_;
    const char** cursor_;
};

}  // namespace

// Receives the parser's events and builds the tree. It refuses duplicate keys and enforces the depth and
// value ceilings while reading, before memory is spent on a hostile file.
class JsonTreeBuilder {
  public:
    using Json = nlohmann::json;

    JsonTreeBuilder(const char* begin, const char** cursor) : begin_(begin), cursor_(cursor) {}

    bool null() { return place(make(JsonValue::Kind::Null)); }
    bool boolean(bool v) {
        JsonValue value = make(JsonValue::Kind::Bool);
        value.boolean_ = v;
        return place(std::move(value));
    }
    bool number_integer(Json::number_integer_t v) {
        JsonValue value = make(JsonValue::Kind::Integer);
        value.integer_ = static_cast<long long>(v);
        return place(std::move(value));
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        if (v <= static_cast<Json::number_unsigned_t>(std::numeric_limits<long long>::max()))
            return number_integer(static_cast<Json::number_integer_t>(v));
        JsonValue value = make(JsonValue::Kind::HugeInteger);
        value.text_ = std::to_string(v);
        value.float_ = static_cast<double>(v);
        return place(std::move(value));
    }
    bool number_float(Json::number_float_t v, const Json::string_t& digits) {
        // Digits alone mean an integer too long for 64 bits: refused as out of range, not read as a number.
        const bool integral = digits.find_first_of(".eE") == std::string::npos;
        JsonValue value = make(integral ? JsonValue::Kind::HugeInteger : JsonValue::Kind::Float);
        value.float_ = static_cast<double>(v);
        value.text_ = digits;
        return place(std::move(value));
    }
    bool string(Json::string_t& v) {
        JsonValue value = make(JsonValue::Kind::String);
        value.text_ = std::move(v);
        return place(std::move(value));
    }
    bool binary(Json::binary_t&) { return refuse("binary values are not JSON text"); }

    bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
    bool key(Json::string_t& k) {
        Frame& frame = stack_.back();
        auto& members = frame.value.members_;
        // Small objects are scanned; large ones keep a set, so a hostile file cannot make this quadratic.
        bool duplicate = false;
        if (members.size() < kScanLimit) {
            duplicate =
                std::any_of(members.begin(), members.end(), [&](const JsonMember& m) { return m.key == k; });
        } else {
            if (frame.keys.empty())
                for (const auto& m : members) frame.keys.insert(m.key);
            duplicate = !frame.keys.insert(k).second;
        }
        if (duplicate) return refuse("the key \"" + k + "\" appears twice in one object");
        members.push_back({std::move(k), position(), {}});
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (error_.empty()) error_ = syntaxMessage(ex.what());
        if (error_.empty()) refuse(withoutPrefix(ex.what()));  // a number too large: no position in it
        return false;
    }

    JsonValue takeRoot() { return std::move(root_); }
    // The first refusal, with its position ("line L: ..." or "line L, column C: ..."), or empty.
    const std::string& error() const { return error_; }

  private:
    struct Frame {
        JsonValue value;
        std::unordered_set<std::string> keys;
    };
    static constexpr std::size_t kScanLimit = 16;

    std::size_t position() const {
        const auto read = static_cast<std::size_t>(*cursor_ - begin_);
        return read == 0 ? 0 : read - 1;
    }

    JsonValue make(JsonValue::Kind kind) {
        JsonValue value;
        value.kind_ = kind;
        value.offset_ = position();
        return value;
    }

    bool counted() {
        if (++values_ > kMaxJsonValues)
            return refuse("more than " + std::to_string(kMaxJsonValues) + " values in one file");
        return true;
    }

    bool place(JsonValue value) {
        if (!counted()) return false;
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        JsonValue& parent = stack_.back().value;
        if (parent.kind_ == JsonValue::Kind::Array)
            parent.items_.push_back(std::move(value));
        else
            parent.members_.back().value = std::move(value);
        return true;
    }

    bool open(JsonValue::Kind kind) {
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth)
            return refuse("lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
                          " levels");
        stack_.push_back({make(kind), {}});
        return true;
    }

    bool close() {
        JsonValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return place(std::move(done));
    }

    bool refuse(const std::string& why) {
        if (error_.empty()) error_ = "line " + std::to_string(lineAt(position())) + ": " + why;
        return false;
    }

    std::size_t lineAt(std::size_t offset) const {
        return 1 + static_cast<std::size_t>(std::count(begin_, begin_ + offset, '\n'));
    }

    // The parser's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
    // error ..."; keep the position and the cause.
    static std::string syntaxMessage(const std::string& what) {
        const std::string marker = "parse error at ";
        auto at = what.find(marker);
        return at == std::string::npos ? std::string() : what.substr(at + marker.size());
    }
    // "[json.exception.out_of_range.406] number overflow ..." without the bracket.
    static std::string withoutPrefix(const std::string& what) {
        auto close = what.find("] ");
        return what.starts_with("[") && close != std::string::npos ? what.substr(close + 2) : what;
    }

    const char* begin_;
    const char** cursor_;
    std::vector<Frame> stack_;
    JsonValue root_;
    std::size_t values_ = 0;
    std::string error_;
};

std::variant<JsonDocument, std::string> JsonDocument::parse(std::string text, std::string displayName) {
    if (text.size() > kMaxFileBytes)
        return displayName + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    JsonDocument doc;
    doc.text_ = std::move(text);
    doc.displayName_ = std::move(displayName);
    const char* begin = doc.text_.data();
    const char* cursor = begin;
    JsonTreeBuilder builder(begin, &cursor);
    const bool ok = nlohmann::json::sax_parse(CountingIterator(begin, &cursor),
                                              CountingIterator(begin + doc.text_.size(), &cursor), &builder);
    if (!ok) {
        const std::string& why = builder.error().empty() ? std::string("not valid JSON") : builder.error();
        return doc.displayName_ + ": " + why;
    }
    doc.root_ = builder.takeRoot();
    return doc;
}

std::string JsonDocument::where(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto line =
        1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    return displayName_ + ": line " + std::to_string(line);
}

}  // namespace engine::scenefile
