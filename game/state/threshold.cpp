/*
 * Supplies the default threshold list and converts a list to JSON text and back. The writer
 * appends the text piece by piece with the save helpers, while the reader parses the whole text
 * into a tree before walking it. Reading is all or nothing: one bad element discards the list, so
 * a caller never gets a partial one.
 */
#include "game/state/threshold.h"

#include <cmath>
#include <limits>

#include "game/state/save_json.h"

namespace game {

std::vector<Threshold> DefaultThresholds() {
    return {{0.03f, false}, {0.05f, false}, {0.1f, false}, {0.2f, false},
            {0.3f, false},  {0.5f, false},  {0.6f, false}, {0.7f, false}};
}

std::string WriteThresholds(const std::vector<Threshold>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += "{\"threshold\":";
        AppendSaveFloat(out, list[i].threshold);
        out += ",\"logged\":";
        AppendSaveBool(out, list[i].logged);
        out += '}';
    }
    out += ']';
    return out;
}

std::optional<std::vector<Threshold>> ReadThresholds(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<Threshold>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    SaveJsonParse parse = ParseSaveJson(text);
    if (!parse.root) return fail(parse.error);
    // An empty array passes and gives an empty list, which differs from the nullopt of a failure.
    if (parse.root->kind != SaveJsonNode::Kind::Array) return fail("not a list");
    std::vector<Threshold> list;
    for (const SaveJsonNode& e : parse.root->items) {
        if (e.kind != SaveJsonNode::Kind::Object) return fail("an element is not an object");
        Threshold t;
        for (const SaveJsonMember& m : e.members) {
            if (m.key == "threshold") {
                auto v = m.value.AsDouble();
                // Checked as a double before the cast, since converting a value beyond the float
                // range is undefined: 1e39 is refused here, and fabs covers -1e39 too.
                if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max()))
                    return fail("a threshold is not a number in the float range");
                t.threshold = float(*v);
            } else if (m.key == "logged") {
                if (m.value.kind != SaveJsonNode::Kind::Bool)
                    return fail("a logged flag is not true or false");
                t.logged = m.value.boolean;
            }
        }
        list.push_back(t);
    }
    return list;
}

}  // namespace game
