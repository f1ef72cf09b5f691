// Save text writer and reader over the field table. The table is built once: keys are escaped ahead, so a
// save only escapes the values (a save may run every frame, so the writer appends into one reserved buffer).
#include "game/state/save_text.h"

#include <algorithm>
#include <type_traits>

#include "game/state/save_json.h"

namespace game {

using G = GameData;

namespace {

// Merges several lambdas into one callable by inheriting from each and exposing every call
// operator, so std::visit picks a branch by the type of member pointer a table row holds. Where a
// visitor has no catch-all lambda, a new kind of member fails to compile until a branch is written
// for it.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambdas' types be deduced from the braces, since a lambda's type cannot be spelled out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

GameDataField MakeField(std::string_view name, GameDataMember m) {
    GameDataField f{name, m, {}};
    AppendSaveString(f.escapedKey, name);
    f.escapedKey += ':';
    return f;
}

// The order of these rows is the order of keys in the written text. Writing, reading, comparing
// and setting by name all walk this table, so a record member without a row would be neither saved
// nor loaded, and two records differing only in it would compare equal.
std::vector<GameDataField> BuildFields() {
    using G = GameData;
    return {
        MakeField("level", &G::level),
        MakeField("count", &G::count),
        MakeField("头发", &G::头发),
        MakeField("上衣", &G::上衣),
        MakeField("下装", &G::下装),
        MakeField("鞋", &G::鞋),
        MakeField("套装", &G::套装),
        MakeField("项链", &G::项链),
        MakeField("手链", &G::手链),
        MakeField("美甲all", &G::美甲all),
        MakeField("美甲135", &G::美甲135),
        MakeField("美甲24", &G::美甲24),
        MakeField("unlockList", &G::unlockList),
        MakeField("diamond", &G::diamond),
        MakeField("unlockLevel", &G::unlockLevel),
        MakeField("nail1", &G::nail1),
        MakeField("BGM", &G::BGM),
        MakeField("effect", &G::effect),
        MakeField("shock", &G::shock),
        MakeField("pet1", &G::pet1),
        MakeField("pet2", &G::pet2),
        MakeField("isteach", &G::isteach),
        MakeField("isteachMakeUp", &G::isteachMakeUp),
        MakeField("isteachStory", &G::isteachStory),
        MakeField("pet1Sleep", &G::pet1Sleep),
        MakeField("pet2Sleep", &G::pet2Sleep),
        MakeField("pet1ticks", &G::pet1ticks),
        MakeField("pet2ticks", &G::pet2ticks),
        MakeField("isbubbleShowedList", &G::isbubbleShowedList),
        MakeField("shouldBubbleShowList", &G::shouldBubbleShowList),
        MakeField("firstStory", &G::firstStory),
        MakeField("firstMakeUp", &G::firstMakeUp),
        MakeField("firstBath", &G::firstBath),
        MakeField("firstManicure", &G::firstManicure),
    };
}

constexpr size_t kMaxProblems = 32;

// The list stops growing at 33 entries: 32 real problems, then the "... and more" marker added
// when the size is exactly 32. At 33 neither branch matches, so a badly damaged text cannot
// produce an endless report.
void AddProblem(std::vector<std::string>& problems, std::string text) {
    if (problems.size() < kMaxProblems)
        problems.push_back(std::move(text));
    else if (problems.size() == kMaxProblems)
        problems.push_back("... and more");
}

const char* KindName(const SaveJsonNode& n) {
    switch (n.kind) {
        case SaveJsonNode::Kind::Null:
            return "null";
        case SaveJsonNode::Kind::Bool:
            return "a bool";
        case SaveJsonNode::Kind::Number:
            return "a number";
        case SaveJsonNode::Kind::String:
            return "a text";
        case SaveJsonNode::Kind::Array:
            return "a list";
        case SaveJsonNode::Kind::Object:
            return "an object";
    }
    // Reached only if the kind holds a value outside the enum. The switch has no default, so a
    // compiler can warn when a new kind is not handled.
    return "?";
}

// Stores one parsed value in the member its table row points to. A value of the wrong kind leaves
// the member as it was and adds a problem, so one bad field does not cost the player the rest of
// the record.
void ApplyMember(GameData& d, const GameDataField& f, const SaveJsonNode& v,
                 std::vector<std::string>& problems) {
    const std::string name(f.name);
    // Numbers are quoted as written, because the kind alone would not explain the refusal: 1.5 in
    // a 32-bit field reports "expected a whole number in the 32-bit range, found a number 1.5".
    auto wrong = [&](const char* expected) {
        AddProblem(problems, name + ": expected " + expected + ", found " + KindName(v) +
                                 (v.kind == SaveJsonNode::Kind::Number ? " " + v.text : "") +
                                 "; kept the default");
    };
    std::visit(Overloaded{
                   [&](int32_t G::*m) {
                       // Empty for a non-number, for a token with a fraction or exponent (1.0 and
                       // 1e3 are refused too), and for a value out of range such as 2147483648.
                       if (auto x = v.AsInt32())
                           d.*m = *x;
                       else
                           wrong("a whole number in the 32-bit range");
                   },
                   [&](int64_t G::*m) {
                       if (auto x = v.AsInt64())
                           d.*m = *x;
                       else
                           wrong("a whole number in the 64-bit range");
                   },
                   [&](bool G::*m) {
                       if (v.kind == SaveJsonNode::Kind::Bool)
                           d.*m = v.boolean;
                       else
                           wrong("true or false");
                   },
                   [&](Text G::*m) {
                       // Null is a valid value here and not a problem: it means no text, which
                       // stays distinct from an empty text.
                       if (v.kind == SaveJsonNode::Kind::Null) {
                           d.*m = std::nullopt;
                       } else if (v.kind == SaveJsonNode::Kind::String) {
                           d.*m = v.text;
                           // The text is kept even with replacement characters in it, but the note
                           // makes the whole read count as Repaired.
                           if (v.repaired)
                               AddProblem(problems, name + ": undecodable characters became U+FFFD");
                       } else {
                           wrong("a text or null");
                       }
                   },
                   [&](RecordList<std::string> G::*m) {
                       // Null gives an absent list, which the record tells apart from a present
                       // list with no elements.
                       if (v.kind == SaveJsonNode::Kind::Null) {
                           d.*m = RecordList<std::string>::Absent();
                       } else if (v.kind == SaveJsonNode::Kind::Array) {
                           std::vector<std::string> list;
                           list.reserve(v.items.size());
                           size_t dropped = 0;
                           bool repaired = false;
                           for (const auto& e : v.items) {
                               // Elements that are not texts are left out and the later ones move
                               // up: ["a",1,"b"] reads as a, b with one dropped.
                               if (e.kind != SaveJsonNode::Kind::String) {
                                   ++dropped;
                                   continue;
                               }
                               list.push_back(e.text);
                               repaired |= e.repaired;
                           }
                           d.*m = std::move(list);
                           if (dropped)
                               AddProblem(problems, name + ": dropped " + std::to_string(dropped) +
                                                        " element(s) that were not texts");
                           if (repaired)
                               AddProblem(problems, name + ": undecodable characters became U+FFFD");
                       } else {
                           wrong("a list of texts or null");
                       }
                   },
                   [&](RecordList<bool> G::*m) {
                       if (v.kind == SaveJsonNode::Kind::Null) {
                           d.*m = RecordList<bool>::Absent();
                       } else if (v.kind == SaveJsonNode::Kind::Array) {
                           std::vector<bool> list;
                           list.reserve(v.items.size());
                           size_t bad = 0;
                           for (const auto& e : v.items) {
                               const bool ok = e.kind == SaveJsonNode::Kind::Bool;
                               if (!ok) ++bad;
                               // A bad element still takes its place, as false, so the flags after
                               // it keep their index: [true,3,true] reads as true, false, true
                               // with one counted as bad. Dropping it, as the text list does,
                               // would shift every later flag.
                               list.push_back(ok && e.boolean);
                           }
                           d.*m = std::move(list);
                           if (bad)
                               AddProblem(problems,
                                          name + ": " + std::to_string(bad) +
                                              " element(s) were not true or false and read as false");
                       } else {
                           wrong("a list of bools or null");
                       }
                   },
                   [&](NullRef G::*) {
                       // Such a member has no value to load, so anything but null is only
                       // reported.
                       if (v.kind != SaveJsonNode::Kind::Null)
                           AddProblem(problems, name + ": not null; dropped");
                   },
               },
               f.member);
}

}  // namespace

// The table is built on the first call, once even if several threads arrive together, and is never
// changed afterwards. References and pointers into it stay valid while the program runs normally.
const std::vector<GameDataField>& GameDataFields() {
    static const std::vector<GameDataField> fields = BuildFields();
    return fields;
}

// A linear search with an exact, case-sensitive match on the unescaped name. The result points
// into the shared table, and null means the record has no such field.
const GameDataField* FindGameDataField(std::string_view name) {
    for (const auto& f : GameDataFields())
        if (f.name == name) return &f;
    return nullptr;
}

bool operator==(const GameData& a, const GameData& b) {
    for (const auto& f : GameDataFields()) {
        const bool same = std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(a.*m)>;
                // Absence is compared on its own as well, so that a null list and an empty one,
                // which are written differently, never count as equal.
                if constexpr (std::is_same_v<M, RecordList<std::string>> ||
                              std::is_same_v<M, RecordList<bool>>)
                    return a.*m == b.*m && (a.*m).isAbsent() == (b.*m).isAbsent();
                else
                    return a.*m == b.*m;
            },
            f.member);
        if (!same) return false;
    }
    return true;
}

