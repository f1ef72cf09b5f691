// The scene builder on small descriptions in a bare runtime: objects and fields as written, presets
// merged, layout read from the art's SVG, references bound by name with a warning for each one that is
// unset or of the wrong kind, and the dump of what was built read back in the same form.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenefile/scene_file.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// A controller as the game writes them: references named after the objects they point at.
class Controller : public Behaviour {
public:
    SpriteRenderer* wall = nullptr;
    ScratchLayer* foam = nullptr;
    GameObject* panel = nullptr;
    std::vector<SpriteRenderer*> pieces;
    int step = 0;
    Controller() {
        Field("wall", &wall);
        Field("foam", &foam);
        Field("panel", &panel);
        Field("pieces", &pieces);
        Field("step", &step);
    }
    const char* TypeName() const override { return "Controller"; }
};

// A component that adds a child of its own once its object is made (as a rig adds its pieces).
class Sprouts : public Behaviour {
public:
    std::string child = "sprout";
    bool seenAtAwake = false;
    Sprouts() { Field("child", &child); }
    const char* TypeName() const override { return "Sprouts"; }
    void Awake() override { seenAtAwake = transform().Find(child) != nullptr; }
    void Sprout() { runtime().CreateObject(child, &transform()).AddComponent<SpriteRenderer>(); }
};

// A controller that walks between places: references to transforms, which every object has.
class Walker : public Behaviour {
public:
    Transform* home = nullptr;
    std::vector<Transform*> stops;
    static inline std::vector<std::string> updated;  // names, in the order their walkers ran
    Walker() {
        Field("home", &home);
        Field("stops", &stops);
    }
    const char* TypeName() const override { return "Walker"; }
    void Update() override { updated.push_back(gameObject().name); }
};

