// find, query, set and state: the record of an object as the protocol defines it, and the state reply.
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;

namespace {
// Screen numbers come out of float camera maths: equal to a few thousandths of a pixel.
void ExpectNear(const Json& got, std::vector<double> want) {
    // The two ASSERT lines return only from this helper, so the calling test carries on after a
    // failure here. They also keep the loop from indexing past the end of an array shorter than
    // the expected one.
    ASSERT_TRUE(got.is_array()) << got;
    ASSERT_EQ(got.size(), want.size()) << got;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i].get<double>(), want[i], 1e-3) << got;
}
}  // namespace

TEST_F(AutomationTest, FindRecordHasEveryMember) {
    const Json r = Ok({{"cmd", "find"}, {"name", "Box"}});
    EXPECT_EQ(r["found"], true);
    EXPECT_EQ(r["path"], "Box");
    EXPECT_EQ(r["active"], true);
    EXPECT_EQ(r["activeInHierarchy"], true);
    EXPECT_EQ(r["layer"], 5);
    EXPECT_EQ(r["tag"], "Player");
    // Position and scale are compared exactly because they are whole numbers straight from the
    // transform. Only the values below have been through the camera.
    EXPECT_EQ(r["position"], Json::array({1, 2, 0}));
    EXPECT_EQ(r["scale"], Json::array({1, 1, 1}));
    // At 100 pixels per world unit and with the camera's centre at (540, 960), Box at (1, 2) lands
    // on 540 + 100 and 960 + 200. The rect below is 200 by 100 pixels around that same point.
    ExpectNear(r["screen"], {640, 1160});  // the collider's centre, though the sprite came first
    ExpectNear(r["rect"], {540, 1110, 740, 1210});
    const Json& probe = r["components"]["Probe"];
    EXPECT_EQ(probe["enabled"], true);
    EXPECT_EQ(probe["count"], 0);
    EXPECT_EQ(probe["speed"], 0.5);
    EXPECT_EQ(probe["label"], "box");
    EXPECT_EQ(probe["flag"], false);
    // A reference to another object reads as a plain string. It cannot be written back that way:
    // the set test below refuses a string for this field.
    EXPECT_EQ(probe["target"], "Box2");
    EXPECT_TRUE(r["components"].contains("BoxCollider2D"));
    EXPECT_TRUE(r["components"].contains("SpriteRenderer"));
}

TEST_F(AutomationTest, FindScreenPointFallsBackFromColliderToSpriteToRectToPosition) {
    // The point is the middle of the rect on the next line: (290 + 390) / 2 = 340 and (610 + 710)
    // / 2 = 660.
    ExpectNear(Ok({{"cmd", "find"}, {"name", "Box2"}})["screen"], {340, 660});
    ExpectNear(Ok({{"cmd", "find"}, {"name", "Box2"}})["rect"], {290, 610, 390, 710});
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Panel"}})["rect"], Json::array({100, 200, 400, 600}));
    const Json pointer = Ok({{"cmd", "find"}, {"name", "Pointer"}});
    // With nothing to measure, the point is the object's own position put through the camera, and
    // the rect member is left out altogether rather than sent empty.
    ExpectNear(pointer["screen"], {540, 960});
    EXPECT_FALSE(pointer.contains("rect")) << "no collider, sprite or rect: no rect";
}

TEST_F(AutomationTest, FindFollowsTheMainCamera) {
    engine::GameObject* cam = rt().Find("Main Camera");
    // Moving the camera over Box at (1, 2) must bring Box to the middle of the screen. No step is
    // sent in between, so find has to project with the camera as it stands when the command
    // arrives.
    cam->transform.localPosition = {1, 2, -10};
    cam->GetComponent<engine::Camera>()->orthographicSize = 4.8f;  // 200 pixels per unit
    ExpectNear(Ok({{"cmd", "find"}, {"name", "Box"}})["screen"], {540, 960});
    // The same collider now covers 400 by 200 pixels, twice the size seen in the first test,
    // because the scale went from 100 to 200 pixels per unit.
    ExpectNear(Ok({{"cmd", "find"}, {"name", "Box"}})["rect"], {340, 860, 740, 1060});
}

TEST_F(AutomationTest, FindInactiveAndPathsAndMissing) {
    const Json child = Ok({{"cmd", "find"}, {"name", "Hidden/Child"}});
    EXPECT_EQ(child["found"], true);
    EXPECT_EQ(child["path"], "Hidden/Child");
    // The two flags differ here: active is the object's own switch, while activeInHierarchy is
    // also false when a parent is off, as Hidden is.
    EXPECT_EQ(child["active"], true);
    EXPECT_EQ(child["activeInHierarchy"], false);
    const Json hidden = Ok({{"cmd", "find"}, {"name", "Hidden"}});
    EXPECT_EQ(hidden["active"], false);
    const Json none = Ok({{"cmd", "find"}, {"name", "Nobody"}});
    // The whole reply is compared, so a miss must carry no path, components or other member of a
    // record.
    EXPECT_EQ(none, (Json{{"ok", true}, {"found", false}})) << "found:false is an answer, not a failure";
    // Box exists and a Child exists under Hidden, but the path as a whole does not. A match on one
    // part of it is not enough.
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Box/Child"}})["found"], false);
    Fails({{"cmd", "find"}}, "bad_argument");
    Fails({{"cmd", "find"}, {"name", 3}}, "bad_argument");
    Fails({{"cmd", "find"}, {"name", ""}}, "bad_argument");
}

