// Every scene of the build list, built as the game builds it (the automation session started straight
// in that scene), logs no warning: a reference left unset or pointing at the wrong kind of object, an
// unknown type or field, a missing art file or layout all warn while the scene is built. And the
// automation dump of a freshly built scene describes the objects, components and fields of its file.
#include <gtest/gtest.h>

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

// Values as a description writes them against the dump's: numbers within float precision, arrays and
// objects element by element, everything else exactly.
::testing::AssertionResult Same(const Json& file, const Json& dump) {
    if (file.is_number() && dump.is_number()) {
        if (std::abs(file.get<double>() - dump.get<double>()) <= 1e-4 * std::max(1.0, std::abs(file.get<double>())))
            return ::testing::AssertionSuccess();
    } else if (file.is_array() && dump.is_array() && file.size() == dump.size()) {
        for (size_t i = 0; i < file.size(); ++i)
            if (!Same(file[i], dump[i])) return ::testing::AssertionFailure() << file.dump() << " vs " << dump.dump();
        return ::testing::AssertionSuccess();
    } else if (file == dump) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << file.dump() << " vs " << dump.dump();
}

struct Described {
    int scene;
    const char* file;
};

class DumpOfAFreshScene : public ::testing::TestWithParam<Described> {};

TEST_P(DumpOfAFreshScene, DescribesTheObjectsComponentsAndFieldsOfItsFile) {
    const Described& d = GetParam();
    engine::OrderedJson description, presets;
    std::string err;
    ASSERT_TRUE(engine::LoadDescription(std::string(GT_SOURCE_DIR) + "/content/scenes/" + d.file, description, &err)) << err;
    presets = engine::OrderedJson::parse(std::ifstream(std::string(GT_SOURCE_DIR) + "/content/scenes/presets.json"));
    if (description.contains("presets"))
        for (auto it = description["presets"].begin(); it != description["presets"].end(); ++it) presets[it.key()] = it.value();

    auto game = StartIn(d.scene);  // built, not yet started: the dump sees what the build made
    const Json dump = game->Ok({{"cmd", "scene_dump"}})["scene"];
    size_t lastIndex = 0;
    for (engine::OrderedJson entry : description["objects"]) {
        if (entry.contains("piece")) continue;
        if (entry.contains("preset")) entry = engine::ApplyPreset(presets[entry.value("preset", "")], entry);
        const Json e = Json::parse(entry.dump());
        const std::string name = e["name"];
        SCOPED_TRACE(name);
        size_t index = 0;
        const Json* o = nullptr;
        for (; index < dump["objects"].size(); ++index)
            if (dump["objects"][index]["name"] == name) {
                o = &dump["objects"][index];
                break;
            }
        ASSERT_NE(o, nullptr) << "the dump lacks the object";
        EXPECT_GE(index, lastIndex) << "objects keep the file's order";
        lastIndex = index;
        EXPECT_EQ(o->value("parent", Json()), e.value("parent", Json()));
        EXPECT_EQ((*o)["active"], e.value("active", true));
        for (const char* k : {"tag", "layer", "art", "sortingLayer", "sortingOrder", "rotation"})
            if (e.contains(k)) {
                EXPECT_TRUE(Same(e[k], (*o)[k])) << k;
            }
        if (e.contains("position") && e["position"].is_array()) {
            Json p = e["position"];
            if (p.size() == 2) p.push_back(0);
            EXPECT_TRUE(Same(p, (*o)["position"])) << "position";
        }
        if (e.contains("scale")) {
            Json s = e["scale"];
            if (s.is_number()) s = Json::array({s, s, 1});
            if (s.size() == 2) s.push_back(1);
            EXPECT_TRUE(Same(s, (*o)["scale"])) << "scale";
        }
        if (e.contains("color")) {
            EXPECT_TRUE(Same(e["color"], (*o)["components"]["SpriteRenderer"]["color"]));
        }
        const Json components = e.value("components", Json::object());
        for (auto& [type, fields] : components.items()) {
            ASSERT_TRUE((*o)["components"].contains(type)) << "the dump lacks component " << type;
            const Json& shown = (*o)["components"][type];
            for (auto& [field, value] : fields.items()) {
                if (!shown.contains(field) || (value.is_object() && value.contains("layout"))) continue;
                EXPECT_TRUE(Same(value, shown[field])) << type << "." << field;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DumpOfAFreshScene, ::testing::Values(Described{content::kBathScene, "bath.json"}),
                         [](const auto& info) { return std::string(content::SceneName(info.param.scene)); });

}  // namespace
