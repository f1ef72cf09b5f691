// The wardrobe's buttons in the boutique: what a start chooses, a press held still wears the dragged
// copy, a scroll or a drop beside her wears nothing, the tutorial ends with the first press, a video item
// unlocks without any ad service, and the delete and category buttons.
#include "tests/game/dressing/dressing_world.h"

namespace dresstest {
namespace {

class WardrobeTest : public ::testing::Test {
protected:
    DressWorld w;
    static std::string Btn(const std::string& item) { return "all/" + item; }
    game::ClothesButton& Button(const std::string& item) {
        return *w.Obj(Btn(item)).GetComponent<game::ClothesButton>();
    }
    engine::Button& Ui(const std::string& item) { return *w.Obj(Btn(item)).GetComponent<engine::Button>(); }
    bool Badge(const std::string& item) { return w.Obj(Btn(item) + "/badge").activeSelf(); }
    // Finds the carried copy of an item, with or without the "(Clone)" suffix. The name alone is
    // not enough, since the wardrobe button "all/tee" shares it; only an object without a parent
    // that has a DraggedObject counts. Returns null when nothing is carried.
    engine::GameObject* Copy(const std::string& item) {
        for (const char* n : {"", "(Clone)"}) {
            engine::GameObject* o = w.rt().Find(item + n);
            if (o && o->GetComponent<game::DraggedObject>() && !o->transform.parent()) return o;
        }
        return nullptr;
    }
    // Press the item's button, hold still past the check, then drag to `to` and let go there.
    void DragItem(const std::string& item, engine::Vec2 to) {
        const engine::Vec2 from = w.ScreenOf(Btn(item));
        w.Press(from);
        w.Run(0.25f);
        const int steps = 6;
        // Six even moves from the button to the target, the last one landing exactly on `to`. The
        // cast matters: as integers, i / steps would be 0 until the final step.
        for (int i = 1; i <= steps; ++i) w.MoveTo(from + (to - from) * (float(i) / steps));
        w.Release(to);
        w.Frames(1);
    }
    // The restart is needed because a button chooses between owned and locked when the scene
    // starts. Saving comes first so that the restart finds the item, and it also stores any other
    // field the test has set on the record by then.
    void Own(const std::string& item) {
        w.record().unlockList.push_back(item);
        game::GameDataManager::Instance().SaveGameData();
        w.Restart();
    }
};

TEST_F(WardrobeTest, AStartChoosesOwnedOrLockedFromTheUnlockList) {
    struct Case {
        std::string item;
        bool owned;
        // The tutorial adds one pointer-down listener to every button checked here, hence the 1 +
        // below. An owned item therefore has 2 pointer-down and 0 click listeners, a locked one 1
        // and 1.
        int pointerDown, clicks;  // listeners beyond the tutorial's
    };
    // "tee" is sold for coins and "dress" unlocks by video, yet both start out the same: badge
    // shown, waiting for a click.
    const Case cases[] = {{"初始上衣", true, 1, 0}, {"tee", false, 0, 1}, {"dress", false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Button(c.item).owned(), c.owned);
        EXPECT_EQ(Badge(c.item), !c.owned);
        EXPECT_EQ(Ui(c.item).onPointerDown.listenerCount(), 1 + c.pointerDown);
        EXPECT_EQ(Ui(c.item).onClick.listenerCount(), c.clicks);
        EXPECT_EQ(Button(c.item).moneyCount->text, std::to_string(Button(c.item).cost));
    }
}

TEST_F(WardrobeTest, APressHeldStillMakesTheCopyAndDroppingItOnHerWearsIt) {
    Own("tee");
    const engine::Vec2 from = w.ScreenOf(Btn("tee"));
    w.Press(from);
    w.Run(0.1f);
    EXPECT_EQ(Copy("tee"), nullptr) << "the copy waits for the check";
    // Brings the hold to 0.25 s in total; at 0.1 s there was no copy yet.
    w.Run(0.15f);
    engine::GameObject* copy = Copy("tee");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "tee") << "the copy's name is the item's";
    EXPECT_EQ(copy->layer, game::DressingManager::kDraggedLayer);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sortingOrder, game::DressingManager::kDraggedOrder);
    EXPECT_EQ(copy->GetComponent<game::DraggedObject>()->part, Part::上衣);
    EXPECT_FALSE(w.list->vertical) << "the list holds still under the carried item";
    EXPECT_TRUE(w.Played("pick-up"));
    const engine::Vec2 girl = w.GirlScreen();
    w.MoveTo(girl);
    // The point GirlScreen() gives lies at about x = -2 in the world, so the copy must have been
    // converted from screen to world position.
    EXPECT_NEAR(copy->transform.position().x, -2, 0.05f) << "the copy follows the finger";
    EXPECT_EQ(copy->transform.position().z, 0);
    w.Release(girl);
    w.Frames(1);
    EXPECT_EQ(Copy("tee"), nullptr);
    EXPECT_EQ(w.record().上衣, "tee");
    EXPECT_NE(w.Stored().find("\"tee\""), std::string::npos);
    EXPECT_TRUE(w.Shown("上衣Transform", "tee"));
    EXPECT_TRUE(w.Logged("hit"));
    EXPECT_TRUE(w.Played("dress-on"));
    // The list was locked while the item was carried; the drop has to unlock it, or the wardrobe
    // could no longer be scrolled.
    EXPECT_TRUE(w.list->vertical);
}

