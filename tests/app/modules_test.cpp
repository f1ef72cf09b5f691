// The commands that speak to other modules: screenshot (render), sounds and mixer (audio), events
// (attribution), haptics, ads (scripted SDK), object_at (ui + physics). Each block is built when its
// module is in the build; the not_available answers of missing ones are checked in protocol_test.cpp.
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "tests/app/fixture.h"

#if GT_HAVE_ENGINE_RENDER
#include <array>

#include "app/save_notice.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#endif
#if GT_HAVE_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif
#if GT_HAVE_ENGINE_UI && GT_HAVE_ENGINE_PHYSICS
#include "engine/physics/collider.h"
#endif

using apptest::AutomationTest;
using apptest::Json;

#if GT_HAVE_ENGINE_RENDER
TEST(AutomationScreenshot, WritesTheFrameAsAPngInsideTheDataRoot) {
    // The test builds its own driver instead of using the fixture, because the screen size has to
    // be in the config before the game starts.
    e2e::GameDriver game([](app::SessionConfig& c) {
        c.scenes = apptest::TestScenes;
        c.screenWidth = 108;  // a small screen keeps the software renderer quick under the sanitizers
        c.screenHeight = 192;
    });
    // A relative path is taken from the data root. The test does not make the shots folder
    // beforehand.
    const Json r = game.Ok({{"cmd", "screenshot"}, {"path", "shots/first.png"}});
    EXPECT_EQ(r["width"], 108);
    EXPECT_EQ(r["height"], 192);
    const Json f = game.Ok({{"cmd", "file"}, {"name", "shots/first.png"}});
    // The file command describes a picture by its size and channels instead of returning its
    // contents as text.
    EXPECT_EQ(f["png"], (Json{{"width", 108}, {"height", 192}, {"channels", 4}}));
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::ReadPngFile((game.root().path() / "shots/first.png").string(), image, &error)) << error;
    // The main camera clears to its background colour: the picture is the frame, not a blank file.
    const engine::Color bg = game.runtime().Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor;
    // (54, 96) is the middle of the 108 by 192 picture. The tolerance of 2 allows for rounding
    // when a 0 to 1 colour becomes a byte.
    const uint8_t* px = image.At(54, 96);
    EXPECT_NEAR(px[0], bg.r * 255, 2);
    EXPECT_NEAR(px[1], bg.g * 255, 2);
    EXPECT_NEAR(px[2], bg.b * 255, 2);
    // The first path climbs out of the data root, and the second names a folder rather than a
    // file.
    for (const char* bad : {"../out.png", "shots/"})
        game.Fails({{"cmd", "screenshot"}, {"path", bad}}, "bad_argument");
    game.Fails({{"cmd", "screenshot"}}, "bad_argument");
    // An absolute path is the client's own choice of where the picture goes.
    const auto outside = std::filesystem::temp_directory_path() / ("gt-shot-" + std::to_string(::getpid()) + ".png");
    game.Ok({{"cmd", "screenshot"}, {"path", outside.string()}});
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
}
#endif

