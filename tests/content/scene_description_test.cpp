// Every scene of the build list, built as the game builds it (the automation session started straight
// in that scene), logs no warning: a reference left unset or pointing at the wrong kind of object, an
// unknown type or field, a missing art file or layout all warn while the scene is built. And the
// automation dump of a freshly built described scene shows the objects, components and field values of
// its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "content/scenes/scene_list.h"
#include "engine/render/art.h"
#include "engine/scenefile/scene_file.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::Json;

std::unique_ptr<e2e::GameDriver> StartIn(int scene) {
    return std::make_unique<e2e::GameDriver>([scene](app::SessionConfig& c) {
        c.firstScene = scene;
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure(
                {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
        };
    });
}

class EveryScene : public ::testing::TestWithParam<int> {};

TEST_P(EveryScene, BuildsWithoutAWarning) {
    auto game = StartIn(GetParam());
    game->Ok({{"cmd", "step"}, {"frames", 3}});
    // What the build itself warns about: the scene builder's lines and missing art (a scene may warn
    // later for reasons of its own: the story viewer opened without a story goes back to the hub).
    for (const Json& line : game->Ok({{"cmd", "log"}})["lines"]) {
        const std::string text = line["text"];
        if (line["level"] != "warning") continue;
        EXPECT_TRUE(text.rfind("[scene]", 0) != 0 && text.find("missing art") == std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::Range(0, int(content::kSceneCount)),
                         [](const auto& info) { return std::string(content::SceneName(info.param)); });

}  // namespace

namespace {

// A value as a description writes it against the dump's: numbers within float precision, arrays element
// by element, everything else exactly.
::testing::AssertionResult Same(const Json& file, const Json& dump) {
    bool same = false;
    if (file.is_number() && dump.is_number()) {
        same = std::abs(file.get<double>() - dump.get<double>()) <= 1e-4 * std::max(1.0, std::abs(file.get<double>()));
    } else if (file.is_array() && dump.is_array() && file.size() == dump.size()) {
        same = true;
        for (size_t i = 0; i < file.size() && same; ++i) same = bool(Same(file[i], dump[i]));
    } else if (file.is_string() && dump.is_string()) {
        // A reference may name its object by a path ("A/B"); the dump names the object itself.
        const std::string f = file, d = dump;
        same = f == d || (f.size() > d.size() && f.compare(f.size() - d.size() - 1, std::string::npos, "/" + d) == 0);
    } else {
        same = file == dump;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "file " << file.dump() << " vs dump " << dump.dump();
}

// Settings a description may give that only shape what is built, so no dump shows them as such: the
// polygon's shorthands (the dump shows the points they made) and an image taking its art's size.
bool WriteOnly(const std::string& type, const std::string& field) {
    return (type == "PolygonCollider2D" && (field == "ellipse" || field == "outline")) ||
           (type == "Image" && field == "nativeSize");
}

struct Described {
    int scene;
    const char* file;
    size_t entries = 11;  // at least this many object entries are checked (a viewer has few)
};

class DumpOfAFreshScene : public ::testing::TestWithParam<Described> {};

TEST_P(DumpOfAFreshScene, ShowsTheObjectsComponentsAndFieldsOfItsFile) {
    const Described& d = GetParam();
    const std::string folder = std::string(GT_SOURCE_DIR) + "/content/scenes/";
    engine::OrderedJson description;
    std::string err;
    ASSERT_TRUE(engine::LoadDescription(folder + d.file, description, &err)) << err;
    engine::OrderedJson presets = engine::OrderedJson::parse(std::ifstream(folder + "presets.json"));
    if (description.contains("presets"))
        for (auto it = description["presets"].begin(); it != description["presets"].end(); ++it) presets[it.key()] = it.value();

    auto game = StartIn(d.scene);  // built, not yet stepped: the dump sees what the build made
    const Json dump = game->Ok({{"cmd", "scene_dump"}})["scene"];
    const Json& objects = dump["objects"];
    std::vector<bool> matched(objects.size(), false);
    // Each dumped object's parent as a path from its root: the dump lists the hierarchy depth first, so
    // the parent is the nearest object of that name on the way down to the object before.
    std::vector<std::string> parentPath(objects.size());
    std::vector<std::pair<std::string, std::string>> down;  // (name, path) of the objects above
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string parent = objects[i].value("parent", "");
        while (!down.empty() && (parent.empty() || down.back().first != parent)) down.pop_back();
        parentPath[i] = down.empty() ? "" : down.back().second;
        const std::string name = objects[i]["name"];
        down.push_back({name, parentPath[i].empty() ? name : parentPath[i] + "/" + name});
    }
    // A file's parent is an object's name or the end of its path ("HairList/Hair Bob").
    const auto parentIs = [&](size_t i, const Json& fileParent) {
        if (fileParent.is_null()) return parentPath[i].empty();
        const std::string f = fileParent, p = parentPath[i];
        return p == f || (p.size() > f.size() && p.compare(p.size() - f.size() - 1, std::string::npos, "/" + f) == 0);
    };
    // Each component a file entry gives, field by field, against the dumped object's.
    const auto checkComponents = [&](const Json& components, const Json& o) {
        for (auto& [type, fields] : components.items()) {
            ASSERT_TRUE(o["components"].contains(type)) << "the dump lacks component " << type;
            const Json& shown = o["components"][type];
            for (auto& [field, value] : fields.items()) {
                if (WriteOnly(type, field)) continue;
                ASSERT_TRUE(shown.contains(field)) << type << "." << field << " is not in the dump";
                if (value.is_object() && value.contains("layout")) continue;  // a world point the file derives
                EXPECT_TRUE(Same(value, shown[field])) << type << "." << field;
            }
        }
    };
    // The dumped path of every object a file entry made, for the entries that add to it later.
    std::vector<std::string> madePaths;
    std::vector<size_t> madeIndices;
    size_t checked = 0;
    for (engine::OrderedJson entry : description["objects"]) {
        if (entry.contains("piece")) continue;
        if (entry.contains("addTo")) {
            const std::string target = entry.value("addTo", "");
            SCOPED_TRACE("addTo " + target);
            size_t k = 0;
            while (k < madePaths.size() && madePaths[k] != target &&
                   !(madePaths[k].size() > target.size() &&
                     madePaths[k].compare(madePaths[k].size() - target.size() - 1, std::string::npos, "/" + target) == 0))
                ++k;
            ASSERT_LT(k, madePaths.size()) << "no earlier entry made the object";
            checkComponents(Json::parse(entry.value("components", engine::OrderedJson::object()).dump()),
                            objects[madeIndices[k]]);
            ++checked;
            continue;
        }
        if (entry.contains("preset")) entry = engine::ApplyPreset(presets[entry.value("preset", "")], entry);
        const Json e = Json::parse(entry.dump());
        const std::string name = e["name"];
        SCOPED_TRACE(name);
        // The dump lists the hierarchy depth first; names repeat under different parents.
        size_t index = 0;
        while (index < objects.size() &&
               (matched[index] || objects[index]["name"] != name || !parentIs(index, e.value("parent", Json()))))
            ++index;
        ASSERT_LT(index, objects.size()) << "the dump lacks the object";
        matched[index] = true;
        madePaths.push_back(parentPath[index].empty() ? name : parentPath[index] + "/" + name);
        madeIndices.push_back(index);
        const Json& o = objects[index];
        ++checked;
        const Json components = e.value("components", Json::object());
        // A view's root is hidden as it registers, unless it is to be shown at once.
        const bool hiddenView = components.contains("ViewRoot") && !components["ViewRoot"].value("shown", false);
        EXPECT_EQ(o["active"], e.value("active", true) && !hiddenView);
        // A paint surface draws its own canvas, named after its object, instead of the art it started from.
        const bool painted = components.contains("PaintSurface");
        for (const std::string k : {"tag", "layer", "art", "sortingLayer", "sortingOrder", "rotation"}) {
            if (!e.contains(k) || (k == "art" && painted)) continue;
            EXPECT_TRUE(Same(e[k], o[k])) << k;
        }
        if (e.contains("position") && e["position"].is_array()) {
            Json p = e["position"];
            if (p.size() == 2) p.push_back(0);
            EXPECT_TRUE(Same(p, o["position"])) << "position";
        }
        if (e.contains("scale")) {
            Json s = e["scale"];
            if (s.is_number()) s = Json::array({s, s, 1});
            if (s.size() == 2) s.push_back(1);
            EXPECT_TRUE(Same(s, o["scale"])) << "scale";
        }
        if (e.contains("color")) {
            EXPECT_TRUE(Same(e["color"], o["components"]["SpriteRenderer"]["color"])) << "color";
        }
        checkComponents(components, o);
    }
    EXPECT_GE(checked, d.entries);
}

INSTANTIATE_TEST_SUITE_P(Files, DumpOfAFreshScene,
                         ::testing::Values(Described{content::kMainScene, "main.json"}, Described{content::kBathScene, "bath.json"},
                                           Described{content::kMakeUpScene, "makeup.json"},
                                           Described{content::kManicureScene, "manicure.json"},
                                           Described{content::kDressingScene, "dressing.json"},
                                           Described{content::kPetScene, "pets.json"},
                                           Described{content::kStoryScene, "story.json", 4}),
                         [](const auto& info) { return std::string(content::SceneName(info.param.scene)); });

}  // namespace
