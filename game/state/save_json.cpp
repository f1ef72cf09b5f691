// Writer and reader of the save text dialect (see save_json.h for the rules).
//
// The reader is a recursive-descent parser over [begin, end): every read checks the end first, nesting is
// counted against the limit before recursing, and the node count caps memory, so no input can make it read
// out of bounds, overflow the stack or allocate without bound.
#include "game/state/save_json.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/number_text.h"
#include "game/state/number_format.h"

namespace game {

// ---- writer ------------------------------------------------------------------------------------------

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// Shared by writer and reader. A replacement saved once reads back as an ordinary character, so
// the repaired flag marks only the read that made the replacement.
constexpr char32_t kReplacement = 0xFFFD;

void AppendUnitEscape(std::string& out, uint32_t unit) {
    char e[6] = {'\\',
                 'u',
                 kHex[(unit >> 12) & 0xF],
                 kHex[(unit >> 8) & 0xF],
                 kHex[(unit >> 4) & 0xF],
                 kHex[unit & 0xF]};
    out.append(e, 6);
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or returns -1 and advances
// one byte for anything that is not a well-formed, shortest-form scalar value.
int32_t DecodeUtf8(const unsigned char* s, size_t n, size_t& i) {
    const unsigned char c = s[i];
    // The lead byte gives the length and the top payload bits. The last branch refuses 80 to BF
    // (continuation bytes), C0 and C1 (only overlong forms) and F5 upward (beyond 0x10FFFF).
    int len;
    char32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return -1;
    }
    // Checked before the continuation bytes are read. Callers pass i < n, so the subtraction
    // cannot wrap.
    if (n - i < size_t(len)) {
        ++i;
        return -1;
    }
    // Each continuation byte adds six bits: E7 9C BC goes 0x7, 0x1DC, 0x773C.
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = s[i + size_t(k)];
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // E7 41 42 gives -1 and then "AB".
            ++i;
            return -1;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The bounds of the lead byte let a few bad forms through: E0 80 80 is an overlong zero, ED A0
    // 80 is the surrogate 0xD800, and F4 90 80 80 is 0x110000. Two-byte overlongs cannot get here,
    // as C0 and C1 are already refused.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += size_t(len);
    return int32_t(cp);
}

// Does no checking of its own: callers pass a code point up to 0x10FFFF that is not a surrogate.
// The replacement character 0xFFFD comes out as EF BF BD.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// The output is printable ASCII only, whatever the input holds, so no later handling of the text
// can hit an encoding problem. Well-formed UTF-8 comes back unchanged through ParseString; each
// byte that DecodeUtf8 rejects is stored as the replacement character.
void AppendSaveString(std::string& out, std::string_view utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    out += '"';
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c >= 0x20 && c <= 0x7E) {
            if (c == '"' || c == '\\') out += '\\';
            out += char(c);
            ++i;
            continue;
        }
        switch (c) {
            case 0x08:
                out += "\\b";
                ++i;
                continue;
            case 0x09:
                out += "\\t";
                ++i;
                continue;
            case 0x0A:
                out += "\\n";
                ++i;
                continue;
            case 0x0C:
                out += "\\f";
                ++i;
                continue;
            case 0x0D:
                out += "\\r";
                ++i;
                continue;
            default:
                break;
        }
        // i moves by at least one byte even on failure, which is what ends the loop on malformed
        // input.
        int32_t cp = DecodeUtf8(s, n, i);
        if (cp < 0) cp = int32_t(kReplacement);
        if (cp >= 0x10000) {
            // Code points above 0xFFFF need a surrogate pair. For 0x1F600, v is 0xF600: the upper
            // ten bits 0x3D give D83D and the lower ten bits 0x200 give DE00.
            const uint32_t v = uint32_t(cp) - 0x10000;
            AppendUnitEscape(out, 0xD800 + (v >> 10));
            AppendUnitEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnitEscape(out, uint32_t(cp));
        }
    }
    out += '"';
}