TEST_F(WardrobeTest, AHairCopyMovesItsChildrenToTheDragLayerAndKeepsTheirOrders) {
    Own("Hair Bob");
    w.Press(w.ScreenOf(Btn("Hair Bob")));
    w.Run(0.25f);
    engine::GameObject* copy = Copy("Hair Bob");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
    // Asserted, not just expected, because the lines below dereference both children.
    ASSERT_EQ(copy->transform.childCount(), 2);
    EXPECT_EQ(copy->transform.GetChild(0)->gameObject().layer, 9);
    EXPECT_EQ(copy->transform.GetChild(1)->gameObject().layer, 9);
    // The children take on the drag layer, 9, but their sorting orders stay apart at 30 and 5, so
    // one is still drawn in front of the other.
    EXPECT_EQ(copy->transform.GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 30);
    EXPECT_EQ(copy->transform.GetChild(1)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
    w.Release(w.GirlScreen());
}

TEST_F(WardrobeTest, ADropBesideHerChangesNothing) {
    w.record().isteach = true;  // the press would otherwise end the tutorial, a change of its own
    Own("tee");
    // Taken after Own has saved and restarted, so the comparison below covers only what the drag
    // itself stores.
    const std::string before = w.Stored();
    DragItem("tee", {540, 1800});  // the sky above her
    EXPECT_EQ(Copy("tee"), nullptr);
    EXPECT_EQ(w.record().上衣, "初始上衣");
    EXPECT_EQ(w.Stored(), before);
    EXPECT_TRUE(w.Played("dress-miss"));
    EXPECT_TRUE(w.list->vertical);
}

TEST_F(WardrobeTest, APressFollowedByAScrollWearsNothing) {
    struct Case {
        float scrollUnits;
        bool copied;
    };
    // The limit lies above 1.5 units and no higher than 2: a small wobble of the finger still
    // picks the item up, a movement of 2 already counts as a scroll.
    for (const Case c : {Case{0, true}, Case{1.5f, true}, Case{2, false}, Case{40, false}}) {
        SCOPED_TRACE(c.scrollUnits);
        w.Restart();
        w.Press(w.ScreenOf(Btn("初始上衣")));
        // The list moves under the finger before the check, as a drag of the list does.
        engine::RectTransform* content = w.list->content.get();
        // Moved after the press and before the check, since the check compares the list's position
        // with the one at the press.
        content->SetAnchoredPosition(content->anchoredPosition() + engine::Vec2{0, c.scrollUnits});
        w.Run(0.25f);
        EXPECT_EQ(Copy("初始上衣") != nullptr, c.copied);
        // Let go beside her, so that the cases which did make a copy wear nothing either.
        w.Release({540, 1800});
        w.Frames(1);
    }
}

TEST_F(WardrobeTest, AnIsUpButtonNeverWears) {
    // The item is owned and the hold long enough, so this flag alone keeps the copy from being
    // made.
    Button("初始上衣").isUp = true;
    w.Press(w.ScreenOf(Btn("初始上衣")));
    w.Run(0.25f);
    EXPECT_EQ(Copy("初始上衣"), nullptr);
    w.Release(w.GirlScreen());
}

TEST_F(WardrobeTest, TheFirstPressOfAnyClothesButtonEndsTheTutorialForGood) {
    // One owned and one locked item, because they react to a press through different listeners
    // while the tutorial must end for both.
    for (const char* item : {"初始上衣", "tee"}) {
        SCOPED_TRACE(item);
        w.record() = game::GameData{};
        game::GameDataManager::Instance().SaveGameData();
        w.Restart();
        // Switched on by hand so that the press has something to hide.
        w.teach->SetCanvasEnabled(true);
        w.TapObject(Btn(item));
        EXPECT_TRUE(w.record().isteach);
        EXPECT_NE(w.Stored().find("\"isteach\":true"), std::string::npos);
        EXPECT_FALSE(w.teach->teachCanvas->enabled());
        // Tapping the locked "tee" also opens its offer; it is closed and given time to go before
        // the next round restarts.
        w.rt().Get<engine::UiManager>().HideVisiblePopup();
        w.Run(0.3f);
    }
}

TEST_F(WardrobeTest, AVideoItemUnlocksAtOnceWithoutAnyAdServiceAndIsThenWorn) {
    ASSERT_FALSE(Button("dress").owned());
    w.TapObject(Btn("dress"));
    EXPECT_TRUE(Button("dress").owned());
    EXPECT_NE(w.Stored().find("\"dress\""), std::string::npos) << "stored before any video";
    EXPECT_FALSE(Badge("dress"));
    EXPECT_EQ(Ui("dress").onClick.listenerCount(), 0);
    // The missing ad service is only logged; the unlock above does not depend on it.
    EXPECT_TRUE(w.Logged("Sdk Init fail!"));
    EXPECT_TRUE(w.Played("unlock-video"));
    EXPECT_TRUE(w.OpenPopups().empty());
    EXPECT_EQ(w.record().diamond, 100);
    // No restart in between: the button must have changed from unlocking to wearing by itself.
    DragItem("dress", w.GirlScreen());
    EXPECT_EQ(w.record().套装, "dress");
    EXPECT_EQ(w.record().上衣, "");
}

TEST_F(WardrobeTest, ADeleteButtonEmptiesItsSlot) {
    struct Case {
        Part part;
        std::string 上衣, 下装, 套装, 头发;
    };
    // Each case starts from the initial outfit, which has no suit. Deleting the top therefore
    // leaves the bottom on, while deleting the suit empties top and bottom even though no suit was
    // worn.
    const Case cases[] = {{Part::头发, "初始上衣", "初始下装", "", ""},
                          {Part::上衣, "", "初始下装", "", "初始头发"},
                          {Part::套装, "", "", "", "初始头发"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(game::PartName(c.part));
        w.record() = game::GameData{};
        game::GameDataManager::Instance().SaveGameData();
        w.Restart();
        w.TapObject(std::string("DeleteButton") + game::PartName(c.part));
        EXPECT_EQ(w.record().上衣, c.上衣);
        EXPECT_EQ(w.record().下装, c.下装);
        EXPECT_EQ(w.record().套装, c.套装);
        EXPECT_EQ(w.record().头发, c.头发);
        w.Restart();
        EXPECT_EQ(w.record().头发, c.头发) << "stored";
    }
}

TEST_F(WardrobeTest, ACategoryButtonShowsItsCategoryAlone) {
    w.TapObject("catOther");
    EXPECT_FALSE(w.Obj("all").activeSelf());
    EXPECT_TRUE(w.Obj("other").activeSelf());
    // The scroll list must be given the shown category as its content too, or it would go on
    // scrolling the hidden one.
    EXPECT_EQ(w.list->content.get(), engine::RectOf(w.Obj("other")));
    w.TapObject("catAll");
    EXPECT_TRUE(w.Obj("all").activeSelf());
    EXPECT_FALSE(w.Obj("other").activeSelf());
    EXPECT_EQ(w.list->content.get(), engine::RectOf(w.Obj("all")));
}

TEST_F(WardrobeTest, TheRingMarksTheTabOfTheShownCategory) {
    engine::GameObject& ring = engine::CreateUiObject(w.rt(), "ring", &w.Obj("WardrobeCanvas").transform);
    auto& h = w.Obj("WardrobeCanvas").AddComponent<game::CategoryHighlight>();
    h.ring = &ring;
    h.tabs = {w.Obj("catAll").GetComponent<game::CategoryButton>(), w.Obj("catOther").GetComponent<game::CategoryButton>()};
    for (const char* tab : {"catOther", "catAll"}) {
        SCOPED_TRACE(tab);
        w.TapObject(tab);
        // The tap changes the category; the ring is checked a frame later, once the highlight has
        // had an update to follow it.
        w.Frames(1);
        const engine::Rect r = engine::RectOf(w.Obj(tab))->WorldRect();
        // WorldRect gives a corner and a size, so the middle of the tab is the corner plus half
        // the size.
        EXPECT_NEAR(ring.transform.position().x, r.x + r.w / 2, 1e-3f);
        EXPECT_NEAR(ring.transform.position().y, r.y + r.h / 2, 1e-3f);
    }
    // "other" was already hidden by the last tap on "catAll", so this leaves no category on show.
    w.Obj("all").SetActive(false);  // no category shown: no ring
    w.Frames(1);
    EXPECT_FALSE(ring.activeSelf());
}

TEST_F(WardrobeTest, NailButtonsWearAtAPressAndTheNailDeleteButtonTakesOff) {
    w.record().unlockList.push_back("stars美甲all");
    game::GameDataManager::Instance().SaveGameData();
    w.Restart(1);
    // Until it is switched on, the hand shows nothing of the record.
    w.hand->SetEnabled(true);
    w.Frames(1);
    w.Press(w.ScreenOf("designs/stars美甲all"));
    w.Run(0.25f);
    // Released on the button itself: unlike clothes, a nail design needs no drag, the held press
    // alone puts it on.
    w.Release(w.ScreenOf("designs/stars美甲all"));
    EXPECT_EQ(w.record().美甲all, "stars美甲all");
    EXPECT_TRUE(w.Shown("美甲allTransForm", "stars美甲all"));
    w.TapObject("NailDelelteButton美甲all");
    EXPECT_EQ(w.record().美甲all, "");
    EXPECT_FALSE(w.Shown("美甲allTransForm", "stars美甲all"));
    // A nail press never ends the dressing tutorial.
    EXPECT_FALSE(w.record().isteach);
}

}  // namespace
}  // namespace dresstest