#if GT_HAVE_ENGINE_RENDER
// A screenshot writes only a .png, and never over (or into the place of) the game's own files: the store,
// the save file, a kept picture, the caches. Names are resolved as the kernel resolves them first.
TEST(AutomationScreenshot, NeverReplacesOrBlocksTheGamesOwnFiles) {
    e2e::GameDriver game([](app::SessionConfig& c) {
        c.scenes = apptest::TestScenes;
        c.screenWidth = 54;
        c.screenHeight = 96;
    });
    namespace fs = std::filesystem;
    const fs::path root = game.root().path();
    // Setting a field makes the game save, so the store and the save file hold real data before
    // the refusals are tried.
    game.Ok({{"cmd", "record"}, {"set", {{"diamond", 777}}}});
    // This is a plain file beside the files folder whose name merely starts with the same letters,
    // so a check on the folder alone would miss it.
    std::ofstream(root / "files眼影") << "picture";
    fs::create_directories(root / "cache");
    std::ofstream(root / "cache/art-1.px") << "cache";
    const fs::path outside = fs::temp_directory_path() / ("gt-shot-out-" + std::to_string(::getpid()));
    fs::create_directories(outside / "a/b");
    // The kernel follows a link before it applies "..". From files/outlink the path goes to a/b,
    // then up twice to the outside folder, so files/outlink/../../x.png means x.png there. Reading
    // the text alone would give x.png in the data root.
    fs::create_symlink(outside / "a/b", root / "files/outlink");
    fs::create_symlink(outside / "a/b", root / "rootlink");
    // A FIFO has an acceptable name but is not a regular file. Opening one for writing waits until
    // a reader comes, which would hang the game.
    ASSERT_EQ(mkfifo((root / "fifo.png").c_str(), 0644), 0);
    // The snapshot pairs each path with its contents, so a new, missing or changed file shows up.
    // It takes regular files only, since reading the FIFO would block, and it does not walk
    // through the links, so the outside folder needs checks of its own. Sorting is needed because
    // folder order is not fixed.
    auto snapshot = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) files.push_back({it->path().string(), *engine::ReadFile(it->path().string())});
        std::sort(files.begin(), files.end());
        return files;
    };
    // Taken once all the setup is done, so that a difference later can only come from the commands
    // in the loop.
    const auto before = snapshot();
    const std::string abs = root.string();
    // The list covers the store and its side file, the save file and a path beneath it, pictures
    // and new names in files, the caches, and endings other than a lower-case .png. A bare ".png"
    // has no name before the ending. The absolute forms reach the same places by their full path.
    for (const std::string& bad : std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3-wal", "files/GameData.json",
                                  "files/GameData.json/x.png", "files/ScreenShot.png", "files/new.png",
                                  "files眼影", "files眼影.png", "cache/art-1.px", "cache/x.png", "cache/sounds/x.png",
                                  "shot.PNG", "shot", ".png", "files/outlink/../../x.png", "rootlink/../../y.png",
                                  "fifo.png", abs + "/prefs.sqlite3", abs + "/files/ScreenShot.png",
                                  abs + "/cache/x.png", abs + "/x/../files/y.png"}) {
        // Names the path in the failure message, which would otherwise give only the line inside
        // the loop.
        SCOPED_TRACE(bad);
        game.Fails({{"cmd", "screenshot"}, {"path", bad}}, "bad_argument");
    }
    // Comparing inside EXPECT_TRUE keeps the raw contents of the database out of the output when
    // this fails.
    EXPECT_TRUE(snapshot() == before) << "a refused screenshot touched a file";
    EXPECT_FALSE(fs::exists(outside / "x.png"));
    EXPECT_FALSE(fs::exists(outside / "a/y.png"));
    // What a tool does ask for still works: a .png of its own in the data root, or anywhere it names.
    game.Ok({{"cmd", "screenshot"}, {"path", "shots/hub.png"}});
    // The name starts with "files" but is not the files folder, and the path ends in the data root
    // itself, where a new .png is allowed.
    game.Ok({{"cmd", "screenshot"}, {"path", "files-of-mine/../hub2.png"}});
    game.Ok({{"cmd", "screenshot"}, {"path", (outside / "a/b/mine.png").string()}});
    EXPECT_TRUE(fs::exists(outside / "a/b/mine.png"));
    // The comma after 777 ends the number, so a value such as 7770 would not match.
    EXPECT_EQ(game.Ok({{"cmd", "record"}})["record"].get<std::string>().find("\"diamond\":777,") != std::string::npos,
              true);
    // This folder lies beyond the driver's data root, so the test has to remove it itself.
    fs::remove_all(outside);
}
#endif

#if GT_HAVE_ENGINE_RENDER
// The window's notice: the first failed save of a run shows a panel at the top for a few seconds, once.
TEST(SaveNotice, TheFirstFailedSaveShowsAPanelOnceThenItLeaves) {
    e2e::GameDriver game([](app::SessionConfig& c) {
        c.scenes = apptest::TestScenes;
        c.screenWidth = 540;
        c.screenHeight = 960;
    });
    app::SaveNotice& notice = app::AddSaveNotice(game.runtime());
    // The pixel is copied into an array because p points into shot, which is gone once the lambda
    // returns.
    auto pixel = [&] {
        const engine::Image shot = game.runtime().Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32);
        const uint8_t* p = shot.At(22, 193);  // inside the panel, left of its text
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Taken before any notice, this is the picture to compare with both while the panel shows and
    // after it has left.
    const auto plain = pixel();
    // Watch takes the number of failed saves so far and the seconds since the last call. A count
    // of zero must show nothing however much time passes.
    notice.Watch(0, 0.1f);
    EXPECT_FALSE(notice.showing()) << "no failed save, no notice";
    notice.Watch(1, 0.016f);
    ASSERT_TRUE(notice.showing());
    const auto shown = pixel();
    EXPECT_NE(shown, plain) << "the panel is drawn";
    // Only the order of the channels is checked, red above green, so the shade may change without
    // breaking the test.
    EXPECT_LT(shown[1], shown[0]) << "in the notice's plum colour";
    // 420 steps of 1/60 make seven seconds. The count stays at 1, so only the passing of time can
    // close the panel.
    for (int i = 0; i < 7 * 60; ++i) notice.Watch(1, 1.f / 60);
    EXPECT_FALSE(notice.showing()) << "it leaves after a few seconds";
    EXPECT_EQ(pixel(), plain);
    // The count rises from 1 to 5, which is new failures and not just the old one seen again, and
    // still no second panel opens.
    notice.Watch(5, 0.016f);
    EXPECT_FALSE(notice.showing()) << "once per run, however many saves fail";
}
#endif

