// The hub's own behaviours: music, the ambient bubble's cycle, the story teaching, story bubbles and the
// book.
#include "tests/game/shell/shell_fixture.h"

#include "game/behaviours/teach_view.h"

using namespace shell_test;
using engine::Vec2;

namespace {
struct HubTest : ShellWorld {
    // A hub with a controller, a bubble with three pictures, the teaching overlay and stories.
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
            c.spriteList.push_back(&pic.AddComponent<engine::SpriteRenderer>());
        }
        bubble.SetActive(false);

        auto& teachGo = engine::CreateCanvas(r, "TeachCanvas", 40);
        auto& teachRoot = engine::CreateUiObject(r, "Teach", &teachGo.transform);
        auto& teach = teachGo.AddComponent<game::TeachView>();
        teach.teachCanvas = teachGo.GetComponent<engine::Canvas>();
        teach.teachAnimator = &teachRoot.AddComponent<engine::Animator>();
        teach.teachCanvas->SetEnabled(false);
        r.Get<engine::UiManager>().RegisterView(teachRoot, "General", "Teach", false);

        auto& mgr = r.CreateObject("Stories").AddComponent<game::StoryBubbleManager>();
        for (int i = 0; i < 5; ++i) {
            auto& go = r.CreateObject("StoryBubble" + std::to_string(i));
            go.transform.localPosition = {float(i) * 2 - 4, 6, 0};
            auto& p = go.AddComponent<engine::PolygonCollider2D>();
            p.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
            auto& b = go.AddComponent<game::StoryBubble>();
            b.index = i;
            b.p2d = &p;
            auto story = std::make_shared<game::Story>();
            story->name = "Story" + std::to_string(i);
            b.Story = story;
            go.SetActive(false);
            mgr.BubbleList.push_back(&go);
        }
        auto& book = r.CreateObject("Book");
        book.transform.localPosition = {0, -6, 0};
        auto& p = book.AddComponent<engine::PolygonCollider2D>();
        p.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        book.AddComponent<game::Book>().p2d = &p;
    }
    game::MainSceneController& Controller() {
        return *rt().Find("MainSceneController")->GetComponent<game::MainSceneController>();
    }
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
        Seconds(0.1f);
        EXPECT_FALSE(bubble->activeSelf());
        EXPECT_TRUE(Controller().isCount);
        EXPECT_FALSE(Controller().bubbleAnimator->enabled());
        Seconds(6.8f);
        EXPECT_FALSE(bubble->activeSelf());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(HubTest, StoryTeachingOnlyAfterAStoryUntilTheBook) {
    struct Case {
        bool firstStory, isteachStory, shown;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        Boot();
        Record().firstStory = c.firstStory;
        Record().isteachStory = c.isteachStory;
        Start();
        EXPECT_EQ(Ui().IsViewShown("General", "Teach"), c.shown);
        EXPECT_EQ(game::TeachView::Instance()->teachCanvas->enabled(), c.shown);
    }
    // The first tap on the book ends it and is saved.
    game::Buliding::SetShowAddPopup(false);
    Boot();
    Record().firstStory = true;
    Start();
    game::Buliding::SetShowAddPopup(false);
    TapWorld({0, -6});
    EXPECT_TRUE(Record().isteachStory);
    EXPECT_FALSE(game::TeachView::Instance()->teachCanvas->enabled());
    Boot();
    EXPECT_TRUE(Record().isteachStory);
}

TEST_F(HubTest, BookIgnoresTapsWhileBlocked) {
    Boot();
    Start();
    game::Buliding::SetShowAddPopup(true);
    TapWorld({0, -6});
    EXPECT_FALSE(Record().isteachStory);
}

TEST_F(HubTest, StoryBubblesBecomeDueWithFinishedLevels) {
    struct Case {
        int count;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {0, {true, false, false, false, false}},
        {9, {true, true, false, false, false}},
        {20, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        Boot();
        Record().count = c.count;
        Start();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rt().Find("StoryBubble" + std::to_string(i))->activeSelf(), c.active[size_t(i)])
                << "count " << c.count << " bubble " << i;
    }
}

TEST_F(HubTest, TappedStoryBubbleOpensTheViewerOnce) {
    Boot();
    Start();
    game::Buliding::SetShowAddPopup(false);
    TapWorld({-4, 6});
    EXPECT_EQ(rt().activeScene().buildIndex(), 6);
    EXPECT_TRUE(Record().firstStory);
    EXPECT_TRUE(Record().isbubbleShowedList[0]);
    ASSERT_NE(game::StoryBubbleManager::CurrentStory(), nullptr);
    EXPECT_EQ(game::StoryBubbleManager::CurrentStory()->name, "Story0");
    // Back in the hub the opened bubble stays hidden; a new hub starts without a current story.
    rt().LoadScene(0);
    rt().Frame();
    rt().Frame();
    EXPECT_FALSE(rt().Find("StoryBubble0")->activeSelf());
    EXPECT_EQ(game::StoryBubbleManager::CurrentStory(), nullptr);
}

TEST_F(HubTest, StoryBubbleBlockedByAPopup) {
    Boot();
    Start();
    game::Buliding::HoldBlock();
    TapWorld({-4, 6});
    EXPECT_EQ(rt().activeScene().buildIndex(), 0);
    EXPECT_FALSE(Record().isbubbleShowedList[0]);
}

TEST_F(HubTest, ShortStoredListsAreSafe) {
    Boot();
    Record().isbubbleShowedList = std::vector<bool>{};
    Record().shouldBubbleShowList = std::vector<bool>{true};
    Record().count = 30;
    Start();
    game::Buliding::SetShowAddPopup(false);
    EXPECT_TRUE(rt().Find("StoryBubble0")->activeSelf());
    TapWorld({-4, 6});
    EXPECT_EQ(rt().activeScene().buildIndex(), 6);
}
