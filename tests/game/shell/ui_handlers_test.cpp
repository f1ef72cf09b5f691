// View and popup hooks: each hook fires once per animation phase, AwakeHook after the subscriptions.
#include "tests/game/shell/shell_fixture.h"

using namespace shell_test;

namespace {
// Counts how often handler hooks run while views and popups are shown and hidden. Both handler
// classes add to a Calls owned by the test: ViewHooks gets its pointer per instance inside a build
// block, PopupHooks through a static, because its component is created in the registration
// callback. The tests then step time with Seconds past an animation and compare the counters.
struct Calls {
    int awake = 0, showStart = 0, showFinish = 0, hideStart = 0, hideFinish = 0;
    // Stays -1 until AwakeHook runs and is set to -1 when there is no panel, so a check for at
    // least 1 fails in both cases.
    int listenersAtAwake = -1;
};

class ViewHooks : public game::UI::UiViewHandler {
public:
    // Must be set before Awake runs, as AwakeHook uses it without a null check; the tests do so
    // between BeginBuild and EndBuild.
    Calls* calls = nullptr;
    const char* TypeName() const override { return "ViewHooks"; }

protected:
    void AwakeHook() override {
        ++calls->awake;
        auto* view = gameObject().GetComponent<engine::View>();
        calls->listenersAtAwake = view ? view->onShowFinish.listenerCount() : -1;
    }
    void OnShowFinish() override { ++calls->showFinish; }
};

class PopupHooks : public game::UI::UIPopupHandler {
public:
    static Calls* calls;
    const char* TypeName() const override { return "PopupHooks"; }

protected:
    void AwakeHook() override {
        ++calls->awake;
        calls->listenersAtAwake = Popup ? Popup->onHideFinish.listenerCount() : -1;
    }
    void OnShowStart() override { ++calls->showStart; }
    void OnShowFinish() override { ++calls->showFinish; }
    void OnHideStart() override { ++calls->hideStart; }
    void OnHideFinish() override { ++calls->hideFinish; }
};
Calls* PopupHooks::calls = nullptr;
}  // namespace

TEST_F(ShellWorld, ViewHookOnlyOnShowFinish) {
    Boot();
    Calls calls;
    auto& canvas = engine::CreateCanvas(rt(), "C");
    auto& root = engine::CreateUiObject(rt(), "V", &canvas.transform);
    engine::View& view = Ui().RegisterView(root, "General", "V", false);
    view.showDuration = 0.2f;
    view.hideDuration = 0.2f;
    rt().BeginBuild();
    root.AddComponent<ViewHooks>().calls = &calls;
    rt().EndBuild();
    for (int round = 1; round <= 2; ++round) {
        Ui().ShowView("General", "V");  // activation runs Awake on the first showing
        // The count must not move at the call itself, only when the animation ends: 0.2 s is 12
        // frames, and the 18 frames stepped next go past it.
        EXPECT_EQ(calls.showFinish, round - 1);
        Seconds(0.3f);
        EXPECT_EQ(calls.showFinish, round);
        Ui().HideView("General", "V");
        Seconds(0.3f);
        EXPECT_EQ(calls.showFinish, round);
    }
    // Two rounds of showing and hiding still give one Awake, so the handler does not subscribe a
    // second time.
    EXPECT_EQ(calls.awake, 1);
    EXPECT_GE(calls.listenersAtAwake, 1);
}

TEST_F(ShellWorld, PopupHooksFollowTheAnimation) {
    Boot();
    Calls calls;
    PopupHooks::calls = &calls;
    Ui().RegisterPopup("P", [](engine::GameObject& root, engine::Popup&) { root.AddComponent<PopupHooks>(); });
    Ui().ShowPopup("P");
    // No frame has run yet: building the popup and waking its handler both happen inside
    // ShowPopup.
    EXPECT_EQ(calls.awake, 1);
    EXPECT_GE(calls.listenersAtAwake, 1);
    Seconds(0.5f);
    EXPECT_EQ(calls.showFinish, 1);
    Ui().HideVisiblePopup();
    Seconds(0.5f);
    EXPECT_EQ(calls.hideStart, 1);
    EXPECT_EQ(calls.hideFinish, 1);
}

TEST_F(ShellWorld, HandlerWithoutPanelStillAwakes) {
    Boot();
    Calls calls;
    auto& go = rt().CreateObject("NoView");
    rt().BeginBuild();
    go.AddComponent<ViewHooks>().calls = &calls;
    rt().EndBuild();
    // With no View on the object the handler finds no panel to subscribe to, yet AwakeHook must
    // still run once.
    EXPECT_EQ(calls.awake, 1);
}