#if GT_HAVE_ENGINE_AUDIO
TEST_F(AutomationTest, SoundsListWhatWasPlayedAndWhatStillPlays) {
    auto& audio = rt().Get<engine::Audio>();
    // The reply's next is the number the following sound will get. Passing it back as since leaves
    // out whatever the scene had already played.
    const size_t before = Ok({{"cmd", "sounds"}})["next"];
    ASSERT_TRUE(audio.Play("Effects", "Completed")) << "the shipped recipe plays";
    Json r = Ok({{"cmd", "sounds"}, {"since", before}});
    EXPECT_EQ(r["played"], Json::array({{{"db", "Effects"}, {"name", "Completed"}}}));
    // Nothing has been stepped since Play, so the sound is both in the history and still sounding.
    EXPECT_EQ(r["playing"], Json::array({{{"db", "Effects"}, {"name", "Completed"}}}));
    EXPECT_EQ(r["next"], before + 1);
    // Game time has to pass for the sound to end. It then leaves playing but stays in played.
    Ok({{"cmd", "wait"}, {"seconds", 5}});
    r = Ok({{"cmd", "sounds"}, {"since", before}});
    EXPECT_EQ(r["playing"], Json::array()) << "a one-shot ends";
    EXPECT_EQ(r["played"].size(), 1u);
    Ok({{"cmd", "restart"}});
    r = Ok({{"cmd", "sounds"}, {"since", before}});
    EXPECT_EQ(r["played"].size(), 1u) << "the list lives for the process";
    // Numbering carries on over a restart, so a since value taken before it still points at the
    // same place.
    EXPECT_EQ(r["next"], before + 1);
    Fails({{"cmd", "sounds"}, {"since", -2}}, "bad_argument");
}

TEST_F(AutomationTest, MixerReportsBothParametersInDecibels) {
    EXPECT_EQ(Ok({{"cmd", "mixer"}})["params"], (Json{{"BG Volume", 0}, {"Effects Volume", 0}}));
    // The value comes back as the same number of decibels that was set, with no conversion to a
    // linear volume.
    rt().Get<engine::Audio>().SetParameter("BG Volume", -80);
    EXPECT_EQ(Ok({{"cmd", "mixer"}})["params"]["BG Volume"], -80);
}
#endif

#if GT_HAVE_SERVICES_ATTRIBUTION
TEST_F(AutomationTest, EventsListEverySentEventAndOutliveRestart) {
    auto& events = game->session().session().recorders().events;
    // The game may have sent events of its own while starting, so the test counts from here rather
    // than from zero.
    const size_t before = events.size();
    events.SendEvent("Level Start", {{"Level Start", "level : 1 Count:0"}});
    events.SendEvent("SubUI Enter", {{"SubUI Enter", "x"}});
    Json r = Ok({{"cmd", "events"}, {"since", before}});
    ASSERT_EQ(r["events"].size(), 2u);
    EXPECT_EQ(r["events"][0], (Json{{"name", "Level Start"}, {"values", {{"Level Start", "level : 1 Count:0"}}}}));
    EXPECT_EQ(r["next"], before + 2);
    Ok({{"cmd", "restart"}});
    // One past the earlier mark skips "Level Start" and leaves the second event, which also shows
    // that the restart did not renumber the list.
    r = Ok({{"cmd", "events"}, {"since", before + 1}});
    ASSERT_EQ(r["events"].size(), 1u);
    EXPECT_EQ(r["events"][0]["name"], "SubUI Enter");
    // A mark far beyond the end is answered with an empty list and is not an error.
    EXPECT_EQ(Ok({{"cmd", "events"}, {"since", 1000000}})["events"], Json::array());
}
#endif

