// The top bar and its popups: the counter follows the balance, the settings switches save and act at
// once, the diamond popup pays only from a reward, and both hold the hub's block while they exist.
#include "tests/game/shell/shell_fixture.h"

#include "game/monetize/ad_manager.h"

using namespace shell_test;
using game::Monetize::AdManager;

namespace {
// Builds a top bar and two registered popups in a one-scene hub, works them by taps or direct
// calls, and reads the results from the record, the stored text, the mixer and the haptics. Start
// has to come first, since it boots the services and clears the static block. Ads are replaced by
// a function placed in the facade's slots: it keeps the reward callback, so a test decides when
// the video has been watched.
struct PopupTest : ShellWorld {
    void Start() {
        Boot();
        rt().SetSceneList({Scene("Hub", 0, [](engine::Scene&) { BuildUi(); })});
        rt().StartWithScene(0);
        game::Buliding::SetShowAddPopup(false);
        rt().Frame();
    }
    static void BuildUi() {
        engine::Runtime& r = engine::Runtime::Current();
        auto& canvas = engine::CreateCanvas(r, "TopBarCanvas", 10);
        auto& root = engine::CreateUiObject(r, "General", &canvas.transform);
        // Returns a reference to the new button so that the view's pointers can be wired below;
        // the name matters too, as tests find and tap the buttons by it.
        auto button = [&](const char* name, engine::Vec2 at) -> engine::Button& {
            auto& go = engine::CreateUiObject(r, name, &root.transform);
            engine::RectOf(go)->SetAnchoredPosition(at);
            go.AddComponent<engine::UiImage>();
            return go.AddComponent<engine::Button>();
        };
        auto& view = root.AddComponent<game::GeneralView>();
        view.addDiamond = &button("addDiamond", {-300, 800});
        view.setting = &button("setting", {300, 800});
        view.money = &engine::CreateUiObject(r, "money", &root.transform).AddComponent<engine::UiText>();
        r.Get<engine::UiManager>().RegisterView(root, "General", "General", true);

        auto& ui = r.Get<engine::UiManager>();
        // The builder only fills the root it is given, so the tests look the controls up by name
        // once the popup has been shown.
        ui.RegisterPopup("Setting", [](engine::GameObject& popupRoot, engine::Popup&) {
            engine::Runtime& rr = engine::Runtime::Current();
            auto& sp = popupRoot.AddComponent<game::SettingPopup>();
            // Holds the addresses of the popup's pointer fields, so the loop can wire each toggle
            // to its field; both arrays must keep the same order.
            engine::Toggle** slots[] = {&sp.bgmToggle, &sp.effectToggle, &sp.shockToggle};
            const char* names[] = {"bgmToggle", "effectToggle", "shockToggle"};
            for (int i = 0; i < 3; ++i) {
                auto& go = engine::CreateUiObject(rr, names[i], &popupRoot.transform);
                go.AddComponent<engine::UiImage>();
                *slots[i] = &go.AddComponent<engine::Toggle>();
            }
        });
        ui.RegisterPopup("AddDia", [](engine::GameObject& popupRoot, engine::Popup&) {
            engine::Runtime& rr = engine::Runtime::Current();
            auto& p = popupRoot.AddComponent<game::AddDiaPopup>();
            auto& go = engine::CreateUiObject(rr, "rvButton", &popupRoot.transform);
            go.AddComponent<engine::UiImage>();
            p.rvButton = &go.AddComponent<engine::Button>();
            p.diamondCount = 50;
        });
    }
    std::string Money() { return rt().Find("money")->GetComponent<engine::UiText>()->text; }
    engine::Toggle& Toggle(const char* n) { return *rt().Find(n)->GetComponent<engine::Toggle>(); }
    std::string Stored() { return prefs().GetString("data"); }
    // Stands in for the ad service: the facade's slots as the driver fills them.
    std::function<void()> pendingReward;
    // With ready true the reward is stored and not called, like a video still playing. With ready
    // false only the not-ready callback runs, if one was given, and no reward is kept. A later
    // call replaces the earlier behaviour.
    void InstallAds(bool ready) {
        auto& slots = AdManager::Slots();
        slots.IsInitialized = true;
        slots.ShowRvAction = [this, ready](game::Monetize::Callback reward, game::Monetize::Callback notReady) {
            if (ready) pendingReward = reward;
            else if (notReady) notReady();
        };
    }
};
}  // namespace

TEST_F(PopupTest, CounterFollowsTheBalanceNextFrame) {
    Start();
    EXPECT_EQ(Money(), "100");
    Record().diamond = 1234;
    // The counter is refreshed by the frame, not by the write to the record, so the text is read
    // only after one has run.
    rt().Frame();
    EXPECT_EQ(Money(), "1234");
}

