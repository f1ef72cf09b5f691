// Scroll lists: drag follows the pointer, a drag cancels the click it started on, inertia after a fling,
// clamping at both ends, short content, swapping content, and clipping of hits.
#include <cmath>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// A 400 x 600 list at the screen centre whose content is `contentHeight` tall with a 100-unit item
// every 150 units from the top.
class ScrollTest : public UiFixture {
protected:
    void Build(float contentHeight = 1500) {
        auto& list = Element("Rect", {0, 0}, {400, 600});
        list.AddComponent<UiImage>();
        scroll = &list.AddComponent<ScrollList>();
        auto& c = CreateUiObject(rt, "Content", &list.transform);
        content = RectOf(c);
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, contentHeight};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        for (int i = 0; i * 150 + 100 <= contentHeight; ++i) {
            Button& b = ButtonAt("item" + std::to_string(i), {0, -75.f - 150.f * float(i)}, {300, 100}, &c.transform);
            auto& r = *RectOf(b.gameObject());
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.SetAnchoredPosition({0, -50.f - 150.f * float(i)});
            items.push_back(&b);
        }
        rt.Frame();
    }
    float ContentY() const { return content->anchoredPosition().y; }
    // Drags from `from` by `dy` screen pixels in `frames` equal moves, then releases there.
    void DragBy(Vec2 from, float dy, int frames, bool release = true) {
        Press(from);
        for (int i = 1; i <= frames; ++i) Move({from.x, from.y + dy * float(i) / float(frames)});
        if (release) Release();
    }

    ScrollList* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> items;
};

}  // namespace

TEST_F(ScrollTest, DragMovesContentWithThePointerAndCancelsTheClick) {
    Build();
    int clicks = 0, downs = 0;
    items[0]->onClick.AddListener([&] { ++clicks; });
    items[0]->onPointerDown.AddListener([&] { ++downs; });
    scroll->inertia = false;
    const Vec2 item0 = Screen({0, 300 - 50});
    DragBy(item0, 240, 12);
    EXPECT_NEAR(ContentY(), 240, 0.01f);
    EXPECT_EQ(downs, 1);   // the press reached the button
    EXPECT_EQ(clicks, 0);  // the drag took it over
    EXPECT_FALSE(scroll->dragging());
    // A wobble below the threshold is still a tap.
    const Vec2 item2 = Screen({0, 300 + 240 - 350});
    int clicks2 = 0;
    items[2]->onClick.AddListener([&] { ++clicks2; });
    Press(item2);
    Move({item2.x + 4, item2.y + 5});
    Release();
    EXPECT_EQ(clicks2, 1);
    EXPECT_NEAR(ContentY(), 240, 0.01f);
}

TEST_F(ScrollTest, FlingKeepsMovingSlowsDownAndStops) {
    Build(3000);
    DragBy(Screen({0, -200}), 300, 5);  // 60 px per frame: 3600 units per second
    const float atRelease = ContentY();
    EXPECT_GT(scroll->velocity.y, 1000);
    float last = atRelease, lastStep = 1e9f;
    for (int i = 0; i < 30; ++i) {
        rt.Frame();
        const float step = ContentY() - last;
        EXPECT_GT(step, 0) << "frame " << i;
        EXPECT_LE(step, lastStep + 1e-3f) << "slows down, frame " << i;
        lastStep = step;
        last = ContentY();
    }
    for (int i = 0; i < 600 && (scroll->velocity.y != 0); ++i) rt.Frame();
    EXPECT_EQ(scroll->velocity.y, 0);
    const float rest = ContentY();
    rt.Frame();
    EXPECT_EQ(ContentY(), rest);
    EXPECT_GT(rest, atRelease + 100);
    EXPECT_LE(rest, 3000 - 600 + 0.01f);
}

TEST_F(ScrollTest, ClampsAtBothEnds) {
    Build(1500);
    scroll->inertia = false;
    DragBy(Screen({0, 0}), -200, 10);  // pulling down at the top: stays put
    EXPECT_NEAR(ContentY(), 0, 0.01f);
    DragBy(Screen({0, -250}), 1400, 20);  // far past the end
    EXPECT_NEAR(ContentY(), 1500 - 600, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);

    // A fling into the end stops there, with no velocity left.
    scroll->inertia = true;
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
    DragBy(Screen({0, -250}), 500, 5);
    for (int i = 0; i < 120; ++i) rt.Frame();
    EXPECT_NEAR(ContentY(), 900, 0.01f);
    EXPECT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollTest, ShortContentSitsAtTheTopAndDoesNotMove) {
    Build(400);
    DragBy(Screen({0, 200}), -150, 6);
    for (int i = 0; i < 30; ++i) rt.Frame();
    EXPECT_NEAR(ContentY(), 0, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(ScrollTest, ContentGrowsToHoldItsItemsAndCanBeSwapped) {
    Build(600);  // the rect only covers the viewport ...
    auto& extra = ButtonAt("late item", {0, 0}, {300, 100}, &content->gameObject().transform);
    auto& r = *RectOf(extra.gameObject());
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.SetAnchoredPosition({0, -1150});  // ... but an item sits far below it
    scroll->inertia = false;
    DragBy(Screen({0, -250}), 1000, 20);
    EXPECT_NEAR(ContentY(), 1200 - 600, 0.01f);

    // A category tab makes another content the list's: it starts at its top.
    auto& other = CreateUiObject(rt, "Category2", &scroll->gameObject().transform);
    auto& o = *RectOf(other);
    o.anchorMin = {0, 1};
    o.anchorMax = {1, 1};
    o.pivot = {0.5f, 1};
    o.sizeDelta = {0, 2000};
    o.SetAnchoredPosition({0, 700});
    scroll->SetContent(&o);
    EXPECT_NEAR(o.anchoredPosition().y, 0, 0.01f);
    DragBy(Screen({0, -250}), 300, 10);
    EXPECT_NEAR(o.anchoredPosition().y, 300, 0.01f);
}

TEST_F(ScrollTest, HitsOutsideTheViewportMissTheContent) {
    Build(1500);
    // Item 4 lies below the viewport (its centre 650 units under the top, the viewport is 600 tall).
    const Vec2 below = Screen({0, 300 - 650});
    EXPECT_EQ(ui().ObjectAt(below), nullptr);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 300 - 50})), &items[0]->gameObject());
    scroll->clip = false;
    EXPECT_EQ(ui().ObjectAt(below), &items[4]->gameObject());
}

TEST_F(ScrollTest, DestroyedContentLeavesTheListInert) {
    Build(1500);
    DragBy(Screen({0, -250}), 300, 5, false);  // still held
    rt.Destroy(content->gameObject());
    Move(Screen({0, 200}));
    Release();
    for (int i = 0; i < 5; ++i) rt.Frame();
    EXPECT_FALSE(scroll->content);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 250})), &scroll->gameObject());
}
