// The album popup: covered and inert entries until their story was opened, one highlighted selection,
// Load only after a selection, back and destruction lifting the hub's block.
#include "tests/game/stories/stories_fixture.h"

using namespace stories_test;

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCyan{0, 1, 1, 1};

struct Album : StoriesWorld {
    void OpenAlbum(std::vector<int> opened) {
        BootStories();
        for (int i : opened) Record().isbubbleShowedList[size_t(i)] = true;
        StartHub();
        TapWorld({0, -6});
        ASSERT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Photo album"}));
        Frames(30);  // the show animation
    }
    game::PhotoButton& Entry(int i) {
        return *Find("Photo album/PhotoButton" + std::to_string(i))->GetComponent<game::PhotoButton>();
    }
    std::vector<int> Highlighted() {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            const engine::Color c = Entry(i).Background->color;
            if (c == kCyan) out.push_back(i);
            else EXPECT_EQ(c, kWhite) << i;
        }
        return out;
    }
};
}  // namespace

TEST_F(Album, EntriesAreCoveredAndInertUntilTheirStoryWasOpened) {
    OpenAlbum({0, 3});
    for (int i = 0; i < 5; ++i) {
        const bool open = i == 0 || i == 3;
        game::PhotoButton& e = Entry(i);
        EXPECT_EQ(e.isAvailable(), open) << i;
        EXPECT_EQ(e.Button->enabled(), open) << i;
        EXPECT_EQ(e.HiddenItem->activeSelf(), !open) << i;
        EXPECT_EQ(e.StoryiImage->sprite == e.sprite, open) << i;
        TapUi("Photo album/PhotoButton" + std::to_string(i));
        EXPECT_EQ(game::StoryBubbleManager::CurrentStory() != nullptr, open) << i;
        game::StoryBubbleManager::SetCurrentStory(nullptr);
    }
    EXPECT_TRUE(Highlighted().size() <= 1);
}

TEST_F(Album, OneHighlightAtATimeAndLoadPlaysTheSelection) {
    OpenAlbum({0, 1, 2});
    EXPECT_TRUE(Highlighted().empty());
    TapUi("Photo album/Load");  // nothing chosen yet
    Frames(2);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_TRUE(game::Buliding::isShowAddPopup());

    TapUi("Photo album/PhotoButton0");
    TapUi("Photo album/PhotoButton2");
    EXPECT_EQ(Highlighted(), (std::vector<int>{2}));
    EXPECT_EQ(game::StoryBubbleManager::CurrentStory()->name, "Story2");
    TapUi("Photo album/Load");
    Frames(2);
    EXPECT_EQ(ActiveScene(), 6);
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    EXPECT_EQ(Viewer()->story->name, "Story2");
    // The album does not change the record.
    EXPECT_FALSE(Record().isbubbleShowedList[3]);
}

TEST_F(Album, WithNothingOpenedLoadDoesNothing) {
    OpenAlbum({});
    for (int i = 0; i < 5; ++i) TapUi("Photo album/PhotoButton" + std::to_string(i));
    TapUi("Photo album/Load");
    Frames(2);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(Album, BackAndDestructionLiftTheBlock) {
    OpenAlbum({0});
    ASSERT_TRUE(game::Buliding::isShowAddPopup());
    TapWorld({-4, 6});  // a bubble under the open album
    EXPECT_EQ(ActiveScene(), 0);
    TapUi("Photo album/back");
    Frames(20);
    EXPECT_TRUE(Ui().OpenPopupNames().empty());
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    TapWorld({0, -6});  // the book opens it again
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Photo album"}));

    // Closed from outside (its close button, or the hub left): the block goes with it.
    Ui().HideVisiblePopup();
    Frames(20);
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    EXPECT_EQ(game::AlbumManager::instance(), nullptr);

    // Another popup that blocks keeps the block when the album closes over it.
    game::Buliding::HoldBlock();
    Ui().ShowPopup("Photo album");
    Frames(20);
    TapUi("Photo album/back");
    Frames(20);
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
}
