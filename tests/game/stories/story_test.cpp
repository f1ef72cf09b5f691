// The story catalogue and the save record's story lists.
#include <gtest/gtest.h>

#include "game/stories/story.h"
#include "game/stories/story_state.h"

namespace {

TEST(StoryCatalog, ReadsStoriesInOrder) {
    game::StoryCatalog cat;
    std::string error;
    // An ASSERT, because the lines below index into the list and would read past its end if
    // parsing had failed. Story1 leaves out its title, so this also shows that a title is
    // optional.
    ASSERT_TRUE(game::StoryCatalog::Parse(
        R"({"stories":[{"name":"Story0","title":"Bath day","pictures":["story/a","story/b"]},{"name":"Story1","pictures":["story/c"]}]})",
        cat, &error))
        << error;
    ASSERT_EQ(cat.stories.size(), 2u);
    EXPECT_EQ(cat.stories[0]->title, "Bath day");
    EXPECT_EQ(cat.stories[0]->SpriteList, (std::vector<std::string>{"story/a", "story/b"}));
    // Lookup by position and by name give the same shared object, not two equal copies.
    EXPECT_EQ(cat.At(1), cat.Find("Story1"));
    // Two stories make 0 and 1 the valid positions; 2 is the first one past the end, and -1 must
    // not wrap round to a huge index.
    EXPECT_EQ(cat.At(2), nullptr);
    EXPECT_EQ(cat.At(-1), nullptr);
}

TEST(StoryCatalog, RefusesBadFilesWhole) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each text breaks one rule. In the "is taken" case the first story is good on its own, yet it
    // must not get into the catalogue either. The last case lists 13 pictures, one over the limit.
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"tales":[]})", "no \"stories\" list"},
        {R"({"stories":[{"pictures":["a"]}]})", "no name"},
        {R"({"stories":[{"name":"A","pictures":[]}]})", "no pictures"},
        {R"({"stories":[{"name":"A","pictures":["a",3]}]})", "not an art name"},
        {R"({"stories":[{"name":"A","pictures":["a"]},{"name":"A","pictures":["b"]}]})", "is taken"},
        {R"({"stories":[{"name":"A","pictures":["a","a","a","a","a","a","a","a","a","a","a","a","a"]}]})", "more than 12"},
    };
    for (const Case& c : cases) {
        game::StoryCatalog cat;
        cat.stories.push_back(std::make_shared<game::Story>());  // kept when the text is refused
        std::string error;
        EXPECT_FALSE(game::StoryCatalog::Parse(c.text, cat, &error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << ": " << error;
        // Still one story: a refused text neither clears the catalogue nor adds to it.
        EXPECT_EQ(cat.stories.size(), 1u) << c.text;
    }
}

TEST(StoryFlags, ShortListsReadFalseAndGrowWhenWritten) {
    game::RecordList<bool> list = std::vector<bool>{true, false};
    EXPECT_TRUE(game::StoryFlag(list, 0));
    EXPECT_FALSE(game::StoryFlag(list, 1));
    // Reading past the end gives false and leaves the list at two entries.
    EXPECT_FALSE(game::StoryFlag(list, 4));
    EXPECT_FALSE(game::StoryFlag(list, -1));

    // Writing index 4 into two entries grows the list to five, with 2 and 3 filled in as false.
    // The result is true because something changed.
    EXPECT_TRUE(game::SetStoryFlag(list, 4));
    EXPECT_EQ(static_cast<const std::vector<bool>&>(list), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_FALSE(game::SetStoryFlag(list, 4));  // no change, nothing to save
    // A negative index is refused without growing the list, which the size check below confirms.
    EXPECT_FALSE(game::SetStoryFlag(list, -2));
    EXPECT_EQ(list.size(), 5u);

    // A list stored as null is absent; writing into it makes it a real list.
    game::RecordList<bool> absent = game::RecordList<bool>::Absent();
    EXPECT_FALSE(game::StoryFlag(absent, 0));
    EXPECT_TRUE(game::SetStoryFlag(absent, 1));
    EXPECT_FALSE(absent.isAbsent());
    EXPECT_EQ(static_cast<const std::vector<bool>&>(absent), (std::vector<bool>{false, true}));
}

}  // namespace