TEST_F(PopupTest, TopBarButtonsOpenOnePopupAtATime) {
    Start();
    TapUi("setting");
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Setting"}));
    EXPECT_TRUE(game::Buliding::isShowAddPopup());
    // Invoking the handler directly skips hit testing, so the popup already open has to be what
    // prevents a second one.
    rt().Find("addDiamond")->GetComponent<engine::Button>()->onClick.Invoke();  // even past the backdrop
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"Setting"}));
    Ui().HideVisiblePopup();
    Ui().HideVisiblePopup();  // closed twice
    // Gives the closing popup time to go; the block is checked after that, since it is held for as
    // long as the popup exists.
    Seconds(0.5f);
    EXPECT_TRUE(Ui().OpenPopupNames().empty());
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    TapUi("addDiamond");
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"AddDia"}));
}

TEST_F(PopupTest, SettingsSwitchesSaveAndApplyAtOnce) {
    Start();
    Ui().ShowPopup("Setting");
    rt().Frame();
    EXPECT_TRUE(Toggle("bgmToggle").isOn());  // the record's switches

    // No frame runs between a switch and its checks, so the record, the mixer and the stored text
    // must all be updated inside the change handler.
    Toggle("bgmToggle").SetIsOn(false);
    EXPECT_FALSE(Record().BGM);
    EXPECT_EQ(Mixer("BG Volume"), -80.f);
    EXPECT_NE(Stored().find("\"BGM\":false"), std::string::npos);
    Toggle("effectToggle").SetIsOn(false);
    EXPECT_EQ(Mixer("Effects Volume"), -80.f);
    EXPECT_NE(Stored().find("\"effect\":false"), std::string::npos);
    Toggle("bgmToggle").SetIsOn(true);
    EXPECT_EQ(Mixer("BG Volume"), 0.f);

    // A baseline for the haptics: turning the switch off must add nothing, while turning it on
    // gives one tick as a sample.
    const int ticks = haptics().selectionCount();
    Toggle("shockToggle").SetIsOn(false);
    EXPECT_EQ(haptics().selectionCount(), ticks);
    EXPECT_NE(Stored().find("\"shock\":false"), std::string::npos);
    Toggle("shockToggle").SetIsOn(true);
    EXPECT_EQ(haptics().selectionCount(), ticks + 1);
    EXPECT_NE(Stored().find("\"shock\":true"), std::string::npos);

    // Reopened, the popup shows what is stored.
    Ui().HideVisiblePopup();
    Seconds(0.5f);
    Ui().ShowPopup("Setting");
    rt().Frame();
    EXPECT_TRUE(Toggle("bgmToggle").isOn());
    // Music was switched back on above and effects were left off, so the two toggles differ and a
    // popup showing plain defaults would fail.
    EXPECT_FALSE(Toggle("effectToggle").isOn());
}

TEST_F(PopupTest, DiamondPopupPaysOnlyFromTheReward) {
    Start();
    Ui().ShowPopup("AddDia");
    rt().Frame();
    // The button is looked up on every press, so this works only while the popup is open.
    auto rv = [&] { rt().Find("rvButton")->GetComponent<engine::Button>()->onClick.Invoke(); };

    rv();  // before the ad service has started: nothing
    EXPECT_EQ(Record().diamond, 100);
    EXPECT_TRUE(events().events().empty());

    InstallAds(false);
    rv();  // no video ready
    EXPECT_EQ(Record().diamond, 100);
    EXPECT_EQ(Ui().OpenPopupNames(), (std::vector<std::string>{"AddDia"}));

    InstallAds(true);
    rv();
    EXPECT_EQ(Record().diamond, 100);  // the video is showing
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(Record().diamond, 150);
    // Three presses so far but a single event: those without a video to show were not reported.
    ASSERT_EQ(events().events().size(), 1u);
    EXPECT_EQ(events().events()[0].name, "Rv Button");
    EXPECT_NE(Stored().find("\"diamond\":150"), std::string::npos);
    pendingReward();  // a second video in a row pays again
    EXPECT_EQ(Record().diamond, 200);

    // A reward that comes after the popup closed is still paid.
    rv();
    // Copied so that the reward can be called once the popup is gone; it must not depend on the
    // popup that asked for it. The balance goes from 200 to 250.
    auto late = pendingReward;
    Ui().HideVisiblePopup();
    Seconds(0.5f);
    EXPECT_FALSE(game::Buliding::isShowAddPopup());
    late();
    EXPECT_EQ(Record().diamond, 250);
}

TEST_F(PopupTest, RewardUsesTheCoinUnitAndSaturates) {
    Start();
    auto& gs = rt().CreateObject("GameSetting").AddComponent<game::GameSetting>();
    gs.M = 2;
    game::AddDiaPopup::Reward(50);
    // 50 diamonds times a unit of 2 add 100 to the starting 100.
    EXPECT_EQ(Record().diamond, 200);
    // Adding 100 here would give 2147483700, which is 53 above the largest 32-bit signed value, so
    // the balance must stop at that maximum instead of wrapping to a negative number.
    Record().diamond = 2147483600;
    game::AddDiaPopup::Reward(50);
    EXPECT_EQ(Record().diamond, 2147483647);
}
