// The outfit model: the girl's seven slots with the suit rule, the hand's three independent nail groups,
// what a start shows, and that every change is stored at once.
#include "tests/game/dressing/dressing_world.h"

namespace dresstest {
namespace {

// The cases fill this by position, so the field order matters: the suit is fifth, between the
// shoes and the necklace. An empty string means the slot is empty.
struct Worn {
    std::string 头发, 上衣, 下装, 鞋, 套装, 项链, 手链;
};

class OutfitTest : public ::testing::Test {
protected:
    DressWorld w;
    // Read through w.player at each call, so no test holds a reference to her across w.Restart().
    game::Player& girl() { return *w.player; }
    // The record, the girl's fields and what her holders show must all say the same.
    void ExpectWorn(const Worn& e) {
        const std::pair<Part, std::string> slots[] = {{Part::头发, e.头发}, {Part::上衣, e.上衣}, {Part::下装, e.下装},
                                                      {Part::鞋, e.鞋},     {Part::套装, e.套装}, {Part::项链, e.项链},
                                                      {Part::手链, e.手链}};
        for (const auto& [part, item] : slots) {
            // The girl's holders are named after the slot plus "Transform", as in "上衣Transform";
            // the hand's end in "TransForm" with a capital F.
            const std::string holder = std::string(game::PartName(part)) + "Transform";
            EXPECT_EQ(game::TextOf(*game::RecordSlot(w.record(), part)), item) << game::PartName(part);
            EXPECT_EQ(*girl().NameOf(part), item) << game::PartName(part);
            for (const SlotItems& s : BoutiqueItems()) {
                if (s.part != part) continue;
                for (const std::string& it : s.items) {
                    // Every listed item of the slot is checked, not just the worn one, so a
                    // leftover from an earlier change fails too. If the expected name is empty or
                    // not in the list, all of them must be hidden.
                    EXPECT_EQ(w.Shown(holder, it), it == item) << holder << " / " << it;
                }
            }
        }
    }
};

const Worn kInitial{"初始头发", "初始上衣", "初始下装", "初始鞋子", "", "初始项链", "初始手链"};

TEST_F(OutfitTest, AFreshRecordWearsTheSixInitialItemsAndNoSuit) { ExpectWorn(kInitial); }

struct DressCase {
    const char* name;
    // Order decides the outcome: "dress" then "tee" must end with the tee alone, because the later
    // item clears what it cannot be worn with.
    std::vector<std::pair<std::string, Part>> dress;  // in order
    Worn worn;
};

TEST_F(OutfitTest, DressingKeepsOneItemPerSlotAndNeverASuitWithATopOrABottom) {
    const DressCase cases[] = {
        {"hair", {{"Hair Bob", Part::头发}}, {"Hair Bob", "初始上衣", "初始下装", "初始鞋子", "", "初始项链", "初始手链"}},
        {"suit clears top and bottom", {{"dress", Part::套装}}, {"初始头发", "", "", "初始鞋子", "dress", "初始项链", "初始手链"}},
        {"top after suit leaves the bottom empty",
         {{"dress", Part::套装}, {"tee", Part::上衣}},
         {"初始头发", "tee", "", "初始鞋子", "", "初始项链", "初始手链"}},
        {"bottom after suit", {{"dress", Part::套装}, {"skirt", Part::下装}}, {"初始头发", "", "skirt", "初始鞋子", "", "初始项链", "初始手链"}},
        {"suit after suit", {{"dress", Part::套装}, {"Say \"hi\" \\ café 裙 😀", Part::套装}},
         {"初始头发", "", "", "初始鞋子", "Say \"hi\" \\ café 裙 😀", "初始项链", "初始手链"}},
        {"the same item twice stays on", {{"boots", Part::鞋}, {"boots", Part::鞋}},
         {"初始头发", "初始上衣", "初始下装", "boots", "", "初始项链", "初始手链"}},
        {"an item the holder lacks shows nothing", {{"no such shoes", Part::鞋}},
         {"初始头发", "初始上衣", "初始下装", "no such shoes", "", "初始项链", "初始手链"}},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from default values. The reset has to be saved before the restart,
        // which reads the stored text; otherwise the outfit of the case before would come back.
        w.record() = game::GameData{};
        game::GameDataManager::Instance().SaveGameData();
        w.Restart();
        for (const auto& [item, part] : c.dress) girl().Dress(item, part);
        ExpectWorn(c.worn);
        // Stored at once, and a start shows the same again.
        w.Restart();
        ExpectWorn(c.worn);
    }
}

TEST_F(OutfitTest, TakingOffATopOrBottomTakesTheSuitAlongAndASuitClearsAllThree) {
    struct Case {
        const char* name;
        Part off;
        Worn worn;
    };
    const Case cases[] = {
        {"top", Part::上衣, {"初始头发", "", "", "初始鞋子", "", "初始项链", "初始手链"}},
        {"bottom", Part::下装, {"初始头发", "", "", "初始鞋子", "", "初始项链", "初始手链"}},
        {"suit", Part::套装, {"初始头发", "", "", "初始鞋子", "", "初始项链", "初始手链"}},
        {"necklace", Part::项链, {"初始头发", "", "", "初始鞋子", "dress", "", "初始手链"}},
    };
    // The record is not reset between cases. Putting on "dress" first empties top and bottom
    // again, so each case still begins with the same outfit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        girl().Dress("dress", Part::套装);
        girl().unDress(c.off);
        ExpectWorn(c.worn);
        w.Restart();
        ExpectWorn(c.worn);
        // Puts back what the necklace case took off; the final check after the loop expects the
        // initial necklace.
        girl().Dress("初始项链", Part::项链);
    }
    // Without a suit, taking off the top leaves the bottom on.
    girl().Dress("tee", Part::上衣);
    // The last case left the dress on, so the tee has just cleared it. The skirt now fills the
    // empty bottom, and taking off the top must leave that skirt alone.
    girl().Dress("skirt", Part::下装);
    girl().unDress(Part::上衣);
    ExpectWorn({"初始头发", "", "skirt", "初始鞋子", "", "初始项链", "初始手链"});
}

TEST_F(OutfitTest, ANailPartOnTheGirlChangesNoItemButStillSavesAndSwitchesHerOn) {
    // Switched off first, so that the dressing can be seen to switch it on again.
    w.Obj("上衣Transform").SetActive(false);
    w.record().count = 7;  // changed without a save: the dressing's save must carry it
    girl().Dress("stars美甲all", Part::美甲all);
    EXPECT_NE(w.Stored().find("\"count\":7"), std::string::npos);
    EXPECT_TRUE(w.Obj("上衣Transform").activeSelf());
    w.Obj("上衣Transform").SetActive(true);
    ExpectWorn(kInitial);
}

TEST_F(OutfitTest, ARecordNamingUnknownItemsShowsNothingThereAndRaisesNothing) {
    w.record().头发 = "gone hair";
    // Unlike an empty string, this slot holds no text at all; the girl's own field must still read
    // as "".
    w.record().套装 = std::nullopt;  // an absent text from an older writer
    game::GameDataManager::Instance().SaveGameData();
    w.Restart();
    // The unknown name is kept in her field rather than blanked; only the display stays empty.
    EXPECT_EQ(girl().头发, "gone hair");
    EXPECT_EQ(girl().套装, "");
    // Relies on the hair items being the first entry of BoutiqueItems().
    for (const std::string& it : BoutiqueItems()[0].items) EXPECT_FALSE(w.Shown("头发Transform", it));
    EXPECT_TRUE(w.Shown("上衣Transform", "初始上衣"));
}

// ---- the hand -----------------------------------------------------------------------------------

class HandTest : public ::testing::Test {
protected:
    // w is already built when this body runs; it then restarts in scene 1, the manicure scene,
    // where the hand is.
    HandTest() { w.Restart(1); }
    DressWorld w;
    bool Shown(Part p, const std::string& design) {
        // "stars" with Part::美甲135 looks for "stars美甲135" under "美甲135TransForm".
        return w.Shown(std::string(game::PartName(p)) + "TransForm", design + game::PartName(p));
    }
};

TEST_F(HandTest, TheHandIsReachableWhileOffAndShowsTheRecordOnlyOnceSwitchedOn) {
    w.record().美甲135 = "stars美甲135";
    game::GameDataManager::Instance().SaveGameData();
    w.Restart(1);
    ASSERT_EQ(game::Hand::Instance(), w.hand);
    // Frames pass while the behaviour is off, which shows that time alone does not fill in the
    // nails.
    w.Frames(2);
    EXPECT_EQ(w.hand->美甲135, "") << "Initnail waits for the behaviour to be switched on";
    EXPECT_FALSE(Shown(Part::美甲135, "stars"));
    w.hand->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(w.hand->美甲135, "stars美甲135");
    EXPECT_TRUE(Shown(Part::美甲135, "stars"));
}

TEST_F(HandTest, TheThreeNailGroupsAreIndependentAndStoredAtOnce) {
    w.hand->SetEnabled(true);
    w.Frames(1);
    w.hand->Dress("stars美甲all", Part::美甲all);
    w.hand->Dress("hearts美甲24", Part::美甲24);
    // Same group as "stars美甲all", so it replaces that design, while the 美甲24 design put on in
    // between must stay.
    w.hand->Dress("hearts美甲all", Part::美甲all);
    EXPECT_FALSE(Shown(Part::美甲all, "stars"));
    EXPECT_TRUE(Shown(Part::美甲all, "hearts"));
    EXPECT_TRUE(Shown(Part::美甲24, "hearts"));
    EXPECT_EQ(w.record().美甲all, "hearts美甲all");
    EXPECT_EQ(w.record().美甲24, "hearts美甲24");
    EXPECT_EQ(w.record().美甲135, "");
    w.hand->unDress(Part::美甲24);
    EXPECT_FALSE(Shown(Part::美甲24, "hearts"));
    EXPECT_TRUE(Shown(Part::美甲all, "hearts"));
    // Nothing here calls SaveGameData, so the values after this restart can only come from the
    // saves made by Dress and unDress.
    w.Restart(1);
    EXPECT_EQ(w.record().美甲all, "hearts美甲all");
    EXPECT_EQ(w.record().美甲24, "");
}

TEST_F(HandTest, AGirlsPartOnTheHandChangesNoDesignButSavesAndSwitchesTheHandOn) {
    w.Obj("hand").SetActive(false);
    w.record().count = 3;
    // Instance() has to find the hand even though its object was just switched off.
    game::Hand::Instance()->Dress("tee", Part::上衣);
    EXPECT_TRUE(w.Obj("hand").activeSelf());
    EXPECT_EQ(w.record().上衣, "初始上衣");
    EXPECT_NE(w.Stored().find("\"count\":3"), std::string::npos);
}

TEST(PartNames, EveryPartNamesItsRecordFieldAndBack) {
    game::GameData d;
    for (int i = 0; i < game::kPartCount; ++i) {
        // Holds no value until PartFromName succeeds, hence the ASSERT before it is read.
        Part back;
        ASSERT_TRUE(game::PartFromName(game::PartName(Part(i)), back));
        EXPECT_EQ(int(back), i);
        EXPECT_NE(game::RecordSlot(d, Part(i)), nullptr);
    }
    Part p;
    EXPECT_FALSE(game::PartFromName("hat", p));
    // 42 lies outside the parts: the name is then an empty string, not null, while RecordSlot does
    // return null, so its result needs a check before use.
    EXPECT_STREQ(game::PartName(Part(42)), "");
    EXPECT_EQ(game::RecordSlot(d, Part(42)), nullptr);
    // The slot is a pointer into the given record, not a copy, so writing through it changes d
    // itself.
    EXPECT_EQ(game::RecordSlot(d, Part::上衣), &d.上衣);
    EXPECT_EQ(game::RecordSlot(d, Part::美甲24), &d.美甲24);
}

}  // namespace
}  // namespace dresstest