TEST_F(AutomationTest, FindSeesSurvivorsAfterTheActiveScene) {
    engine::GameObject& keeper = rt().CreateObject("Keeper");
    // This has to come before the scene change, which takes away the objects of the old scene that
    // are not marked, such as Box.
    rt().DontDestroyOnLoad(keeper);
    apptest::ComponentOf<apptest::SceneLoader>(rt(), "Loader")->loadAfterFrames = 0;
    // The wait drives the game until the loader has brought in scene 1. The three finds below then
    // look at a survivor, an object that went with the old scene and one that came with the new.
    Ok({{"cmd", "wait_scene"}, {"scene", 1}});
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Keeper"}})["found"], true);
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Box"}})["found"], false);
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Thing"}})["components"]["Probe"]["label"], "thing");
}

TEST_F(AutomationTest, QueryListsRecordsInSceneOrder) {
    // This is a copy because Ok returns a reference, and the lambda below sends another command
    // while these records are still being compared.
    Json r = Ok({{"cmd", "query"}, {"component", "Probe"}});
    ASSERT_EQ(r["objects"].size(), 2u);
    EXPECT_EQ(r["objects"][0]["path"], "Box");
    EXPECT_EQ(r["objects"][1]["path"], "Hidden/Child") << "inactive objects too";
    // A query entry must be the same record that find gives, less the reply's own ok member, so a
    // member added to one has to appear in the other.
    EXPECT_EQ(r["objects"][0], [&] {
        Json f = Ok({{"cmd", "find"}, {"name", "Box"}});
        f.erase("ok");
        return f;
    }());
    // An unknown component name is a valid question with an empty answer. Only a missing or empty
    // name is an error.
    EXPECT_EQ(Ok({{"cmd", "query"}, {"component", "Nothing"}})["objects"], Json::array());
    Fails({{"cmd", "query"}}, "bad_argument");
    Fails({{"cmd", "query"}, {"component", ""}}, "bad_argument");
}

TEST_F(AutomationTest, SetChangesOneFieldWithItsType) {
    EXPECT_EQ(Ok({{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}, {"field", "count"}, {"value", 42}})["value"], 42);
    // The reply could merely echo the request, so the field is also read from the live component.
    EXPECT_EQ(apptest::ComponentOf<apptest::Probe>(rt(), "Box")->count, 42);
    Ok({{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}, {"field", "speed"}, {"value", 0.25}});
    Ok({{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}, {"field", "label"}, {"value", "新"}});
    Ok({{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}, {"field", "flag"}, {"value", true}});
    const Json probe = Ok({{"cmd", "find"}, {"name", "Box"}})["components"]["Probe"];
    // 0.25 has an exact binary form, so equality holds whether the field stores it as float or
    // double.
    EXPECT_EQ(probe["speed"], 0.25);
    EXPECT_EQ(probe["label"], "新");
    EXPECT_EQ(probe["flag"], true);

    struct Case {
        Json cmd;
        const char* code;
    };
    const Json base = {{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}};
    auto with = [&](const char* field, Json value) {
        // Each case starts from its own copy of base, so no field or value leaks from one case
        // into the next.
        Json c = base;
        c["field"] = field;
        c["value"] = std::move(value);
        return c;
    };
    // Types are strict: "7" is not parsed into a number, 1.5 is not cut to an int and 1 is not
    // taken as true. An unknown field, component or object gives not_found, while a command that
    // lacks its value or name gives bad_argument.
    const Case cases[] = {
        {with("count", "7"), "bad_argument"},
        {with("count", 1.5), "bad_argument"},
        {with("flag", 1), "bad_argument"},
        {with("label", 5), "bad_argument"},
        {with("target", "Box"), "bad_argument"},
        {with("nothing", 1), "not_found"},
        {{{"cmd", "set"}, {"name", "Box"}, {"component", "Nope"}, {"field", "count"}, {"value", 1}}, "not_found"},
        {{{"cmd", "set"}, {"name", "Nobody"}, {"component", "Probe"}, {"field", "count"}, {"value", 1}}, "not_found"},
        {{{"cmd", "set"}, {"name", "Box"}, {"component", "Probe"}, {"field", "count"}}, "bad_argument"},
        {{{"cmd", "set"}, {"component", "Probe"}, {"field", "count"}, {"value", 1}}, "bad_argument"},
    };
    for (const Case& c : cases) Fails(c.cmd, c.code);
    EXPECT_EQ(apptest::ComponentOf<apptest::Probe>(rt(), "Box")->count, 42) << "failures change nothing";
}

TEST_F(AutomationTest, StateNamesTheSceneAndTime) {
    Ok({{"cmd", "step"}, {"frames", 3}});
    const Json r = Ok({{"cmd", "state"}});
    EXPECT_EQ(r["scene"], 0);
    EXPECT_EQ(r["sceneName"], "Main");
    EXPECT_EQ(r["frame"], 3);
    // Three frames at 60 a second make 3 / 60 = 0.05 seconds of game time.
    EXPECT_NEAR(r["time"].get<double>(), 0.05, 1e-6);
    EXPECT_TRUE(r["views"].is_array());
    EXPECT_TRUE(r["popups"].is_array());
}