#if GT_HAVE_SERVICES_HAPTICS
TEST_F(AutomationTest, HapticsCountsSelectionTicks) {
    EXPECT_EQ(Ok({{"cmd", "haptics"}})["selection"], 0);
    // The ticks go straight to the recorder the command reads, so the test does not depend on any
    // game object causing them.
    game->session().session().recorders().haptics.Selection();
    game->session().session().recorders().haptics.Selection();
    EXPECT_EQ(Ok({{"cmd", "haptics"}})["selection"], 2);
    Ok({{"cmd", "restart"}});
    // Like sounds and events, the count belongs to the process and not to one run of the game.
    EXPECT_EQ(Ok({{"cmd", "haptics"}})["selection"], 2);
}
#endif

#if GT_HAVE_SERVICES_ADS
TEST_F(AutomationTest, AdsScriptTheSdkAndReportItsCalls) {
    Json r = Ok({{"cmd", "ads"}});
    EXPECT_TRUE(r["calls"].is_array());
    // With no ad on screen the member is still present, as null, so a client can always read it.
    EXPECT_TRUE(r["showing"].is_null());
    Ok({{"cmd", "ads"}, {"sdk", "start"}});
    Ok({{"cmd", "ads"}, {"fill", {{"interstitial", false}, {"rv", true}}}});
    Ok({{"cmd", "ads"}, {"revenue", 0.01}, {"format", "interstitial"}});
    // The command is well formed, but no ad is showing that could be finished. That is why the
    // code is not_actionable here, while the malformed commands below give bad_argument.
    const Json nothing = Fails({{"cmd", "ads"}, {"finish", "reward"}}, "not_actionable");
    // Unknown words, an empty fill and wrong types are refused, and revenue needs a known format
    // beside it. The last case is made of two orders that are each valid alone: one command may
    // carry only one.
    const Json bad[] = {
        {{"cmd", "ads"}, {"sdk", "stop"}},
        {{"cmd", "ads"}, {"fill", {{"banner", true}}}},
        {{"cmd", "ads"}, {"fill", {{"rv", 1}}}},
        {{"cmd", "ads"}, {"fill", Json::object()}},
        {{"cmd", "ads"}, {"finish", "later"}},
        {{"cmd", "ads"}, {"revenue", 1}},
        {{"cmd", "ads"}, {"revenue", "1"}, {"format", "rv"}},
        {{"cmd", "ads"}, {"revenue", 1}, {"format", "video"}},
        {{"cmd", "ads"}, {"sdk", "start"}, {"finish", "close"}},
    };
    for (const Json& c : bad) Fails(c, "bad_argument");
}
#endif

#if GT_HAVE_ENGINE_UI && GT_HAVE_ENGINE_PHYSICS
TEST_F(AutomationTest, ObjectAtNamesTheColliderUnderThePoint) {
    engine::GameObject& box = *rt().Find("Box");
    box.AddComponent<engine::BoxCollider2D>().size = {2, 1};  // world (0..2, 1.5..2.5)
    // One frame runs between adding the collider and asking for it.
    Ok({{"cmd", "step"}, {"frames", 1}});
    // This is the pixel at Box's centre, world (1, 2), inside the collider. The point (10, 10)
    // used next is about world (-5.3, -9.5), far from it.
    Json r = Ok({{"cmd", "object_at"}, {"x", 640}, {"y", 1160}});
    EXPECT_EQ(r["collider"], "Box");
    EXPECT_TRUE(r["ui"].is_null());
    r = Ok({{"cmd", "object_at"}, {"x", 10}, {"y", 10}});
    EXPECT_TRUE(r["collider"].is_null());
    // No step follows the change of layer, so the filter has to read the layer at the moment of
    // the query.
    box.layer = 2;  // "Ignore Raycast" is not among the default layers
    EXPECT_TRUE(Ok({{"cmd", "object_at"}, {"x", 640}, {"y", 1160}})["collider"].is_null());
    Fails({{"cmd", "object_at"}, {"x", 1}}, "bad_argument");
}
#endif

