// The hub's own behaviours: music, the ambient bubble's cycle and when the story teaching shows (the
// bubbles, the book and the album are tested with game/stories).
#include "tests/game/shell/shell_fixture.h"

#include "game/behaviours/teach_view.h"

using namespace shell_test;
using engine::Vec2;

namespace {
// Builds a hub by hand from a controller, a bubble and a teaching overlay, then reads their state
// as frames pass. Boot is left to the tests, so a record or a playing sound can be prepared
// between Boot and Start, before the hub first runs. The controller alternates between counting
// with the bubble hidden and showing one picture, while the overlay depends on flags in the
// record.
struct HubTest : ShellWorld {
    // A hub with a controller, a bubble with three pictures and the teaching overlay.
    void Start() {
        rt().SetSceneList({Scene("Hub", 0, [](engine::Scene&) { BuildHub(); }), Scene("One", 0), Scene("Two", 0),
                           Scene("Three", 0), Scene("Four", 0), Scene("Five", 0), Scene("Story", 0)});
        rt().StartWithScene(0);
        rt().Frame();
    }
    static void BuildHub() {
        engine::Runtime& r = engine::Runtime::Current();
        auto& c = r.CreateObject("MainSceneController").AddComponent<game::MainSceneController>();
        auto& bubble = r.CreateObject("bubble");
        c.bubble = &bubble;
        c.bubbleAnimator = &bubble.AddComponent<engine::Animator>();
        for (int i = 0; i < 3; ++i) {
            auto& pic = r.CreateObject("Picture" + std::to_string(i), &bubble.transform);
            // The order of this list is the order in which the bubble shows its pictures.
            c.spriteList.push_back(&pic.AddComponent<engine::SpriteRenderer>());
        }
        bubble.SetActive(false);

        auto& teachGo = engine::CreateCanvas(r, "TeachCanvas", 40);
        auto& teachRoot = engine::CreateUiObject(r, "Teach", &teachGo.transform);
        auto& teach = teachGo.AddComponent<game::TeachView>();
        teach.teachCanvas = teachGo.GetComponent<engine::Canvas>();
        teach.teachAnimator = &teachRoot.AddComponent<engine::Animator>();
        // Starts off, so an enabled canvas in the teaching test proves that the view turned it on.
        teach.teachCanvas->SetEnabled(false);
        r.Get<engine::UiManager>().RegisterView(teachRoot, "General", "Teach", false);

    }
    game::MainSceneController& Controller() {
        return *rt().Find("MainSceneController")->GetComponent<game::MainSceneController>();
    }
    // Gives the index of the picture only if exactly one is active. Otherwise the result is
    // negative and tells how many were: none gives -1, two give -3, so a wrong count can't pass
    // for a valid index.
    int ShownPicture() {
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (rt().Find("bubble/Picture" + std::to_string(i))->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -1 - count;
    }
};
}  // namespace

TEST_F(HubTest, StopsEverythingAndPlaysBothMusicLayers) {
    Boot();
    auto& audio = rt().Get<engine::Audio>();
    // Looping keeps this sound from ending by itself, so its absence later means that the hub
    // stopped it.
    audio.Play("Effects", "click").SetLoop(true);  // left over from before
    Start();
    std::vector<std::string> playing;
    for (auto& p : audio.Playing()) playing.push_back(p.db + "/" + p.name);
    EXPECT_EQ(playing, (std::vector<std::string>{"BG/bgm1", "BG/bgm2"}));
}

TEST_F(HubTest, AmbientBubbleWalksThePictures) {
    Boot();
    Start();
    auto* bubble = rt().Find("bubble");
    // Just short of the seven seconds of counting, so the bubble must still be hidden.
    Seconds(6.9f);
    EXPECT_FALSE(bubble->activeSelf());
    std::vector<int> order;
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Counting until the 7th second, then shown for 4.
        for (int i = 0; i < 660 && !bubble->activeSelf(); ++i) rt().Frame();
        ASSERT_TRUE(bubble->activeSelf());
        EXPECT_FALSE(Controller().isCount);
        EXPECT_TRUE(Controller().bubbleAnimator->enabled());
        order.push_back(ShownPicture());
        Seconds(3.95f);
        EXPECT_TRUE(bubble->activeSelf());
        // The steps of 3.95 s and 0.1 s enclose the end of the 4 s display; counting and the
        // animator must switch over together with the bubble.
        Seconds(0.1f);
        EXPECT_FALSE(bubble->activeSelf());
        EXPECT_TRUE(Controller().isCount);
        EXPECT_FALSE(Controller().bubbleAnimator->enabled());
        Seconds(6.8f);
        EXPECT_FALSE(bubble->activeSelf());
    }
    // Four cycles over three pictures, so the last one shows the wrap back to 0.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(HubTest, StoryTeachingOnlyAfterAStoryUntilTheBook) {
    struct Case {
        bool firstStory, isteachStory, shown;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        Boot();
        // Set in memory without a save, which is enough because Start follows in the same boot;
        // after Start it would be too late for the hub's first frame.
        Record().firstStory = c.firstStory;
        Record().isteachStory = c.isteachStory;
        Start();
        EXPECT_EQ(Ui().IsViewShown("General", "Teach"), c.shown);
        EXPECT_EQ(game::TeachView::Instance()->teachCanvas->enabled(), c.shown);
    }
}

