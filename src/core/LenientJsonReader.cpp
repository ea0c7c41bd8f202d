/*
 * Parses the save text into a JsonValue tree by recursive descent, in one left-to-right pass.
 * Parse runs a short-lived Parser whose Document reads one value and then insists that the text
 * has ended. Value looks at a single character to choose between Object, Array, String, Number and
 * Word, and the two containers call Value again for their contents. They share the cursor pos_,
 * which each leaves just past what it consumed when it succeeds. Failure travels up as nullopt,
 * while error_ holds the reason.
 */
#include "core/LenientJsonReader.h"

#include <charconv>
#include <cstdint>

#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

// Holds a view of the text, not a copy, so the caller's characters must outlive the parser. One
// object serves one parse, since pos_ and error_ are not reset.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        // substr clips to the length of the text, so a text under three bytes simply compares
        // unequal. The mark still counts in reported byte offsets.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        std::optional<JsonValue> value = Value(0);
        if (!value) return std::nullopt;
        SkipSpace();
        if (pos_ != text_.size()) return Fail("unexpected text after the value");
        return value;
    }

    const std::string& Error() const { return error_; }

  private:
    // Keeps just the first reason. The offset is where pos_ stands at that moment, which is why
    // some callers move it back first. Methods with another result type call this for its effect
    // and return their own nullopt.
    std::optional<JsonValue> Fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
        return std::nullopt;
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    std::optional<JsonValue> Value(int depth) {
        if (pos_ >= text_.size()) return Fail("unexpected end of text");
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            // `depth` counts the containers already open. The outermost one arrives with 0 and the
            // 64th with 63; a 65th arrives with 64 and is refused before recursing further.
            if (depth >= LenientJsonReader::kMaxDepth) return Fail("nesting too deep");
            return c == '{' ? Object(depth + 1) : Array(depth + 1);
        }
        if (c == '"') {
            std::optional<std::string> s = String();
            if (!s) return std::nullopt;
            return JsonValue(std::move(*s));
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        return Word();
    }

    std::optional<JsonValue> Object(int depth) {
        ++pos_;  // '{'
        JsonValue object = JsonValue::EmptyMap();
        SkipSpace();
        // The empty object is settled before the loop because the loop demands a key on each pass,
        // which also refuses a comma directly before the closing brace.
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return object;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a quoted key");
            std::optional<std::string> key = String();
            if (!key) return std::nullopt;
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':'");
            ++pos_;
            SkipSpace();
            std::optional<JsonValue> value = Value(depth);
            if (!value) return std::nullopt;
            object.Add(std::move(*key), std::move(*value));
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("unexpected end of text in an object");
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (text_[pos_] == '}') {
                ++pos_;
                return object;
            }
            return Fail("expected ',' or '}'");
        }
    }

    std::optional<JsonValue> Array(int depth) {
        ++pos_;  // '['
        JsonValue array = JsonValue::EmptyList();
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return array;
        }
        while (true) {
            SkipSpace();
            // A value must follow a comma: in "[1,]" Value meets the bracket, Word finds no
            // letters there, and the text is refused.
            std::optional<JsonValue> value = Value(depth);
            if (!value) return std::nullopt;
            array.Append(std::move(*value));
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("unexpected end of text in an array");
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (text_[pos_] == ']') {
                ++pos_;
                return array;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Raw bytes up to the closing quote; the writer never escapes, but standard escapes are read too.
    std::optional<std::string> String() {
        ++pos_;  // '"'
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) {
                Fail("unterminated text");
                return std::nullopt;
            }
            const char c = text_[pos_++];
            if (c == '"') return out;
            // Bytes pass through as they are, line breaks included. The end is judged by size, so
            // a zero byte does not cut the text short.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) {
                Fail("unterminated escape");
                return std::nullopt;
            }
            const char e = text_[pos_++];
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
                    std::optional<uint32_t> cp = Escape();
                    if (!cp) return std::nullopt;
                    engine::utf8::Append(out, *cp);
                    break;
                }
                default:
                    // Steps back so that the reported offset names the character after the
                    // backslash.
                    --pos_;
                    Fail("unknown escape");
                    return std::nullopt;
            }
        }
    }

    std::optional<uint32_t> Hex4() {
        if (pos_ + 4 > text_.size()) {
            Fail("short \\u escape");
            return std::nullopt;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            // Each digit moves the earlier ones up four bits: 00E9 passes through 0, 0, 0xE and
            // 0xE9.
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= uint32_t(h - 'A' + 10);
            else {
                Fail("bad \\u escape");
                return std::nullopt;
            }
        }
        return v;
    }

    std::optional<uint32_t> Escape() {
        std::optional<uint32_t> first = Hex4();
        if (!first) return std::nullopt;
        // Escapes hold UTF-16 units, so a character above U+FFFF comes as two: a high half here,
        // then a low half in an escape that must follow at once.
        if (*first >= 0xD800 && *first <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") {
                Fail("lone surrogate escape");
                return std::nullopt;
            }
            pos_ += 2;
            std::optional<uint32_t> second = Hex4();
            if (!second) return std::nullopt;
            if (*second < 0xDC00 || *second > 0xDFFF) {
                Fail("lone surrogate escape");
                return std::nullopt;
            }
            // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) +
            // 0x200, which gives 0x1F600.
            return 0x10000 + ((*first - 0xD800) << 10) + (*second - 0xDC00);
        }
        if (*first >= 0xDC00 && *first <= 0xDFFF) {
            Fail("lone surrogate escape");
            return std::nullopt;
        }
        return first;
    }

    // Integers only: the save file holds no fractions.
    std::optional<JsonValue> Number() {
        const size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        const size_t digits = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        // Value comes here only on a minus sign or a digit, so this catches a minus with no digit
        // after it.
        if (pos_ == digits) return Fail("expected digits");
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            return Fail("only whole numbers are expected");
        int64_t value = 0;
        // The sign is inside the range given to from_chars, so the lowest int64_t, whose positive
        // counterpart does not fit, can still be read.
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (error != std::errc() || end != text_.data() + pos_) {
            pos_ = start;
            return Fail("number out of range");
        }
        return JsonValue(value);
    }

    static bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // `lower` must already be in lower case, since only `a` is folded, and only for ASCII letters.
    static bool SameIgnoringCase(std::string_view a, std::string_view lower) {
        if (a.size() != lower.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i];
            if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
            if (x != lower[i]) return false;
        }
        return true;
    }

    std::optional<JsonValue> Word() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
        // The whole run of letters is compared, so "trueish" is refused instead of being read as
        // true with leftovers. With no letter here the word is empty and matches none of the
        // three.
        std::string_view word = text_.substr(start, pos_ - start);
        if (SameIgnoringCase(word, "true")) return JsonValue(true);
        if (SameIgnoringCase(word, "false")) return JsonValue(false);
        if (SameIgnoringCase(word, "null")) return JsonValue();
        pos_ = start;
        return Fail("unexpected character");
    }

    std::string_view text_;
    // Never passes text_.size(); beyond that, substr would throw.
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::optional<JsonValue> LenientJsonReader::Parse(std::string_view text, std::string* error) {
    Parser parser(text);
    std::optional<JsonValue> value = parser.Document();
    // Written on failure alone; after a success *error keeps whatever the caller had in it.
    if (!value && error) *error = parser.Error();
    return value;
}

}  // namespace QuillmoorGames::WordGame
