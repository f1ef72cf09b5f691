// The JSON dialect of the save text: our own small writer and reader.
//
// Writer: one line, no white space; texts escaped per UTF-16 code unit: 0x20..0x7E stand as themselves
// (quote and backslash get a backslash, "/" does not), \b \t \n \f \r for those five, and \uXXXX in upper
// case for every other unit, so every non-ASCII character is stored as escapes (two surrogate escapes
// outside the basic plane). Texts are UTF-8 in memory; bytes that are not valid UTF-8 are written as
// U+FFFD, so the writer's output is always plain ASCII.
//
// Reader: a strict JSON parser into a small tree, for text that comes from the preferences store or a file
// and so may be anything. It never reads past its input and refuses, with a reason, what is over its
// limits (size, nesting depth, node count), so a hostile text costs bounded time and memory. Escapes are
// decoded to UTF-8; a lone surrogate escape or a raw byte that is not UTF-8 becomes U+FFFD and marks the
// string `repaired`, so callers can tell a clean text from one that lost something.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// ---- writer ------------------------------------------------------------------------------------------

// Appends `utf8` as a quoted, escaped text.
void AppendSaveString(std::string& out, std::string_view utf8);
void AppendSaveInt(std::string& out, int64_t value);
inline void AppendSaveBool(std::string& out, bool value) { out += value ? "true" : "false"; }
// The shortest decimal form that reads back as the same float ("0.03", "0.1", "1E-05").
void AppendSaveFloat(std::string& out, float value);

// ---- reader ------------------------------------------------------------------------------------------

struct SaveJsonLimits {
    size_t maxBytes = 1u << 20;  // a real record is about 1 kB; 1 MiB leaves room for any wardrobe
    int maxDepth = 64;
    size_t maxNodes = 200'000;
};

struct SaveJsonMember;

struct SaveJsonNode {
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    bool repaired = false;                // String: something could not be decoded and became U+FFFD
    std::string text;                     // String: decoded UTF-8; Number: the token as written
    std::vector<SaveJsonNode> items;      // Array
    std::vector<SaveJsonMember> members;  // Object, in text order (duplicates kept; readers take the last)

    bool isNull() const { return kind == Kind::Null; }
    // Number tokens without fraction or exponent that fit the type; nullopt otherwise.
    std::optional<int64_t> AsInt64() const;
    std::optional<int32_t> AsInt32() const;
    // Any number token, as the nearest double; nullopt for non-numbers or values beyond double's range.
    std::optional<double> AsDouble() const;
};

struct SaveJsonMember {
    std::string key;
    bool keyRepaired = false;
    SaveJsonNode value;
};

struct SaveJsonParse {
    std::optional<SaveJsonNode> root;  // nullopt: the text is not JSON (or is over the limits)
    std::string error;                 // why, with the byte offset
};

SaveJsonParse ParseSaveJson(std::string_view text, const SaveJsonLimits& limits = {});

}  // namespace game
