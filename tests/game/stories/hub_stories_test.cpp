// The hub's side of the stories: bubbles due by finished levels, a bubble tap opening the viewer once,
// the input block, short stored lists, and the book.
#include "tests/game/stories/stories_fixture.h"

using namespace stories_test;

namespace {
struct HubStories : StoriesWorld {};
}  // namespace

TEST_F(HubStories, BubblesBecomeDueWithFinishedLevels) {
    struct Case {
        int count;
        std::vector<bool> opened;  // isbubbleShowedList before the start
        std::vector<bool> active;
    };
    const Case cases[] = {
        {0, {}, {true, false, false, false, false}},
        {4, {}, {true, false, false, false, false}},
        {9, {}, {true, true, false, false, false}},
        {20, {}, {true, true, true, true, true}},
        {99, {true, false, true}, {false, true, false, true, true}},
    };
    for (const Case& c : cases) {
        BootStories();
        Record().count = c.count;
        for (size_t i = 0; i < c.opened.size(); ++i) Record().isbubbleShowedList[i] = c.opened[i];
        StartHub();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Find("StoryBubble" + std::to_string(i))->activeSelf(), c.active[size_t(i)])
                << "count " << c.count << " bubble " << i;
        // What became due is saved, and stays due.
        BootStories();
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(bool(Record().shouldBubbleShowList[size_t(i)]), i <= c.count / 5) << "count " << c.count << " " << i;
    }
}

TEST_F(HubStories, TappedBubbleOpensTheViewerOnce) {
    BootStories();
    StartHub();
    TapWorld({-4, 6});
    EXPECT_EQ(ActiveScene(), 6);
    EXPECT_TRUE(Record().firstStory);
    EXPECT_TRUE(Record().isbubbleShowedList[0]);
    ASSERT_NE(game::StoryBubbleManager::CurrentStory(), nullptr);
    EXPECT_EQ(game::StoryBubbleManager::CurrentStory()->name, "Story0");
    EXPECT_EQ(game::StoryBubbleManager::instance(), nullptr);  // the hub's manager ended with it
    // Stored at once; back in the hub the opened bubble stays hidden and a new hub has no current story.
    rt().LoadScene(0);
    Frames(2);
    EXPECT_FALSE(Find("StoryBubble0")->activeSelf());
    EXPECT_EQ(game::StoryBubbleManager::CurrentStory(), nullptr);
    BootStories();
    EXPECT_TRUE(Record().isbubbleShowedList[0]);
    EXPECT_TRUE(Record().firstStory);
}

TEST_F(HubStories, BubbleAndBookIgnoreTapsWhileBlocked) {
    for (bool viaPopupHold : {false, true}) {
        BootStories();
        StartHub();
        if (viaPopupHold) game::Buliding::HoldBlock();
        else game::Buliding::SetShowAddPopup(true);
        TapWorld({-4, 6});
        TapWorld({0, -6});
        EXPECT_EQ(ActiveScene(), 0);
        EXPECT_FALSE(Record().isbubbleShowedList[0]);
        EXPECT_FALSE(Record().firstStory);
        EXPECT_FALSE(Record().isteachStory);
        EXPECT_TRUE(Ui().OpenPopupNames().empty());
    }
}

TEST_F(HubStories, ShortStoredListsReadFalseAndGrow) {
    BootStories();
    Record().isbubbleShowedList = std::vector<bool>{};
    Record().shouldBubbleShowList = std::vector<bool>{true};
    Record().count = 30;
    StartHub();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Find("StoryBubble" + std::to_string(i))->activeSelf()) << i;
    TapWorld({4, 6});  // bubble 4: past the end of both stored lists
    EXPECT_EQ(ActiveScene(), 6);
    BootStories();
    EXPECT_EQ(static_cast<const std::vector<bool>&>(Record().isbubbleShowedList),
              (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(static_cast<const std::vector<bool>&>(Record().shouldBubbleShowList),
              (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(HubStories, BookEndsTheTeachingOnceAndOpensTheAlbum) {
    BootStories();
    Record().firstStory = true;
    StartHub();
    game::TeachView::Instance()->SetCanvasEnabled(true);
    TapWorld({0, -6});
    EXPECT_TRUE(Record().isteachStory);
    EXPECT_FALSE(game::TeachView::Instance()->teachCanvas->enabled());
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Photo album"}));
    BootStories();
    EXPECT_TRUE(Record().isteachStory);
    // Later taps only open the album.
    StartHub();
    game::TeachView::Instance()->SetCanvasEnabled(true);
    TapWorld({0, -6});
    EXPECT_TRUE(game::TeachView::Instance()->teachCanvas->enabled());
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Photo album"}));
}