namespace {
// An absent list is written as null, a present one as [a,b,...] with each element by `appendElem`.
template <class T, class AppendElem>
void AppendSaveList(std::string& out, const RecordList<T>& list, AppendElem appendElem) {
    if (list.isAbsent()) {
        out += "null";
        return;
    }
    // A present list with no elements comes out as [], which reads back as present and not as
    // absent.
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        appendElem(out, list[i]);
    }
    out += ']';
}
}  // namespace

// Appends to whatever the buffer already holds and does not clear it. Every field is written,
// defaults included, in table order, so equal records give identical text.
void AppendSaveText(std::string& out, const GameData& d) {
    out += '{';
    bool first = true;
    for (const auto& f : GameDataFields()) {
        if (!first) out += ',';
        first = false;
        out += f.escapedKey;
        std::visit(Overloaded{
                       [&](int32_t G::*m) { AppendSaveInt(out, d.*m); },
                       [&](int64_t G::*m) { AppendSaveInt(out, d.*m); },
                       [&](bool G::*m) { AppendSaveBool(out, d.*m); },
                       [&](Text G::*m) {
                           if (d.*m)
                               AppendSaveString(out, *(d.*m));
                           else
                               out += "null";
                       },
                       [&](RecordList<std::string> G::*m) {
                           AppendSaveList(out, d.*m, [](std::string& o, const std::string& v) { AppendSaveString(o, v); });
                       },
                       [&](RecordList<bool> G::*m) {
                           AppendSaveList(out, d.*m, [](std::string& o, bool v) { AppendSaveBool(o, v); });
                       },
                       [&](NullRef G::*) { out += "null"; },
                   },
                   f.member);
    }
    out += '}';
}

