/*
 * Parses JSON text into a tree of small values and finds members by key and source lines by
 * offset. JsonDocument::parse stores the text, then JsonReader descends through it once, each step
 * leaving at_ just past what it took and a failure passing up as false. Finished containers move
 * their children into the document's flat arrays, and link() sets the child pointers at the end,
 * when those arrays have stopped growing. Texts and huge integers point into memory the document
 * owns, so a value must not outlive its document.
 */
#include "platform/scenefile/json_value.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "platform/core/number_chars.h"
#include "platform/scenefile/scene_file_limits.h"

namespace engine::scenefile {

// Returns null when no member has the key. The sizes are compared first, so once key.empty() is
// false m.key has a first letter too.
const JsonValue* JsonValue::find(std::string_view key) const {
    // Length and first letter first: most keys of a definition differ there, and a call to memcmp per
    // member was a good part of building a large scene.
    for (const auto& m : members())
        if (m.key.size() == key.size() && (key.empty() || m.key[0] == key[0]) && m.key == key)
            return &m.value;
    return nullptr;
}

namespace {

// Too small reads as zero, too large as infinity (which the reader refuses).
double readDouble(const char* start, const char* end) {
    double d = 0;
    auto [at, ec] = doubleFromChars(start, end, d);
    // strtod needs a terminated string, hence the copy of the digits. It turns 1e-400 into zero
    // and 1e400 into infinity.
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves `d` as it was: tell the two apart the slow way.
        d = std::strtod(std::string(start, end).c_str(), nullptr);
    }
    return d;
}

}  // namespace

static_assert(sizeof(JsonValue) == 24, "a value of a parsed document stays small");

// Meant for a HugeInteger, whose digits readNumber left in text_ and count_. They converted to a
// finite double there, so they do so here as well.
double JsonValue::hugeNumber() const {
    return readDouble(text_, text_ + count_);
}

std::string JsonValue::describeKind() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "true/false";
        // Both integer kinds share one wording, so a number beyond 64 bits is still called an
        // integer.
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

// A strict JSON reader (RFC 8259: no comments, no trailing commas, UTF-8 text) that builds the tree in
// one pass, notes where each value starts, refuses duplicate keys, and stops at the depth and value
// ceilings before a hostile file can spend memory or stack.
class JsonReader {
  public:
    // The pointers are taken from the document's text here, so the text must be in place before
    // the reader is made and must not change while it runs.
    explicit JsonReader(JsonDocument& doc)
        : doc_(doc), begin_(doc.text_.data()), at_(begin_), end_(begin_ + doc.text_.size()) {}

    bool readDocument() {
        // A byte-order mark, as some editors write one.
        if (end_ - at_ >= 3 && at_[0] == '\xEF' && at_[1] == '\xBB' && at_[2] == '\xBF') at_ += 3;
        skipSpace();
        if (!readValue(doc_.root_, 0)) return false;
        skipSpace();
        if (at_ != end_) return syntax(at_, "unexpected " + found(at_) + " after the end of the document");
        // This must come last: until the root is complete, the document's arrays can still grow
        // and move.
        link();
        return true;
    }

    // "line L, column C: why" for the first fault.
    const std::string& error() const { return error_; }

  private:
    // The first 16 keys of an object are checked by scanning; the 17th switches to the set.
    static constexpr std::size_t kScanLimit = 16;

    bool readValue(JsonValue& out, int depth) {
        // Containers count as values and keys do not. The count is raised before the test, so
        // exactly kMaxJsonValues values are accepted.
        if (++values_ > kMaxJsonValues)
            return refuse(at_, "more than " + std::to_string(kMaxJsonValues) + " values in one file");
        // Offsets, indices and counts are kept in 32 bits, which relies on kMaxFileBytes staying
        // below 4 GiB.
        out.offset_ = static_cast<std::uint32_t>(at_ - begin_);
        if (at_ == end_) return syntax(at_, "expected a value, found the end of the file");
        switch (*at_) {
            case '{':
                return readObject(out, depth + 1);
            case '[':
                return readArray(out, depth + 1);
            case '"':
                out.kind_ = JsonValue::Kind::String;
                return readText(out);
            case 't':
                out.kind_ = JsonValue::Kind::Bool;
                out.boolean_ = true;
                return readWord("true");
            case 'f':
                out.kind_ = JsonValue::Kind::Bool;
                return readWord("false");
            case 'n':
                out.kind_ = JsonValue::Kind::Null;
                return readWord("null");
            default:
                if (*at_ == '-' || (*at_ >= '0' && *at_ <= '9')) return readNumber(out);
                return syntax(at_, "expected a value, found " + found(at_));
        }
    }

