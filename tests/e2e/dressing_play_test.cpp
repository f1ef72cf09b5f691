// The boutique played end to end through the automation driver only: from the hub's boutique, dressing
// her by dragging cards onto her, buying with coins (once, and never with exactly the price), unlocking
// by video before any ad service, the suit rule, taking things off, the photograph, the ways home, and the
// outfit kept across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/art.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

// The lambda reaches the driver as `adjust`, so it changes the configuration before the session is
// built. The hook it installs points the art cache at the content in the source tree and keeps the
// results in a folder of the build.
std::unique_ptr<GameDriver> NewGame() {
    return std::make_unique<GameDriver>([](app::SessionConfig& c) {
        c.onRunStart = [](engine::Runtime& rt) {
            rt.Get<engine::ArtCache>().Configure(
                {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
        };
    });
}

// Pass false when this run is already past the loading and stands in the hub, as after coming home
// from an earlier visit. A new driver or a restart needs true.
void EnterBoutique(GameDriver& g, bool firstStart = true) {
    if (firstStart) PastLoading(g);
    Tap(g, "DressingBuilding");
    WaitScene(g, 3);
    Wait(g, 1.2);  // the fade in
}

// Gives the object's point on the screen as a pair, x at index 0 and y at index 1. It is a copy
// taken now, so read it again once the object has moved.
Json Screen(GameDriver& g, const std::string& name) { return Find(g, name)["screen"]; }

// Press a card, hold it past the check, carry the copy to `to` and let go there.
void DragCardTo(GameDriver& g, const std::string& card, double tx, double ty) {
    const Json from = Screen(g, card);
    const double x = from[0], y = from[1];
    g.Ok({{"cmd", "press"}, {"x", x}, {"y", y}});
    Wait(g, 0.3);
    // Eight equal moves, so the copy travels across the screen instead of jumping. From x = 100 to
    // tx = 900 they go to 200, 300 and so on; the last has k / 8 = 1 and ends exactly on the
    // target, where the release follows.
    for (int k = 1; k <= 8; ++k) g.Ok({{"cmd", "move"}, {"x", x + (tx - x) * k / 8}, {"y", y + (ty - y) * k / 8}});
    g.Ok({{"cmd", "release"}});
    Step(g, 2);
}
// Her body's place is read anew for each drag, so the drop does not depend on a fixed position of
// hers.
void DragCardOntoHer(GameDriver& g, const std::string& card) {
    const Json her = Screen(g, "player/body");
    DragCardTo(g, card, her[0], her[1]);
}
// Drags the list up by `pixels` (its lower cards come into view).
void ScrollList(GameDriver& g, double pixels) {
    const Json list = Screen(g, "ScrollRect");
    const double x = list[0], y = list[1];
    // The stroke is centred on the list and `pixels` long in five points: 700 goes from y - 350
    // through y - 175, y and y + 175 to y + 350. Screen y grows upwards, so a rising y pulls the
    // list up.
    g.Ok({{"cmd", "drag"}, {"points", {{x, y - pixels / 2}, {x, y - pixels / 4}, {x, y}, {x, y + pixels / 4}, {x, y + pixels / 2}}},
          {"frames_per_point", 2}});
    Step(g, 2);
}
// Takes the name of the list, not of its tab: "HairList" taps "HairListTab". A test calls it
// before it touches the cards of another category.
void ShowCategory(GameDriver& g, const std::string& list) {
    Tap(g, list + "Tab");
    Step(g, 2);
}
// Reads the running game's record, while Stored parses the saved copy. An empty string means that
// nothing is worn in the slot.
std::string Worn(GameDriver& g, const char* slot) { return Record(g)[slot].get<std::string>(); }
// Takes the record as an argument, so the caller decides whether the live or the stored one is
// searched.
bool Owns(const Json& record, const std::string& item) {
    for (const auto& n : record["unlockList"])
        if (n == item) return true;
    return false;
}
// Owns would also be true for an item entered twice; the count is what shows a double purchase.
int CountOwned(const Json& record, const std::string& item) {
    int n = 0;
    for (const auto& e : record["unlockList"]) n += e == item;
    return n;
}
// The stored copy, as the next start will read it.
Json Stored(GameDriver& g) { return Json::parse(g.Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>()); }
// An item that was never put on her may have no object at all, so `found` is tested first and a
// missing object counts as not shown.
bool Shown(GameDriver& g, const std::string& slotHolder, const std::string& item) {
    const Json f = Find(g, "player/" + slotHolder + "/" + item);
    return f["found"].get<bool>() && f["activeInHierarchy"].get<bool>();
}
// `since` comes from SoundsNext, called just before the action under test; sounds started earlier
// are then left out.
bool Played(GameDriver& g, size_t since, const std::string& name) {
    for (const auto& s : g.Ok({{"cmd", "sounds"}, {"since", since}})["played"])
        if (s["name"] == name) return true;
    return false;
}
// The index asked for, 1 << 30, is far beyond what a test reaches, so the reply serves only for
// its `next`: the position where the sounds still to come begin.
size_t SoundsNext(GameDriver& g) { return g.Ok({{"cmd", "sounds"}, {"since", 1 << 30}})["next"].get<size_t>(); }

TEST(DressingPlay, AFreshRecordWearsTheInitialItemsAndTheTutorialEndsForGoodAtTheFirstPress) {
    auto g = NewGame();
    // Taken before the boutique is entered, so that warnings from the loading and from the scene's
    // start count too.
    const size_t log0 = LogNext(*g);
    EnterBoutique(*g);
    // The message after << is evaluated only when the check fails, so [0] is not read from an
    // empty list.
    EXPECT_TRUE(Warnings(*g, log0, "").empty()) << Warnings(*g, log0, "")[0];
    const Json player = Find(*g, "player")["components"]["Player"];
    const std::pair<const char*, const char*> initial[] = {{"头发", "初始头发"}, {"上衣", "初始上衣"}, {"下装", "初始下装"},
                                                           {"鞋", "初始鞋子"},   {"项链", "初始项链"}, {"手链", "初始手链"}};
    for (const auto& [slot, item] : initial) {
        EXPECT_EQ(player[slot], item) << slot;
        EXPECT_TRUE(Shown(*g, std::string(slot) + "Transform", item)) << item;
    }
    // The suit is the one slot that starts empty, since a suit and the top and bottom she wears
    // here exclude each other.
    EXPECT_EQ(player["套装"], "");
    EXPECT_TRUE(Find(*g, "player/头发Transform/初始头发")["found"].get<bool>());
    EXPECT_TRUE(Find(*g, "hair_front")["activeInHierarchy"].get<bool>()) << "her own hair shows";
    const Json state = State(*g);
    EXPECT_TRUE(HasView(state, "General", "Teach"));
    EXPECT_TRUE(HasView(state, "General", "General"));
    const Json sounds = g->Ok({{"cmd", "sounds"}});
    bool music = false;
    for (const auto& s : sounds["playing"]) music |= s["name"] == "bgmDressup";
    EXPECT_TRUE(music);
    // The overlay lets touches through to the wardrobe.
    const Json card = Screen(*g, "初始上衣");
    const Json under = g->Ok({{"cmd", "object_at"}, {"x", card[0]}, {"y", card[1]}});
    EXPECT_NE(under["ui"].get<std::string>().find("初始上衣"), std::string::npos) << under.dump();

    Tap(*g, "初始上衣");
    // `isteach` true means that the tutorial is over. The stored copy is checked as well, because
    // the press itself has to save it, not the later way home.
    EXPECT_TRUE(Record(*g)["isteach"].get<bool>());
    EXPECT_TRUE(Stored(*g)["isteach"].get<bool>());
    EXPECT_FALSE(Find(*g, "TeachCanvas")["components"]["Canvas"]["enabled"].get<bool>());
    // Gone in later visits too.
    Tap(*g, "homeButton");
    WaitScene(*g, 0);
    Wait(*g, 1);
    EnterBoutique(*g, false);
    EXPECT_FALSE(HasView(State(*g), "General", "Teach"));
}

TEST(DressingPlay, AVideoItemUnlocksBeforeTheAdServiceStartsAndDraggedOntoHerIsStoredInItsSlot) {
    auto g = NewGame();
    EnterBoutique(*g);
    ShowCategory(*g, "HairList");
    // Taken after the entry, so a warning found from here on belongs to the tap on the card.
    const size_t log0 = LogNext(*g);
    Tap(*g, "Hair Ponytail");
    // Looking in the stored copy shows that the unlock is saved with the tap, before the item is
    // worn.
    EXPECT_TRUE(Owns(Stored(*g), "Hair Ponytail"));
    EXPECT_FALSE(Warnings(*g, log0, "Sdk Init fail!").empty()) << "the video was asked for, with no service up";
    EXPECT_FALSE(Find(*g, "Hair Ponytail/badge")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(Diamond(*g), 100);

    // A drop beside her changes nothing; a drop on her wears it.
    const Json before = Stored(*g);
    DragCardTo(*g, "Hair Ponytail", 300, 1850);
    // The whole record is compared, so a missed drop may alter neither the slots nor the coins nor
    // the list of owned items.
    EXPECT_EQ(Stored(*g), before);
    // Taken after the missed drop, so only the drop on her can supply the sound expected below.
    const size_t s0 = SoundsNext(*g);
    DragCardOntoHer(*g, "Hair Ponytail");
    EXPECT_EQ(Worn(*g, "头发"), "Hair Ponytail");
    EXPECT_EQ(Stored(*g)["头发"], "Hair Ponytail");
    EXPECT_TRUE(Shown(*g, "头发Transform", "Hair Ponytail"));
    Step(*g, 1);
    EXPECT_FALSE(Find(*g, "hair_front")["activeInHierarchy"].get<bool>()) << "her own hair gives way";
    EXPECT_TRUE(Played(*g, s0, "dress-on"));
    EXPECT_GT(Find(*g, "player")["components"]["OutfitReaction"]["reactions"].get<int>(), 0) << "she is pleased";
    // No coins and no events in the boutique.
    EXPECT_EQ(Diamond(*g), 100);
}

TEST(DressingPlay, CoinsBuyAnItemOnceAndExactlyThePriceBuysNothing) {
    auto g = NewGame();
    EnterBoutique(*g);
    // The boots cost 100, as 300 falls to 200 below. The 100 coins of a fresh record would be
    // exactly the price and buy nothing, while 300 would even cover a second payment, so a double
    // charge would show as 100.
    g->Ok({{"cmd", "record"}, {"set", {{"diamond", 300}}}});
    ShowCategory(*g, "ShoesList");
    Tap(*g, "Shoes Boots");
    Wait(*g, 0.3);
    ASSERT_EQ(State(*g)["popups"], Json::array({"Cost"}));
    // The point is kept because the later taps go to the same place on the screen while the popup
    // closes and after it has gone, when the button can no longer be looked up by name.
    const Json buy = Screen(*g, "Cost/BuyButton");
    g->Ok({{"cmd", "tap"}, {"x", buy[0]}, {"y", buy[1]}});
    g->Ok({{"cmd", "tap"}, {"x", buy[0]}, {"y", buy[1]}});  // a second tap, as the popup closes
    Wait(*g, 0.4);
    Json stored = Stored(*g);
    EXPECT_EQ(stored["diamond"], 200);
    EXPECT_EQ(CountOwned(stored, "Shoes Boots"), 1);
    EXPECT_TRUE(State(*g)["popups"].empty());
    g->Ok({{"cmd", "tap"}, {"x", buy[0]}, {"y", buy[1]}});  // where the popup was
    Wait(*g, 0.3);
    EXPECT_EQ(Stored(*g)["diamond"], 200);
    DragCardOntoHer(*g, "Shoes Boots");
    EXPECT_EQ(Worn(*g, "鞋"), "Shoes Boots");

    // With exactly the price, nothing is paid and the refusal is answered.
    g->Ok({{"cmd", "record"}, {"set", {{"diamond", 40}}}});
    ShowCategory(*g, "TopList");
    Tap(*g, "Top Stripes");
    Wait(*g, 0.3);
    // Both are taken with the popup already open, so they show only what the press on the buy
    // button does.
    const size_t s0 = SoundsNext(*g);
    stored = Stored(*g);
    Tap(*g, "Cost/BuyButton");
    // Kept short so that the + is still enlarged when its scale is compared with 1.
    Wait(*g, 0.1);
    EXPECT_EQ(Stored(*g), stored);
    EXPECT_TRUE(Played(*g, s0, "not-enough"));
    EXPECT_GT(Find(*g, "addDiamond")["scale"][0].get<double>(), 1.0) << "the + pulses toward the coin offer";
    // A refusal leaves the popup open, unlike a purchase, so the test has to cancel it.
    EXPECT_EQ(State(*g)["popups"], Json::array({"Cost"}));
    Tap(*g, "Cost/CancelButton");
    Wait(*g, 0.4);
    EXPECT_TRUE(State(*g)["popups"].empty());
}

TEST(DressingPlay, ASuitClearsTopAndBottomATopClearsTheSuitAndADeleteButtonEmptiesItsSlot) {
    auto g = NewGame();
    EnterBoutique(*g);
    ShowCategory(*g, "SuitList");
    // The tap unlocks the suit and the drag puts it on; the two are separate steps.
    Tap(*g, "Suit Summer");  // a video item: owned at once
    DragCardOntoHer(*g, "Suit Summer");
    Json r = Record(*g);
    EXPECT_EQ(r["套装"], "Suit Summer");
    EXPECT_EQ(r["上衣"], "");
    EXPECT_EQ(r["下装"], "");
    EXPECT_TRUE(Shown(*g, "套装Transform", "Suit Summer"));
    EXPECT_FALSE(Shown(*g, "上衣Transform", "初始上衣"));
    ShowCategory(*g, "TopList");
    Wait(*g, 0.7);  // her twirl
    DragCardOntoHer(*g, "初始上衣");
    // `r` is a copy of the record, so it is read again after each change of clothes.
    r = Record(*g);
    EXPECT_EQ(r["套装"], "");
    EXPECT_EQ(r["上衣"], "初始上衣");
    // The bottom that the suit took off does not come back with the new top: its slot stays empty.
    EXPECT_EQ(r["下装"], "");
    EXPECT_FALSE(Shown(*g, "套装Transform", "Suit Summer"));

    ShowCategory(*g, "NecklaceList");
    // The button's name ends in the name of the slot that it empties.
    Tap(*g, "DeleteButton项链");
    EXPECT_EQ(Stored(*g)["项链"], "");
    EXPECT_FALSE(Shown(*g, "项链Transform", "初始项链"));
}

TEST(DressingPlay, NextTwiceTakesThePhotographAndGoesHome) {
    auto g = NewGame();
    EnterBoutique(*g);
    // Taken before the first press, so the check at the end covers the photograph and the way
    // home.
    const size_t events0 = g->Ok({{"cmd", "events"}, {"since", 1 << 30}})["next"].get<size_t>();
    Tap(*g, "nextButton");
    Step(*g, 2);
    EXPECT_TRUE(HasView(State(*g), "General", "Record"));
    const Json player = Find(*g, "player");
    // For the photograph she is placed at (0, -2.4) and scaled to 0.54; the tolerance allows for
    // float rounding.
    EXPECT_NEAR(player["position"][0].get<double>(), 0, 1e-4);
    EXPECT_NEAR(player["position"][1].get<double>(), -2.4, 1e-4);
    EXPECT_NEAR(player["scale"][0].get<double>(), 0.54, 1e-4);
    EXPECT_FALSE(Find(*g, "WardrobeCanvas")["activeInHierarchy"].get<bool>()) << "the photograph shows her alone";
    EXPECT_EQ(Find(*g, "Record/nextButton")["found"], true) << "the button moved into the record view";
    // The same button by the same name, now inside the record view: the first press took the
    // photograph and this one leaves for the hub.
    Tap(*g, "nextButton");
    WaitScene(*g, 0);
    // The picture is written on a worker; a scene's end waits for it.
    const Json shot = g->Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    // Stops the test here if there is no file, as the picture's size below could not be read.
    ASSERT_TRUE(shot["exists"].get<bool>());
    EXPECT_EQ(shot["png"]["width"], 1920);
    EXPECT_EQ(shot["png"]["height"], 1080);
    EXPECT_EQ(g->Ok({{"cmd", "events"}, {"since", events0}})["events"].size(), 0u) << "the boutique sends no events";
    EXPECT_EQ(Diamond(*g), 100) << "and pays no coins";
}

TEST(DressingPlay, TheHomeButtonLoadsTheHubAtOnceAndTheBackButtonFadesThere) {
    auto g = NewGame();
    EnterBoutique(*g);
    Tap(*g, "nextButton");
    Step(*g, 2);
    // The two names differ only in the case of one letter. "Homebutton" is pressed here after the
    // photograph and loads the hub directly; "homeButton", used further down, is the back button
    // that fades first.
    Tap(*g, "Homebutton");
    Step(*g, 2);
    EXPECT_EQ(State(*g)["scene"], 0) << "without a fade";

    EnterBoutique(*g, false);
    Tap(*g, "homeButton");
    // Checked straight after the tap, with no step between: the scene must still be the boutique
    // while the fade runs.
    EXPECT_EQ(State(*g)["scene"], 3) << "the back button fades first";
    WaitScene(*g, 0);
}

TEST(DressingPlay, TheHubsGirlWearsWhatSheChoseInTheBoutique) {
    auto g = NewGame();
    PastLoading(*g);
    // The state before the visit, so the checks after it prove a change. In the hub she hangs
    // under "Girl" instead of "player", with the same slot holders.
    EXPECT_TRUE(Find(*g, "Girl/上衣Transform/初始上衣")["activeInHierarchy"].get<bool>()) << "the tee of a fresh record";
    EnterBoutique(*g, false);
    ShowCategory(*g, "SuitList");
    Tap(*g, "Suit Summer");
    DragCardOntoHer(*g, "Suit Summer");
    ShowCategory(*g, "HairList");
    Tap(*g, "Hair Ponytail");
    // Lets her twirl from the suit end before the next card is dropped on her.
    Wait(*g, 0.7);
    DragCardOntoHer(*g, "Hair Ponytail");
    Tap(*g, "homeButton");
    WaitScene(*g, 0);
    Step(*g, 2);
    EXPECT_TRUE(Find(*g, "Girl/套装Transform/Suit Summer")["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(Find(*g, "Girl/上衣Transform/初始上衣")["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(Find(*g, "Girl/头发Transform/Hair Ponytail")["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(Find(*g, "Girl/Upper/Head/hair_front")["activeInHierarchy"].get<bool>()) << "her own hair gives way";
}

TEST(DressingPlay, TheOutfitIsTheSameAfterARestart) {
    auto g = NewGame();
    EnterBoutique(*g);
    ShowCategory(*g, "HairList");
    ScrollList(*g, 700);  // the curls are further down the list
    Tap(*g, "Hair Curls");
    DragCardOntoHer(*g, "Hair Curls");
    // Without the curls on her, the checks after the restart would prove nothing, so the test ends
    // here.
    ASSERT_EQ(Worn(*g, "头发"), "Hair Curls");
    ShowCategory(*g, "BraceletList");
    Wait(*g, 0.7);
    // An emptied slot has to survive too: the next start must not fill it with the initial
    // bracelet again.
    Tap(*g, "DeleteButton手链");
    // The driver and its data folder stay the same, so the new run finds what the old one saved.
    g->Ok({{"cmd", "restart"}});
    EnterBoutique(*g, true);
    const Json player = Find(*g, "player")["components"]["Player"];
    EXPECT_EQ(player["头发"], "Hair Curls");
    EXPECT_EQ(player["手链"], "");
    EXPECT_TRUE(Shown(*g, "头发Transform", "Hair Curls"));
    EXPECT_FALSE(Shown(*g, "手链Transform", "初始手链"));
    ShowCategory(*g, "HairList");
    // The badge's own flag is read, which does not depend on whether the objects above it are
    // shown.
    EXPECT_FALSE(Find(*g, "Hair Curls/badge")["active"].get<bool>()) << "still owned";
}

}  // namespace