#if GT_HAVE_GAME_STATE
TEST_F(AutomationTest, RecordSetsFieldsSavesAsTheGameDoesAndSurvivesRestart) {
    const Json fresh = Ok({{"cmd", "record"}});
    ASSERT_TRUE(fresh["record"].is_string());
    // The record comes back as a string of JSON text, so its fields are searched for as text
    // rather than read as members.
    EXPECT_NE(fresh["record"].get<std::string>().find("\"diamond\":100"), std::string::npos) << fresh;
    EXPECT_FALSE(Ok({{"cmd", "prefs"}})["prefs"].contains("data")) << "reading the record saves nothing";

    // 123456789012 does not fit in 32 bits, so it would come back changed if the field were
    // narrowed on the way. The three fields also cover a small number, a large one and a bool.
    const Json set = Ok({{"cmd", "record"}, {"set", {{"diamond", 5}, {"pet1ticks", 123456789012LL}, {"BGM", false}}}});
    const std::string text = set["record"];
    EXPECT_NE(text.find("\"diamond\":5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"pet1ticks\":123456789012"), std::string::npos) << text;
    // The reply, the preference and the file must hold the same text, character for character.
    EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["data"], text) << "saved under the preference \"data\"";
    EXPECT_EQ(Ok({{"cmd", "file"}, {"name", "files/GameData.json"}})["text"], text) << "and as the file";
    EXPECT_EQ(set["saved"], (Json{{"store", true}, {"file", true}})) << "the reply says where the save went";

    // The second case matters most: diamond 6 is valid by itself, but the unknown field beside it
    // must stop the whole set. The comparison after the loop would show a 6 that slipped through.
    const Json bad[] = {
        {{"cmd", "record"}, {"set", {{"diamond", "many"}}}},
        {{"cmd", "record"}, {"set", {{"diamond", 6}, {"noSuchField", 1}}}},
        {{"cmd", "record"}, {"set", {{"unlockList", {1, 2}}}}},
        {{"cmd", "record"}, {"set", Json::array()}},
        {{"cmd", "record"}, {"set", 5}},
    };
    for (const Json& c : bad) Fails(c, "bad_argument");
    EXPECT_EQ(Ok({{"cmd", "record"}})["record"], text) << "a refused set changes nothing";

    Ok({{"cmd", "restart"}});
    EXPECT_EQ(Ok({{"cmd", "record"}})["record"], text) << "the next run loads what was saved";
}

// A save that does not reach a copy says so, and the game goes on.
TEST_F(AutomationTest, RecordSetRepliesWhichCopiesTheSaveReached) {
    namespace fs = std::filesystem;
    const fs::path file = game->root().path() / "files/GameData.json";
    // A folder with something in it can be neither opened as a file nor replaced by renaming one
    // over it, so this copy of the save is sure to fail.
    fs::create_directories(file / "x");  // GameData.json is a folder
    // Ok is right here: the set itself worked, and the copy that failed is reported in saved
    // instead of as an error.
    const Json r = Ok({{"cmd", "record"}, {"set", {{"diamond", 9}}}});
    EXPECT_EQ(r["saved"], (Json{{"store", true}, {"file", false}}));
    fs::remove_all(file);
    // Once the folder is gone the next save reaches both copies without a restart.
    EXPECT_EQ(Ok({{"cmd", "record"}, {"set", {{"diamond", 10}}}})["saved"], (Json{{"store", true}, {"file", true}}));
}

// Two big sets build a record over the loader's limit: the second is refused and the coins survive.
TEST_F(AutomationTest, ARecordTooBigToLoadIsRefusedAndTheLastGoodOneKept) {
    Ok({{"cmd", "record"}, {"set", {{"diamond", 5000}}}});
    // Each string is 600,000 bytes, so each set fits in one command line of at most 1 MiB.
    // Together they pass 1,200,000 bytes in the record, which is why it takes two commands to go
    // over the limit.
    const Json half = Json::array({std::string(600000, 'a')});
    const std::string good = Ok({{"cmd", "record"}, {"set", {{"unlockList", half}}}})["record"];
    const Json r = Fails({{"cmd", "record"}, {"set", {{"头发", std::string(600000, 'b')}}}}, "bad_argument");
    EXPECT_NE(r["error"].get<std::string>().find("over the limit"), std::string::npos) << r;
    // The refused field must not stay in the live record either, or a later save would write it
    // out.
    EXPECT_EQ(Ok({{"cmd", "record"}})["record"], good);
    // The restart makes the game load from its saved copies, which shows that the oversized record
    // never reached them.
    Ok({{"cmd", "restart"}});
    const std::string again = Ok({{"cmd", "record"}})["record"];
    EXPECT_EQ(again, good) << "the next start loads the last good record";
    EXPECT_NE(again.find("\"diamond\":5000,"), std::string::npos);
}
#endif