    // Called with at_ on the opening bracket. The depth is checked before any child is read, which
    // bounds the recursion of readValue; an outermost container has depth 1.
    bool enter(int depth) {
        if (depth > kMaxJsonDepth)
            return refuse(
                at_, "lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        ++at_;
        skipSpace();
        return true;
    }

    // Members and entries are gathered on a stack while their container is read, then moved in one block
    // to the document's arrays, so that each container's children lie side by side.
    bool readObject(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::Object;
        if (!enter(depth)) return false;
        // An empty object leaves the stack and the arrays as they are. The comma operator steps
        // over the brace and then yields true.
        if (at_ != end_ && *at_ == '}') return ++at_, true;
        // Nested objects share memberStack_, so `mark` notes where this one's members begin. An
        // inner object cuts the stack back to its own mark before it returns, which leaves
        // everything from `mark` upwards to this object.
        const std::size_t mark = memberStack_.size();
        std::unordered_set<std::string_view> keys;  // filled only for large objects
        while (true) {
            if (at_ == end_ || *at_ != '"')
                return syntax(at_, "expected a key in quotes, found " + found(at_));
            // Kept so that a duplicate is reported at the key's opening quote and not behind the
            // key.
            const char* keyAt = at_;
            // The member is built in a local and pushed when complete: reading its value may grow
            // memberStack_, which would invalidate a reference into it.
            JsonMember member;
            member.keyOffset = static_cast<std::uint32_t>(at_ - begin_);
            if (!readString(member.key)) return false;
            if (duplicate(memberStack_, mark, keys, member.key))
                return refuse(keyAt,
                              "the key \"" + std::string(member.key) + "\" appears twice in one object");
            skipSpace();
            if (at_ == end_ || *at_ != ':')
                return syntax(at_, "expected ':' after a key, found " + found(at_));
            ++at_;
            skipSpace();
            if (!readValue(member.value, depth)) return false;
            memberStack_.push_back(member);
            skipSpace();
            // After a comma the loop demands another key, so {"a":1,} is refused at the brace.
            if (at_ != end_ && *at_ == ',') {
                ++at_;
                skipSpace();
                continue;
            }
            if (at_ != end_ && *at_ == '}') {
                ++at_;
                // Inner objects close first and so take the earlier places: in {"a":{"b":1,"c":2}}
                // the inner object gets first_ 0 and count_ 2, then the outer one gets first_ 2
                // and count_ 1.
                out.first_ = static_cast<std::uint32_t>(doc_.members_.size());
                out.count_ = static_cast<std::uint32_t>(memberStack_.size() - mark);
                doc_.members_.insert(doc_.members_.end(),
                                     memberStack_.begin() + static_cast<std::ptrdiff_t>(mark),
                                     memberStack_.end());
                // Gives the stack back to the enclosing object, whose own members now lie on top
                // again.
                memberStack_.resize(mark);
                return true;
            }
            return syntax(at_, "expected ',' or '}' in an object, found " + found(at_));
        }
    }

    // Small objects are scanned; large ones keep a set of their keys, so that a hostile file cannot make
    // this quadratic. The keys are views into the file or the document's store, which do not move.
    static bool duplicate(const std::vector<JsonMember>& stack, std::size_t mark,
                          std::unordered_set<std::string_view>& keys, std::string_view key) {
        const std::size_t count = stack.size() - mark;
        if (count < kScanLimit) {
            for (std::size_t i = mark; i < stack.size(); ++i)
                if (stack[i].key == key) return true;
            return false;
        }
        // The set is empty the first time an object reaches the limit and takes in the keys
        // gathered so far. Later keys enter through the insert below, which keeps the set in step
        // with the stack.
        if (keys.empty())
            for (std::size_t i = mark; i < stack.size(); ++i) keys.insert(stack[i].key);
        // insert reports false in `second` when the key was there already.
        return !keys.insert(key).second;
    }

    bool readArray(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::Array;
        if (!enter(depth)) return false;
        if (at_ != end_ && *at_ == ']') return ++at_, true;
        const std::size_t mark = itemStack_.size();
        while (true) {
            // A local for the same reason as the member in readObject: a nested list may grow
            // itemStack_.
            JsonValue item;
            if (!readValue(item, depth)) return false;
            itemStack_.push_back(item);
            skipSpace();
            // The next round expects a value, so [1,] is refused at the bracket.
            if (at_ != end_ && *at_ == ',') {
                ++at_;
                skipSpace();
                continue;
            }
            if (at_ != end_ && *at_ == ']') {
                ++at_;
                // For [[1,2],3] the inner list closes first with first_ 0 and count_ 2. The outer
                // one then gets first_ 2 and count_ 2, and items_ holds 1, 2, the inner list, 3.
                out.first_ = static_cast<std::uint32_t>(doc_.items_.size());
                out.count_ = static_cast<std::uint32_t>(itemStack_.size() - mark);
                doc_.items_.insert(doc_.items_.end(), itemStack_.begin() + static_cast<std::ptrdiff_t>(mark),
                                   itemStack_.end());
                itemStack_.resize(mark);
                return true;
            }
            return syntax(at_, "expected ',' or ']' in a list, found " + found(at_));
        }
    }

    // Once every value has its place, containers point at their children.
    void link() {
        // first_ is an index into the arrays, which stays right while they grow; a pointer taken
        // earlier would not. After this step the arrays must not change size.
        auto point = [this](JsonValue& v) {
            if (v.kind_ == JsonValue::Kind::Array) v.items_ = doc_.items_.data() + v.first_;
            if (v.kind_ == JsonValue::Kind::Object) v.members_ = doc_.members_.data() + v.first_;
        };
        point(doc_.root_);
        // Apart from the root, each value lies in one of the two arrays, so these loops reach
        // nested containers without recursion.
        for (auto& v : doc_.items_) point(v);
        for (auto& m : doc_.members_) point(m.value);
    }

    bool readWord(std::string_view word) {
        // The length is tested first so that the view cannot run past the end of the text.
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return syntax(at_, "expected a value, found " + found(at_));
        // What follows the word is left to the caller: in "nullx" the x is refused there as
        // unexpected.
        at_ += word.size();
        return true;
    }

    // The form is checked by hand because number parsers are laxer than JSON: from_chars would
    // take 012 as 12. at_ moves once the whole form has passed.
    bool readNumber(JsonValue& out) {
        const char* start = at_;
        const char* p = at_;
        if (p != end_ && *p == '-') ++p;
        if (p == end_ || *p < '0' || *p > '9') return syntax(p, "expected a digit, found " + found(p));
        // A leading zero stands alone, so 012 ends after the 0 and the caller refuses the 1.
        if (*p == '0')
            ++p;
        else
            while (p != end_ && *p >= '0' && *p <= '9') ++p;
        // The spelling decides the kind, not the value: 1.0 and 1e3 are read as Float.
        bool integral = true;
        if (p != end_ && *p == '.') {
            integral = false;
            ++p;
            if (p == end_ || *p < '0' || *p > '9')
                return syntax(p, "expected a digit after '.', found " + found(p));
            while (p != end_ && *p >= '0' && *p <= '9') ++p;
        }
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != end_ && (*p == '+' || *p == '-')) ++p;
            if (p == end_ || *p < '0' || *p > '9')
                return syntax(p, "expected a digit in the exponent, found " + found(p));
            while (p != end_ && *p >= '0' && *p <= '9') ++p;
        }
        at_ = p;
        if (integral) {
            long long v = 0;
            auto [end, ec] = std::from_chars(start, p, v);
            // The digits are known to be well formed, so this can fail only by range:
            // 9223372036854775807 is an Integer, and one more makes a HugeInteger.
            if (ec == std::errc() && end == p) {
                out.kind_ = JsonValue::Kind::Integer;
                out.integer_ = v;
                return true;
            }
            // Digits alone beyond 64 bits: kept to be refused as out of range, not read as a fraction.
            out.kind_ = JsonValue::Kind::HugeInteger;
            out.text_ = start;
            out.count_ = static_cast<std::uint32_t>(p - start);
        } else {
            out.kind_ = JsonValue::Kind::Float;
        }
        // Huge integers pass through here as well, so one with too many digits for a double is
        // refused like 1e400.
        const double d = readDouble(start, p);
        if (!std::isfinite(d)) return refuse(start, "number overflow in " + std::string(start, p));
        // A HugeInteger keeps its digits instead of this double, and hugeNumber() converts them
        // again on request.
        if (!integral) out.float_ = d;
        return true;
    }

    bool readText(JsonValue& out) {
        std::string_view view;
        if (!readString(view)) return false;
        // Points into the file's text or the document's store. The text is not terminated, so
        // count_ has to go with it.
        out.text_ = view.data();
        out.count_ = static_cast<std::uint32_t>(view.size());
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads the digits at `p` without moving any cursor; the caller steps over them. 00E9 builds
    // up as 0, 0, 14, then 14 * 16 + 9 = 233.
    bool readHex4(const char* p, unsigned& out) {
        if (end_ - p < 4) return syntax(p, "expected four hex digits after \\u");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(p[i]);
            if (h < 0) return syntax(p + i, "expected four hex digits after \\u");
            out = out * 16 + static_cast<unsigned>(h);
        }
        return true;
    }

    // Splits a code point into groups of six bits behind a lead byte: 0xE9 becomes C3 A9. The
    // caller has already refused lone surrogates, and a joined pair cannot exceed 0x10FFFF.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The length of the UTF-8 sequence at `p` (2 to 4), or 0 when it is not well formed.
    std::size_t utf8Length(const char* p) const {
        // Reads as 0 past the end of the text. That lies outside the continuation ranges, so a
        // cut-off sequence is refused without reading beyond the buffer.
        auto byte = [&](std::ptrdiff_t i) { return p + i < end_ ? static_cast<unsigned char>(p[i]) : 0u; };
        auto inRange = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
            return byte(i) >= lo && byte(i) <= hi;
        };
        const unsigned b0 = byte(0);
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (b0 >= 0xC2 && b0 <= 0xDF) return inRange(1, 0x80, 0xBF) ? 2 : 0;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            // The narrower second byte keeps out overlong forms after E0 and the surrogates D800
            // to DFFF after ED.
            const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
            return inRange(1, lo, hi) && inRange(2, 0x80, 0xBF) ? 3 : 0;
        }
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            // After F0 the bound keeps out overlong forms below 0x10000; after F4 it keeps out
            // code points above 0x10FFFF.
            const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
            return inRange(1, lo, hi) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF) ? 4 : 0;
        }
        // Lone continuation bytes and leads from F5 upwards end here.
        return 0;
    }

    // The first byte from `p` that ends a run of plain text: a quote, a backslash, a control character,
    // a byte of a multi-byte UTF-8 sequence, or the end. Eight bytes at a time, as texts are most of a
    // scene file.
    const char* plainRunEnd(const char* p) const {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        // Sets the top bit of each byte of `x` that is zero. Multiplying `ones` by a character
        // repeats it in all eight bytes, so the XOR below turns matching bytes into zero.
        auto zeroByte = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
        while (end_ - p >= 8) {
            std::uint64_t w;
            // memcpy because `p` may have any alignment.
            std::memcpy(&w, p, 8);
            // The four terms flag quotes, backslashes, bytes below 0x20 and bytes from 0x80
            // upwards.
            const std::uint64_t special = zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\')) |
                                          ((w - ones * 0x20) & ~w & highs) | (w & highs);
            // The lowest flagged byte is exact (the tricks above may flag bytes past it, never before).
            if (special) {
                // In little-endian order the lowest byte of the word is the first in the text.
                // With a quote in fourth place the lowest flag is bit 31, and 31 / 8 gives the
                // offset 3.
                if constexpr (std::endian::native == std::endian::little)
                    return p + std::countr_zero(special) / 8;
                // In other byte orders the first byte is not the lowest, so the loop below finds
                // the exact place.
                break;
            }
            p += 8;
        }
        // Also covers the last bytes of the text when fewer than eight remain.
        while (p != end_ && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
               static_cast<unsigned char>(*p) < 0x80)
            ++p;
        return p;
    }

    // A text without escapes is a view into the file; one with escapes is spelled out in the document's
    // store.
    bool readString(std::string_view& view) {
        const char* start = at_ + 1;  // past the opening quote
        const char* p = start;
        std::string* spelled = nullptr;  // once an escape is met
        const char* run = start;         // bytes not yet copied into `spelled`
        while (true) {
            p = plainRunEnd(p);
            if (p == end_) return syntax(p, "a text is not closed with '\"' before the end of the file");
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                // at_ moves only here, past the closing quote; until then the scan works on `p`.
                at_ = p + 1;
                if (!spelled) {
                    view = std::string_view(start, static_cast<std::size_t>(p - start));
                } else {
                    spelled->append(run, p);
                    view = *spelled;
                }
                return true;
            }
            if (c < 0x20) return syntax(p, "a control character inside a text (write it as an escape)");
            if (c >= 0x80) {
                const std::size_t n = utf8Length(p);
                if (n == 0) return syntax(p, "a text that is not valid UTF-8");
                // `run` stays where it is, so the sequence is copied together with the plain text
                // around it.
                p += n;
                continue;
            }
            // An escape.
            if (end_ - p < 2) return syntax(p, "a text is not closed with '\"' before the end of the file");
            if (!spelled) spelled = &doc_.unescaped_.emplace_back();
            // Copies the raw text before the escape. For ab\ncd this appends "ab", the switch adds
            // the line break, and "cd" follows at the closing quote.
            spelled->append(run, p);
            std::string& out = *spelled;
            const char e = p[1];
            p += 2;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!readHex4(p, cp)) return false;
                    p += 4;
                    // `p` is already past the four digits, so six back is the backslash of this
                    // escape.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return syntax(p - 6, "a lone low surrogate \\u escape");
                    // Code points above 0xFFFF are written as two escapes, a high surrogate and
                    // then a low one; neither half is valid alone.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (end_ - p < 2 || p[0] != '\\' || p[1] != 'u')
                            return syntax(p, "a high surrogate \\u escape without its low half");
                        if (!readHex4(p + 2, low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return syntax(p, "a high surrogate \\u escape without its low half");
                        p += 6;
                        // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    // `p` has moved past the escape, so one back is the unknown letter.
                    return syntax(p - 1, "an unknown escape in a text");
            }
            // Plain text starts again after the escape, so its source characters are not copied.
            run = p;
        }
    }

    // These four are the blanks JSON allows; others, such as a form feed, are reported as
    // unexpected.
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\t' || *at_ == '\r')) ++at_;
    }

    // Names the byte at `p` for a message. Bytes outside printable ASCII appear as hex, which
    // keeps the message readable on one line.
    std::string found(const char* p) const {
        if (p >= end_) return "the end of the file";
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return std::string("byte ") + code;
    }

    // Lines and columns count from 1, and columns count bytes, not characters. The scan from the
    // start is affordable because it runs just for the first fault.
    std::string position(const char* p) const {
        std::size_t line = 1;
        const char* lineStart = begin_;
        for (const char* q = begin_; q < p; ++q)
            if (*q == '\n') ++line, lineStart = q + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(p - lineStart + 1);
    }

    // Keeps the first fault and ignores later ones. It returns false so that callers can report
    // and fail in one statement.
    bool syntax(const char* p, const std::string& why) {
        if (error_.empty()) error_ = position(p) + ": syntax error: " + why;
        return false;
    }
    // For text that may be correct JSON by its form but breaks a limit or a rule of this reader,
    // so the message does not say "syntax error".
    bool refuse(const char* p, const std::string& why) {
        if (error_.empty()) error_ = position(p) + ": " + why;
        return false;
    }

    JsonDocument& doc_;
    const char* begin_;
    const char* at_;
    const char* end_;
    std::size_t values_ = 0;
    std::string error_;
    // Both stacks are shared by all nesting levels, and each open container owns the part above
    // its mark.
    std::vector<JsonValue> itemStack_;
    std::vector<JsonMember> memberStack_;
};

std::variant<std::unique_ptr<const JsonDocument>, std::string> JsonDocument::parse(std::string text,
                                                                                   std::string displayName) {
    // Checked before anything is allocated or scanned.
    if (text.size() > kMaxFileBytes)
        return displayName + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    std::unique_ptr<JsonDocument> doc(new JsonDocument());
    // The text must reach its final place before the reader takes pointers to it. The document
    // then stays at one heap address, which matters for short strings, whose characters may lie
    // inside the string object and would move with it.
    doc->text_ = std::move(text);
    doc->displayName_ = std::move(displayName);
    // Scene files hold a value and a member per 20 to 40 bytes: room for that up front spares a large
    // file the copying of every value each time the arrays double (untouched room costs no memory).
    doc->items_.reserve(doc->text_.size() / 16);
    doc->members_.reserve(doc->text_.size() / 16);
    JsonReader reader(*doc);
    // On failure the message is built as a new string before the half-built document is destroyed.
    if (!reader.readDocument()) return doc->displayName_ + ": " + reader.error();
    return std::unique_ptr<const JsonDocument>(std::move(doc));
}

std::string JsonDocument::where(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto line =
        1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    return displayName_ + ": line " + std::to_string(line);
}

}  // namespace engine::scenefile