std::string WriteSaveText(const GameData& data) {
    std::string out;
    // Only a starting size, not a limit: ten unlock entries reserve 1504 bytes, and the string
    // still grows if the text is longer.
    out.reserve(1024 + 48 * data.unlockList.size());
    AppendSaveText(out, data);
    return out;
}

std::string SaveTextRead::Summary() const {
    std::string s;
    for (const auto& p : problems) {
        if (!s.empty()) s += "; ";
        s += p;
    }
    return s;
}

// Reads leniently: only text that is not JSON, is over the limits or holds no object at the top is
// rejected as a whole, and then no field is applied. Otherwise fields missing from the text keep
// their defaults, and unknown keys are skipped without a problem.
SaveTextRead ReadSaveText(std::string_view text) {
    SaveTextRead out;
    SaveJsonParse parse = ParseSaveJson(text);
    if (!parse.root) {
        out.problems.push_back("not a readable record: " + parse.error);
        return out;
    }
    if (parse.root->kind != SaveJsonNode::Kind::Object) {
        out.problems.push_back(std::string("not a readable record: the text holds ") + KindName(*parse.root) +
                               ", not an object");
        return out;
    }
    // Members are applied in text order, so a repeated key overwrites the earlier value:
    // {"level":1,"level":2} ends with 2.
    for (const auto& m : parse.root->members)
        if (const GameDataField* f = FindGameDataField(m.key))
            ApplyMember(out.data, *f, m.value, out.problems);
    // Must come after the loop, since a single problem from any field turns Clean into Repaired.
    out.status = out.problems.empty() ? SaveTextRead::Status::Clean : SaveTextRead::Status::Repaired;
    return out;
}

