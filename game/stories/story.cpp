/*
 * Reads the story catalogue from a JSON file and looks stories up by name or by position. Load
 * reads the file and passes its text to Parse, which checks the stories in order and stops at the
 * first fault with a message saying where it is. A missing or rejected file only logs a warning
 * and gives an empty catalogue, in which both lookups return null.
 */
#include "game/stories/story.h"

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace game {

namespace {
constexpr size_t kMaxPictures = 12;

// Returns false in every case, so a check can record its message and leave Parse in one statement;
// with a null error the message is dropped.
bool Fail(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
    return false;
}
}  // namespace

StoryRef StoryCatalog::Find(const std::string& name) const {
    for (const StoryRef& s : stories)
        if (s->name == name) return s;
    return nullptr;
}

// Positions out of range, negative ones included, give null: with 3 stories only 0 to 2 find one.
StoryRef StoryCatalog::At(int i) const {
    return i >= 0 && i < int(stories.size()) ? stories[size_t(i)] : nullptr;
}

bool StoryCatalog::Parse(const std::string& text, StoryCatalog& out, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(error, "not JSON");
    if (!doc.is_object() || !doc.contains("stories") || !doc["stories"].is_array())
        return Fail(error, "no \"stories\" list");
    // Filled separately and moved to out only at the end, so a failure halfway leaves the caller's
    // catalogue as it was.
    StoryCatalog cat;
    std::set<std::string> names;
    for (size_t i = 0; i < doc["stories"].size(); ++i) {
        const nlohmann::json& e = doc["stories"][i];
        const std::string where = "story " + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
            return Fail(error, where + ": no name");
        auto story = std::make_shared<Story>();
        story->name = e["name"].get<std::string>();
        // Names must be unique because Find returns the first match, which would hide a later
        // story of the same name.
        if (!names.insert(story->name).second) return Fail(error, where + ": the name \"" + story->name + "\" is taken");
        if (e.contains("title")) {
            if (!e["title"].is_string()) return Fail(error, where + ": the title is not a text");
            story->title = e["title"].get<std::string>();
        }
        if (!e.contains("pictures") || !e["pictures"].is_array() || e["pictures"].empty())
            return Fail(error, where + " (" + story->name + "): no pictures");
        if (e["pictures"].size() > kMaxPictures)
            return Fail(error, where + " (" + story->name + "): more than " + std::to_string(kMaxPictures) + " pictures");
        for (const nlohmann::json& p : e["pictures"]) {
            if (!p.is_string() || p.get<std::string>().empty())
                return Fail(error, where + " (" + story->name + "): a picture is not an art name");
            story->SpriteList.push_back(p.get<std::string>());
        }
        cat.stories.push_back(std::move(story));
    }
    out = std::move(cat);
    return true;
}

StoryCatalog StoryCatalog::Load(const std::string& path) {
    StoryCatalog cat;
    std::string error;
    std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
        engine::Log::Warning("stories", "no story catalogue at " + path + ": the hub shows no stories");
        return cat;
    }
    if (!Parse(*text, cat, &error)) engine::Log::Warning("stories", path + ": " + error + ": the hub shows no stories");
    return cat;
}

}  // namespace game