void AppendSaveInt(std::string& out, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// Large or tiny values come out in exponent form, such as 1E-05 or 1E+10. ParseNumber accepts
// that, but AsInt64 does not, so a field written here has to be read with AsDouble.
void AppendSaveFloat(std::string& out, float value) {
    // JSON has no NaN or infinity; no stored float of the game can be one, so 0 is a safe stand-in.
    out += std::isfinite(value) ? FormatFloatGeneral(value) : "0";
}

// ---- node accessors ----------------------------------------------------------------------------------

std::optional<int64_t> SaveJsonNode::AsInt64() const {
    // Whole numbers written with a point or exponent, such as 1.0 or 1E+10, are refused, not
    // converted.
    if (kind != Kind::Number || text.find_first_of(".eE") != std::string::npos) return std::nullopt;
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Covers overflow as well as leftovers: 9223372036854775808 is one too large and gives
    // nullopt, not a clipped value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> SaveJsonNode::AsInt32() const {
    auto v = AsInt64();
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return int32_t(*v);
}

std::optional<double> SaveJsonNode::AsDouble() const {
    if (kind != Kind::Number) return std::nullopt;
    double v = 0;
    // A valid number text can still be too large for a double, such as 1e999; it gives nullopt, so
    // callers never see an infinity.
    if (!engine::ParseDouble(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ---- reader ------------------------------------------------------------------------------------------

namespace {

// p_ is the single read position and only moves forward, apart from short steps back in
// ParseString. Each Parse method returns false once something has failed, and its caller must
// return at once without reading on. limits_ is a reference, so the limits have to outlive the
// parser.
class Parser {
  public:
    Parser(std::string_view text, const SaveJsonLimits& limits)
        : begin_(reinterpret_cast<const unsigned char*>(text.data())),
          p_(begin_),
          end_(begin_ + text.size()),
          limits_(limits) {}

    SaveJsonParse Run() {
        SaveJsonParse out;
        // Comes before any parsing, so an oversized text costs no node memory.
        if (size_t(end_ - begin_) > limits_.maxBytes) {
            out.error = "the text is " + std::to_string(end_ - begin_) + " bytes, over the limit of " +
                        std::to_string(limits_.maxBytes);
            return out;
        }
        // A byte-order mark is never written, but an editor may add one; it carries no meaning.
        if (end_ - p_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF) p_ += 3;
        SaveJsonNode root;
        // The root is handed out only when the whole text was consumed, so a half-filled tree
        // never leaves the parser. Depth starts at 0 and the outermost container counts as 1: with
        // maxDepth 1, [] passes and [[]] fails.
        if (ParseValue(root, 0)) {
            SkipWs();
            if (p_ == end_) {
                out.root = std::move(root);
                return out;
            }
            Fail("unexpected text after the end of the value");
        }
        out.error = error_;
        return out;
    }

  private:
    bool Fail(const char* what) {
        // The offset counts from the start of the text, including a byte-order mark if there was
        // one.
        if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(p_ - begin_);
        return false;
    }

    void SkipWs() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // Compares only the word itself. In "truex" the literal matches, and the caller then fails on
    // the x.
    bool Literal(const char* word) {
        for (const char* w = word; *w; ++w, ++p_)
            if (p_ == end_ || *p_ != static_cast<unsigned char>(*w)) return Fail("invalid literal");
        return true;
    }

    bool ParseValue(SaveJsonNode& node, int depth) {
        // Containers and their contents both count, member names do not: [1,2] is three values.
        // Counting on entry stops the parse before the value over the limit is filled.
        if (++nodes_ > limits_.maxNodes) return Fail("too many values");
        SkipWs();
        if (p_ == end_) return Fail("unexpected end of text");
        switch (*p_) {
            case '{':
                return ParseObject(node, depth + 1);
            case '[':
                return ParseArray(node, depth + 1);
            case '"':
                node.kind = SaveJsonNode::Kind::String;
                return ParseString(node.text, node.repaired);
            case 't':
                node.kind = SaveJsonNode::Kind::Bool;
                node.boolean = true;
                return Literal("true");
            case 'f':
                node.kind = SaveJsonNode::Kind::Bool;
                return Literal("false");
            case 'n':
                node.kind = SaveJsonNode::Kind::Null;
                return Literal("null");
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(node);
                return Fail("unexpected character");
        }
    }

    bool ParseObject(SaveJsonNode& node, int depth) {
        if (depth > limits_.maxDepth) return Fail("nested too deeply");
        node.kind = SaveJsonNode::Kind::Object;
        ++p_;  // '{'
        SkipWs();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // A comma leads back to the name check, so a trailing comma as in {"a":1,} is an error.
        while (true) {
            SkipWs();
            if (p_ == end_ || *p_ != '"') return Fail("expected a member name");
            SaveJsonMember m;
            if (!ParseString(m.key, m.keyRepaired)) return false;
            SkipWs();
            if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
            ++p_;
            if (!ParseValue(m.value, depth)) return false;
            // Repeated names are all kept in text order; nothing is merged or rejected here.
            node.members.push_back(std::move(m));
            SkipWs();
            if (p_ == end_) return Fail("unexpected end of text in an object");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(SaveJsonNode& node, int depth) {
        if (depth > limits_.maxDepth) return Fail("nested too deeply");
        node.kind = SaveJsonNode::Kind::Array;
        ++p_;  // '['
        SkipWs();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            // The element is parsed in place. The reference stays valid because the nested call
            // adds only to that element's own lists, never to this one. After a comma a value must
            // follow, so [1,] fails.
            node.items.emplace_back();
            if (!ParseValue(node.items.back(), depth)) return false;
            SkipWs();
            if (p_ == end_) return Fail("unexpected end of text in a list");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool Digits() {
        const unsigned char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ > start;
    }

    // Called with p_ on a minus sign or a digit, so the first read needs no end check.
    bool ParseNumber(SaveJsonNode& node) {
        const unsigned char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_) return Fail("invalid number");
        // A leading zero ends the integer part: for 012 the number is 0, and the caller then fails
        // on the 1.
        if (*p_ == '0') {
            ++p_;
        } else if (!Digits()) {
            return Fail("invalid number");
        }
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (!Digits()) return Fail("invalid number");
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return Fail("invalid number");
        }
        node.kind = SaveJsonNode::Kind::Number;
        // The text is kept as written and converted only on request, so a large 64-bit integer
        // does not lose digits by passing through a double.
        node.text.assign(reinterpret_cast<const char*>(start), size_t(p_ - start));
        return true;
    }

    // Reads four hex digits, or returns -1 with p_ unmoved. For 773C, v goes 7, 119, 1907, 30524.
    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = p_[k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return -1;
            v = v * 16 + d;
        }
        p_ += 4;
        return v;
    }

    // Starts on the opening quote and appends to out. repaired is only ever raised, never cleared,
    // so the caller supplies an empty string and a false flag.
    bool ParseString(std::string& out, bool& repaired) {
        ++p_;  // opening quote
        while (true) {
            if (p_ == end_) return Fail("unterminated text");
            const unsigned char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return Fail("control character in a text");
            if (c != '\\') {
                if (c < 0x80) {
                    out += char(c);
                    ++p_;
                } else {
                    // i counts from p_, not from the start of the text. After a failure it is 1,
                    // so decoding resumes at the very next byte.
                    size_t i = 0;
                    const int32_t cp = DecodeUtf8(p_, size_t(end_ - p_), i);
                    if (cp < 0) {
                        repaired = true;
                        AppendUtf8(out, kReplacement);
                    } else {
                        out.append(reinterpret_cast<const char*>(p_), i);
                    }
                    p_ += i;
                }
                continue;
            }
            ++p_;
            if (p_ == end_) return Fail("unterminated escape");
            const unsigned char e = *p_++;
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
                    const int u = Hex4();
                    if (u < 0) return Fail("invalid \\u escape");
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        // A high surrogate must be followed by a low one; look without consuming.
                        if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                            const unsigned char* save = p_;
                            p_ += 2;
                            const int lo = Hex4();
                            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                                // Reverses the writer's split: D83D and DE00 give 0x10000 + 0xF400
                                // + 0x200 = 0x1F600. The break leaves the switch, skipping the
                                // replacement below.
                                AppendUtf8(
                                    out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(lo) - 0xDC00));
                                break;
                            }
                            p_ = save;
                        }
                        repaired = true;
                        AppendUtf8(out, kReplacement);
                    } else if (u >= 0xDC00 && u <= 0xDFFF) {
                        repaired = true;
                        AppendUtf8(out, kReplacement);
                    } else {
                        AppendUtf8(out, char32_t(u));
                    }
                    break;
                }
                default:
                    // Steps back so that the reported offset names the character after the
                    // backslash.
                    --p_;
                    return Fail("invalid escape");
            }
        }
    }

    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
    const SaveJsonLimits& limits_;
    size_t nodes_ = 0;
    std::string error_;
};

}  // namespace

// On failure the error is always filled and root is left unset.
SaveJsonParse ParseSaveJson(std::string_view text, const SaveJsonLimits& limits) {
    return Parser(text, limits).Run();
}

}  // namespace game