class SceneBuilderTest : public ::testing::Test {
protected:
    SceneBuilderTest() {
        Log::SetEcho(false);
        Fresh();
        std::filesystem::create_directories(dir / "art/room");
        // Cropped from a 800 x 1000 layout at (100, 200); the second art names its layout point itself.
        Write("art/room/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="100 200 200 100"><rect width="200" height="100" fill="#fce"/></svg>)");
        Write("art/room/lamp.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40" data-pivot="0.5 0" data-anchor="400 300"><circle cx="20" cy="20" r="20" fill="#ff0"/></svg>)");
    }
    // A new runtime (one may exist at a time), with the art folder and the test's controller type.
    void Fresh() {
        holder.reset();
        holder = std::make_unique<Runtime>();
        holder->Get<ArtCache>().Configure({dir / "art", ""});
        holder->Get<ComponentFactory>().Register<Controller>("Controller");
        holder->Get<ComponentFactory>().Register<Walker>("Walker");
        holder->Get<ComponentFactory>().Register<Sprouts>("Sprouts").made = [](Component& c, SceneBuild&) {
            static_cast<Sprouts&>(c).Sprout();
        };
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    BuildReport Build(const std::string& text, const std::string& presets = "{}") {
        rt().BeginBuild();
        BuildReport r = BuildScene(rt(), rt().activeScene(), OrderedJson::parse(text), OrderedJson::parse(presets));
        rt().EndBuild();
        return r;
    }
    static std::string Objects(const std::string& objects) {
        return R"({"scene": "Room", "layouts": {"room": {"origin": [0, 1], "centre": [400, 500]}}, "objects": [)" +
               objects + "]}";
    }

    gt_test::TempDir dir{"gt-scenefile"};
    std::unique_ptr<Runtime> holder;
    Runtime& rt() { return *holder; }
};

TEST_F(SceneBuilderTest, ObjectsTakeTheirFlagsTransformsArtAndFields) {
    const auto r = Build(Objects(R"(
        {"name": "wall", "tag": "Wall", "layer": 3, "art": "room/wall", "sortingLayer": "Background",
         "sortingOrder": 4, "color": [1, 1, 1, 0.5], "position": [1, 2, 0], "scale": 2, "rotation": 30},
        {"name": "child", "parent": "wall", "active": false, "position": [0.5, 0]},
        {"name": "foam", "components": {"ScratchLayer": {"input": false, "brushRadius": 80}}})"));
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    GameObject* wall = rt().Find("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag, "Wall");
    EXPECT_EQ(wall->layer, 3);
    EXPECT_FLOAT_EQ(wall->transform.localPosition.y, 2);
    EXPECT_FLOAT_EQ(wall->transform.localScale.x, 2);
    EXPECT_FLOAT_EQ(wall->transform.localRotation, 30);
    auto* sr = wall->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite->name, "room/wall");
    EXPECT_EQ(sr->sortingLayerName, "Background");
    EXPECT_EQ(sr->sortingOrder, 4);
    EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
    GameObject* child = rt().Find("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform.parent(), &wall->transform);
    EXPECT_FALSE(child->activeSelf());
    auto* foam = rt().Find("foam")->GetComponent<ScratchLayer>();
    EXPECT_FALSE(foam->input);
    EXPECT_FLOAT_EQ(foam->brushRadius, 80);  // a 1920-high screen: design pixels are screen pixels
}

TEST_F(SceneBuilderTest, PositionsComeFromTheArtsViewBoxPivotAndAnchor) {
    const auto r = Build(Objects(R"(
        {"name": "wall", "art": "room/wall", "position": {"layout": "room"}},
        {"name": "lamp", "art": "room/lamp", "position": {"layout": "room"}},
        {"name": "spot", "position": {"layout": "room", "point": [500, 400], "offset": [0.25, 0]}},
        {"name": "ctl", "components": {"Controller": {"wall": "wall", "foam": null, "panel": "wall", "pieces": []}}})"));
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // The wall's centre (200, 250) is 2 units left and 2.5 up of the layout centre (400, 500) at (0, 1).
    const Vec3 w = rt().Find("wall")->transform.localPosition;
    EXPECT_NEAR(w.x, -2, 1e-5);
    EXPECT_NEAR(w.y, 3.5, 1e-5);
    // data-anchor puts the lamp's pivot at (400, 300) whatever its viewBox.
    const Vec3 l = rt().Find("lamp")->transform.localPosition;
    EXPECT_NEAR(l.x, 0, 1e-5);
    EXPECT_NEAR(l.y, 3, 1e-5);
    const Vec3 s = rt().Find("spot")->transform.localPosition;
    EXPECT_NEAR(s.x, 1.25, 1e-5);
    EXPECT_NEAR(s.y, 2, 1e-5);
}

// A piece placed from its main piece: the template of a carried item holds its pieces around the main one.
TEST_F(SceneBuilderTest, APieceCanSitWhereItsArtIsDrawnFromAnotherArt) {
    const auto r = Build(Objects(R"(
        {"name": "holder", "position": [5, 5, 0], "scale": 2},
        {"name": "wallByLamp", "parent": "holder", "art": "room/wall", "position": {"layout": "room", "from": "room/lamp"}},
        {"name": "lost", "position": {"layout": "room", "from": "room/none"}})"));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("room/none"), std::string::npos) << r.warnings[0];
    // The wall's centre (200, 250) from the lamp's anchor (400, 300): 2 left, 0.5 up, in the holder's own
    // units whatever the holder's place and scale.
    const Vec3 w = rt().Find("wallByLamp")->transform.localPosition;
    EXPECT_NEAR(w.x, -2, 1e-5);
    EXPECT_NEAR(w.y, 0.5, 1e-5);
}

// The wardrobe's shapes: a canvas drawn in the camera's world, a scrolling list whose content (written
// after it) stretches across it, a sliced panel.
TEST_F(SceneBuilderTest, CanvasSettingsStretchedRectsListContentAndSlicedImages) {
    const auto r = Build(Objects(R"(
        {"name": "canvas", "canvas": {"order": 3}, "components": {"Canvas": {"renderMode": 1, "sortingLayer": "Foreground"}}},
        {"name": "list", "parent": "canvas", "ui": {"anchor": [1, 0.5], "position": [-50, 0], "size": [300, 1000]},
         "components": {"ScrollList": {"content": "items"}}},
        {"name": "items", "parent": "list", "ui": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200]}},
        {"name": "panel", "parent": "canvas", "ui": {"size": [200, 200]},
         "components": {"Image": {"sprite": "room/wall", "type": "Sliced", "border": [10, 20, 30, 40]}}},
        {"name": "button", "parent": "canvas", "ui": {"sizeOf": "room/wall"}},
        {"name": "broken", "parent": "canvas", "ui": {"size": [10, 10]}, "components": {"ScrollList": {"content": "nothing"}}})"));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("\"broken\": ScrollList.content: no UI object named \"nothing\""), std::string::npos)
        << r.warnings[0];

    GameObject& canvas = *rt().Find("canvas");
    int canvases = 0;
    for (const auto& c : canvas.components()) canvases += dynamic_cast<const Canvas*>(c.get()) != nullptr;
    EXPECT_EQ(canvases, 1) << "configured, not added twice";
    EXPECT_EQ(canvas.GetComponent<Canvas>()->renderMode, CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.GetComponent<Canvas>()->sortingLayerName, "Foreground");

    const RectTransform* items = RectOf(*rt().Find("items"));
    EXPECT_EQ(rt().Find("list")->GetComponent<ScrollList>()->content.get(), items);
    EXPECT_EQ(items->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(items->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(items->pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(items->sizeDelta, (Vec2{0, 1200}));
    EXPECT_FLOAT_EQ(items->size().x, 300) << "as wide as the list";

    const UiImage* panel = rt().Find("panel")->GetComponent<UiImage>();
    ASSERT_TRUE(panel->sprite);
    EXPECT_EQ(panel->type, ImageType::Sliced);
    const float k = panel->sprite->pixelsPerUnit / 100.f;
    EXPECT_FLOAT_EQ(panel->border.left, 10 * k);
    EXPECT_FLOAT_EQ(panel->border.top, 40 * k);

    EXPECT_EQ(RectOf(*rt().Find("button"))->size(), (Vec2{200, 100})) << "the size the art is drawn at";

    const Json d = DumpScene(rt(), rt().activeScene());
    for (const Json& o : d["objects"]) {
        if (o["name"] == "list") {
            EXPECT_EQ(o["components"]["ScrollList"]["content"], "items");
        } else if (o["name"] == "panel") {
            EXPECT_EQ(o["components"]["Image"]["border"], Json::array({10, 20, 30, 40}));
        }
    }
}

TEST_F(SceneBuilderTest, ReferencesBindByNameAndEveryFaultNamesSceneObjectAndField) {
    struct Case {
        const char* fields;       // the Controller's fields in the description
        const char* warning;      // a fragment the one warning holds, or "" for none
    };
    const Case cases[] = {
        {R"("foam": "foamLayer", "pieces": ["wall", "deco"])", ""},
        {R"("foam": null, "pieces": [])", ""},
        {R"("foam": "wall", "pieces": [])", "Controller.foam: wrong kind: object \"wall\" has no ScratchLayer"},
        {R"("foam": "nothing", "pieces": [])", "Controller.foam: no object named \"nothing\""},
        {R"("pieces": [])", "Controller.foam: unset (no object named \"foam\")"},
        {R"("foam": null)", "Controller.pieces: unset"},
        {R"("foam": null, "pieces": ["wall", "panel"])", "Controller.pieces: wrong kind: object \"panel\" has no SpriteRenderer"},
    };
    for (const Case& c : cases) {
        Fresh();
        const auto r = Build(Objects(std::string(R"(
            {"name": "wall", "art": "room/wall"},
            {"name": "deco", "art": "room/lamp"},
            {"name": "panel"},
            {"name": "foamLayer", "art": "room/wall", "components": {"ScratchLayer": {}}},
            {"name": "ctl", "components": {"Controller": {)") + c.fields + "}}}"));
        Runtime& fresh = rt();
        SCOPED_TRACE(c.fields);
        if (*c.warning == 0) {
            EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        } else {
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_NE(r.warnings[0].find("scene \"Room\": object \"ctl\": "), std::string::npos) << r.warnings[0];
            EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
        }
        auto* ctl = fresh.Find("ctl")->GetComponent<Controller>();
        EXPECT_EQ(ctl->wall, fresh.Find("wall")->GetComponent<SpriteRenderer>());  // left out: bound by its name
        EXPECT_EQ(ctl->panel, fresh.Find("panel"));
        if (std::string(c.fields).find("foamLayer") != std::string::npos) {
            EXPECT_EQ(ctl->foam, fresh.Find("foamLayer")->GetComponent<ScratchLayer>());
            ASSERT_EQ(ctl->pieces.size(), 2u);
            EXPECT_EQ(ctl->pieces[1], fresh.Find("deco")->GetComponent<SpriteRenderer>());
        }
    }
}

TEST_F(SceneBuilderTest, MistakesInADescriptionAreWarningsNotCrashes) {
    const auto r = Build(Objects(R"(
        {"name": "a", "colour": [1, 1, 1, 1]},
        {"name": "b", "components": {"NoSuchType": {}}},
        {"name": "c", "components": {"ScratchLayer": {"input": 3, "nope": 1}}},
        {"name": "d", "parent": "nobody"},
        {"name": "e", "art": "room/missing", "position": {"layout": "room"}},
        {"name": "f", "preset": "nothing"},
        {"piece": "nothing"})"));
    const std::vector<std::string> expected = {
        "object \"a\": unknown key \"colour\"",       "no component type \"NoSuchType\"",
        "ScratchLayer.input: expects a bool",        "ScratchLayer.nope: no such field",
        "no parent named \"nobody\"",                 "layout of art \"room/missing\"",
        "no preset named \"nothing\"",               "no piece named \"nothing\""};
    ASSERT_EQ(r.warnings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(r.warnings[i].find(expected[i]), std::string::npos) << r.warnings[i];
    EXPECT_NE(rt().Find("d"), nullptr);  // made at the root
}

TEST_F(SceneBuilderTest, PresetsGiveDefaultsTheObjectOverrides) {
    const auto r = Build(Objects(R"(
        {"name": "foam", "preset": "layer", "art": "room/wall", "components": {"ScratchLayer": {"brushRadius": 10}}})"),
                         R"({"layer": {"sortingOrder": 7, "components": {"ScratchLayer": {"brushRadius": 60, "input": false}}}})");
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    GameObject* foam = rt().Find("foam");
    EXPECT_EQ(foam->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    EXPECT_FLOAT_EQ(foam->GetComponent<ScratchLayer>()->brushRadius, 10);
    EXPECT_FALSE(foam->GetComponent<ScratchLayer>()->input);
}

// The loading worker expands a description ahead (presets merged, the sprite shorthand as a first
// SpriteRenderer); the scene built from the expanded form is the scene built from the file as written,
// and a preset that does not exist is still the build's warning.
TEST_F(SceneBuilderTest, AnExpandedDescriptionBuildsTheSameScene) {
    const std::string text = Objects(R"(
        {"name": "foam", "preset": "layer", "art": "room/wall", "sortingOrder": 3, "color": [1, 1, 1, 0.5],
         "position": {"layout": "room"}, "components": {"ScratchLayer": {"brushRadius": 10}}},
        {"name": "lamp", "art": "room/lamp", "flipX": true, "position": {"layout": "room"},
         "components": {"SpriteRenderer": {"sortingLayer": "Foreground"}}},
        {"name": "odd", "preset": "nothing", "art": "room/wall"},
        {"name": "ctl", "components": {"Controller": {"step": 3, "wall": null, "panel": null, "pieces": ["foam", "lamp"]}}})");
    const std::string presets =
        R"({"layer": {"sortingOrder": 7, "components": {"ScratchLayer": {"brushRadius": 60, "input": false}}}})";
    const BuildReport asWritten = Build(text, presets);
    const Json written = DumpScene(rt(), rt().activeScene());

    Fresh();
    OrderedJson expanded = OrderedJson::parse(text);
    ExpandDescription(expanded, OrderedJson::parse(presets));
    EXPECT_FALSE(expanded["objects"][0].contains("preset"));
    EXPECT_FALSE(expanded["objects"][0].contains("sortingOrder"));
    EXPECT_EQ(expanded["objects"][0]["components"].begin().key(), "SpriteRenderer");
    EXPECT_EQ(expanded["objects"][2]["preset"], "nothing");
    const BuildReport fromExpanded = Build(expanded.dump(), presets);
    EXPECT_EQ(DumpScene(rt(), rt().activeScene()), written);
    EXPECT_EQ(fromExpanded.warnings, asWritten.warnings);
    ASSERT_EQ(fromExpanded.warnings.size(), 1u);
    EXPECT_NE(fromExpanded.warnings[0].find("no preset named \"nothing\""), std::string::npos);
    EXPECT_EQ(rt().Find("foam")->GetComponent<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(rt().Find("foam")->GetComponent<ScratchLayer>()->brushRadius, 10);
    EXPECT_TRUE(rt().Find("lamp")->GetComponent<SpriteRenderer>()->flipX);
}

TEST_F(SceneBuilderTest, TheDumpDescribesWhatWasBuilt) {
    Build(Objects(R"(
        {"name": "wall", "art": "room/wall", "sortingOrder": 2, "position": [1, 2, 0]},
        {"name": "child", "parent": "wall", "active": false},
        {"name": "ctl", "components": {"Controller": {"step": 3, "foam": null, "pieces": ["wall"]}}})"));
    const Json d = DumpScene(rt(), rt().activeScene());
    ASSERT_EQ(d["objects"].size(), 3u);
    const Json& wall = d["objects"][0];
    EXPECT_EQ(wall["name"], "wall");
    EXPECT_EQ(wall["art"], "room/wall");
    EXPECT_EQ(wall["sortingOrder"], 2);
    EXPECT_EQ(wall["position"], Json::array({1, 2, 0}));
    EXPECT_EQ(d["objects"][1]["parent"], "wall");
    EXPECT_EQ(d["objects"][1]["active"], false);
    const Json& ctl = d["objects"][2]["components"]["Controller"];
    EXPECT_EQ(ctl["step"], 3);
    EXPECT_EQ(ctl["wall"], "wall");
    EXPECT_EQ(ctl["pieces"], Json::array({"wall"}));
    EXPECT_EQ(ctl["foam"], nullptr);
    // Only the subtree of one object.
    EXPECT_EQ(DumpScene(rt(), rt().activeScene(), rt().Find("wall"))["objects"].size(), 2u);
}

// What a component makes of its own once its object is made is there for the references, with the
// fields it was given; a reference kept as a weak handle (a bar's fill, a child made after the bar) and a
// reference to a transform bind like any other; a UI element takes its pivot, and the dump gives it back.
TEST_F(SceneBuilderTest, MadeChildrenWeakReferencesAndPivotsBind) {
    const auto r = Build(Objects(R"(
        {"name": "Canvas", "canvas": {"order": 1}},
        {"name": "bar", "parent": "Canvas", "ui": {"anchor": [0.5, 0.5], "position": [10, 20], "size": [200, 30], "pivot": [0.5, 0.08]},
         "components": {"ProgressBar": {"value": 0.25, "fillRect": "bar/fill"}}},
        {"name": "fill", "parent": "bar", "ui": "fill"},
        {"name": "plant", "components": {"Sprouts": {"child": "leaf"}}},
        {"name": "ctl", "components": {"Controller": {"foam": null, "pieces": ["leaf"], "wall": "plant/leaf", "panel": "Canvas"}}},
        {"name": "walker"},
        {"name": "home"},
        {"name": "early", "components": {"Walker": {"home": "home", "stops": []}}},
        {"addTo": "walker", "components": {"Walker": {"stops": ["plant", "bar/fill"]}}})"));
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    auto* bar = rt().Find("bar")->GetComponent<ProgressBar>();
    EXPECT_EQ(bar->fillRect.get(), RectOf(*rt().Find("fill")));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(RectOf(*rt().Find("bar"))->pivot, (Vec2{0.5f, 0.08f}));
    GameObject* leaf = rt().Find("plant/leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(rt().Find("plant")->GetComponent<Sprouts>()->seenAtAwake);
    auto* ctl = rt().Find("ctl")->GetComponent<Controller>();
    EXPECT_EQ(ctl->wall, leaf->GetComponent<SpriteRenderer>());
    ASSERT_EQ(ctl->pieces.size(), 1u);
    EXPECT_EQ(ctl->pieces[0], ctl->wall);
    auto* walker = rt().Find("walker")->GetComponent<Walker>();
    EXPECT_EQ(walker->home, &rt().Find("home")->transform);
    ASSERT_EQ(walker->stops.size(), 2u);
    EXPECT_EQ(walker->stops[1], &rt().Find("fill")->transform);

    const Json d = DumpScene(rt(), rt().activeScene());
    EXPECT_EQ(d["objects"][1]["ui"]["pivot"], Json::array({0.5f, 0.08f}));
    EXPECT_FALSE(d["objects"][2]["ui"].contains("pivot"));  // the anchor's own point is left out
    EXPECT_EQ(d["objects"][1]["components"]["ProgressBar"]["fillRect"], "fill");

    // Components added later come after what was made in between (creation order is update order).
    Walker::updated.clear();
    rt().Frame();
    EXPECT_EQ(Walker::updated, (std::vector<std::string>{"early", "walker"}));

    // A fill that is no UI element is a warning; so is adding to an object that is not there, or anything
    // but components.
    Fresh();
    const auto bad = Build(Objects(R"(
        {"name": "Canvas", "canvas": {"order": 1}},
        {"name": "bar", "parent": "Canvas", "ui": "fill", "components": {"ProgressBar": {"fillRect": "plain"}}},
        {"name": "plain"},
        {"addTo": "nobody", "components": {"Walker": {}}},
        {"addTo": "plain", "position": [1, 2]})"));
    const std::vector<std::string> expected = {"addTo: no object named \"nobody\"", "addTo \"plain\": unknown key \"position\"",
                                               "ProgressBar.fillRect: no UI object named \"plain\""};
    ASSERT_EQ(bad.warnings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(bad.warnings[i].find(expected[i]), std::string::npos) << bad.warnings[i];
}

}  // namespace