// Tells before a save whether the reader would refuse the text for its size, returning an empty
// string when it fits. Nesting needs no check: a list element inside the record's object is the
// deepest value written.
std::string SaveTextOverLimits(const GameData& d, size_t textBytes) {
    // Default limits, the same ones ReadSaveText gets by passing none. If either side changes
    // alone, texts accepted here could be refused on loading.
    const SaveJsonLimits limits;
    if (textBytes > limits.maxBytes)
        return "the record's text would be " + std::to_string(textBytes) + " bytes, over the limit of " +
               std::to_string(limits.maxBytes);
    // Values as the reader counts them: the object, one per member, one per list element.
    size_t values = 1 + GameDataFields().size();
    // The 34 rows and the object itself make 35 values, and list elements come on top: 100 unlock
    // entries and no other elements give 135. The catch-all branch adds nothing, so a new kind of
    // list member would need its own branch here to be counted.
    for (const auto& f : GameDataFields())
        std::visit(Overloaded{[&](RecordList<std::string> G::*m) { values += (d.*m).size(); },
                              [&](RecordList<bool> G::*m) { values += (d.*m).size(); }, [](auto) {}},
                   f.member);
    if (values > limits.maxNodes)
        return "the record would hold " + std::to_string(values) + " values, over the limit of " +
               std::to_string(limits.maxNodes);
    return "";
}

std::string WriteEngineJson(const GameData& d) {
    nlohmann::ordered_json j;
    for (const auto& f : GameDataFields()) {
        const std::string key(f.name);
        // The typed branches win over the catch-all, which is left with the integers and bools
        // that the library converts by itself.
        std::visit(Overloaded{
                       [&](Text G::*m) { j[key] = d.*m ? nlohmann::ordered_json(*(d.*m)) : nullptr; },
                       [&](RecordList<std::string> G::*m) {
                           j[key] = (d.*m).isAbsent()
                                        ? nlohmann::ordered_json(nullptr)
                                        : nlohmann::ordered_json(std::vector<std::string>(d.*m));
                       },
                       [&](RecordList<bool> G::*m) {
                           j[key] = (d.*m).isAbsent() ? nlohmann::ordered_json(nullptr)
                                                      : nlohmann::ordered_json(std::vector<bool>(d.*m));
                       },
                       [&](NullRef G::*) { j[key] = nullptr; },
                       [&](auto m) { j[key] = d.*m; },
                   },
                   f.member);
    }
    // Compact output that keeps non-ASCII characters as raw UTF-8, where the save text escapes
    // them. The replace handler turns invalid UTF-8 into U+FFFD; the library's default would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- automation -------------------------------------------------------------------------------------

namespace {

// Returns an empty string on success, otherwise a message naming the field. Unlike ApplyMember it
// repairs nothing: a value that does not fit is refused and the member is not assigned.
std::string SetOne(GameData& d, const GameDataField& f, const engine::Json& v) {
    const std::string name(f.name);
    return std::visit(
        Overloaded{
            [&](int32_t G::*m) -> std::string {
                const std::string range = name + " expects a whole number in the 32-bit range";
                if (!v.is_number_integer()) return range;
                // Unsigned values are compared as unsigned first, because reading a huge one as
                // int64_t could wrap to a negative number and pass the range check below.
                if (v.is_number_unsigned()) {
                    if (v.get<uint64_t>() > uint64_t(INT32_MAX)) return range;
                    d.*m = int32_t(v.get<uint64_t>());
                    return "";
                }
                const int64_t x = v.get<int64_t>();
                if (x < INT32_MIN || x > INT32_MAX) return range;
                d.*m = int32_t(x);
                return "";
            },
            [&](int64_t G::*m) -> std::string {
                if (!v.is_number_integer()) return name + " expects a whole number";
                // Without this check 9223372036854775808 would be stored as a negative number.
                if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))
                    return name + " expects a whole number in the 64-bit range";
                d.*m = v.get<int64_t>();
                return "";
            },
            [&](bool G::*m) -> std::string {
                if (!v.is_boolean()) return name + " expects true or false";
                d.*m = v.get<bool>();
                return "";
            },
            [&](Text G::*m) -> std::string {
                if (v.is_null())
                    d.*m = std::nullopt;
                else if (v.is_string())
                    d.*m = v.get<std::string>();
                else
                    return name + " expects a text or null";
                return "";
            },
            [&](RecordList<std::string> G::*m) -> std::string {
                if (v.is_null()) {
                    d.*m = RecordList<std::string>::Absent();
                    return "";
                }
                if (!v.is_array()) return name + " expects a list of texts";
                std::vector<std::string> l;
                for (const auto& e : v) {
                    // One wrong element refuses the whole list. The elements gather in a local
                    // list first, so the member never holds half of it.
                    if (!e.is_string()) return name + " expects a list of texts";
                    l.push_back(e.get<std::string>());
                }
                d.*m = std::move(l);
                return "";
            },
            [&](RecordList<bool> G::*m) -> std::string {
                if (v.is_null()) {
                    d.*m = RecordList<bool>::Absent();
                    return "";
                }
                if (!v.is_array()) return name + " expects a list of bools";
                std::vector<bool> l;
                for (const auto& e : v) {
                    if (!e.is_boolean()) return name + " expects a list of bools";
                    l.push_back(e.get<bool>());
                }
                d.*m = std::move(l);
                return "";
            },
            [&](NullRef G::*) -> std::string { return v.is_null() ? "" : name + " can only be null"; },
        },
        f.member);
}

}  // namespace

// All or nothing: {"level":5,"nope":1} returns "the record has no field 'nope'" and leaves level
// as it was. An empty object succeeds and changes nothing.
std::string SetGameDataFields(GameData& data, const engine::Json& fields) {
    if (!fields.is_object()) return "expects an object of record fields";
    // Changes go to a copy, because an error may turn up after earlier fields were already set.
    GameData copy = data;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const GameDataField* f = FindGameDataField(it.key());
        if (!f) return "the record has no field '" + it.key() + "'";
        if (auto err = SetOne(copy, *f, it.value()); !err.empty()) return err;
    }
    // Reached only when every field was accepted, so the caller's record changes in one step.
    data = std::move(copy);
    return "";
}

}  // namespace game
