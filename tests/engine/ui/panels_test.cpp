// Views and popups: the registry, popup stacking and closing the top one, show/hide events in order,
// handler hooks, popups built at every showing and destroyed after hiding, what a scene's end takes
// with it, and what survives in a persistent canvas.
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

std::vector<std::string>* g_log = nullptr;

// A popup's behaviour as the game writes them: acts when it starts, and when it is destroyed.
class PopupBehaviour : public Behaviour {
public:
    int* starts = nullptr;
    int* destroys = nullptr;
    const char* TypeName() const override { return "PopupBehaviour"; }
    void Start() override { ++*starts; }
    void OnDestroy() override { ++*destroys; }
};

// A handler that only cares about the end of the show animation.
int g_showFinished = 0;
class ShowFinishOnly : public UiPanelHandler {
public:
    int awakeHooks = 0;
    bool subscribedBeforeHook = false;
    const char* TypeName() const override { return "ShowFinishOnly"; }

protected:
    void AwakeHook() override {
        ++awakeHooks;
        subscribedBeforeHook = panel() && panel()->onShowFinish.listenerCount() > 0;
    }
    void OnShowFinish() override { ++g_showFinished; }
};

// Logs every hook.
class LoggingHandler : public UiPanelHandler {
public:
    const char* TypeName() const override { return "LoggingHandler"; }

protected:
    void OnShowStart() override { g_log->push_back("showStart"); }
    void OnShowFinish() override { g_log->push_back("showFinish"); }
    void OnHideStart() override { g_log->push_back("hideStart"); }
    void OnHideFinish() override { g_log->push_back("hideFinish"); }
};

// Counts enablings: a view's behaviour reacts to every showing that way (the fade does).
class EnableCounter : public Behaviour {
public:
    int enables = 0, disables = 0;
    const char* TypeName() const override { return "EnableCounter"; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class PanelsTest : public UiFixture {
protected:
    PanelsTest() { g_log = &log; }
    ~PanelsTest() override { g_log = nullptr; }

    void RegisterSimplePopup(const std::string& name, PopupOptions opts = {}) {
        ui().RegisterPopup(
            name,
            [this](GameObject& root, Popup&) {
                auto& panel = CreateUiObject(rt, "Panel", &root.transform);
                RectOf(panel)->sizeDelta = {800, 600};
                panel.AddComponent<UiImage>();
                auto& close = CreateUiObject(rt, "CloseButton", &panel.transform);
                RectOf(close)->sizeDelta = {100, 100};
                RectOf(close)->SetAnchoredPosition({300, 200});
                close.AddComponent<UiImage>();
                Button& b = close.AddComponent<Button>();
                Ref<GameObject> rootRef(&root);
                b.onClick.AddListener([this, rootRef] {
                    if (rootRef) rootRef->GetComponent<Popup>()->Hide();
                });
                auto& pb = root.AddComponent<PopupBehaviour>();
                pb.starts = &starts;
                pb.destroys = &destroys;
            },
            nullptr, opts);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame();
    }

    std::vector<std::string> log;
    int starts = 0, destroys = 0;
};

PopupOptions Instant() {
    PopupOptions o;
    o.showDuration = 0;
    o.hideDuration = 0;
    return o;
}

}  // namespace

TEST_F(PanelsTest, PopupsStackAndHidingTheVisibleOneClosesTheTop) {
    RegisterSimplePopup("Setting", Instant());
    RegisterSimplePopup("AddDia", Instant());
    Popup* a = ui().ShowPopup("Setting");
    Popup* b = ui().ShowPopup("AddDia");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->gameObject().name, "Setting");
    EXPECT_EQ(ui().OpenPopupNames(), (std::vector<std::string>{"Setting", "AddDia"}));
    EXPECT_EQ(ui().visiblePopup(), b);
    EXPECT_EQ(rt.Find("AddDia/CloseButton")->name, "CloseButton");

    ui().HideVisiblePopup();
    EXPECT_EQ(ui().OpenPopupNames(), (std::vector<std::string>{"Setting"}));
    ui().HideVisiblePopup();
    EXPECT_TRUE(ui().OpenPopupNames().empty());
    ui().HideVisiblePopup();  // nothing open: nothing happens
    rt.Frame();
    EXPECT_EQ(rt.Find("Setting"), nullptr);
    EXPECT_EQ(rt.Find("AddDia"), nullptr);

    // Closing one below the top leaves the others in order.
    ui().ShowPopup("Setting");
    Popup* mid = ui().ShowPopup("AddDia");
    ui().ShowPopup("Setting");
    mid->Hide();
    EXPECT_EQ(ui().OpenPopupNames(), (std::vector<std::string>{"Setting", "Setting"}));
}

TEST_F(PanelsTest, CloseButtonTapHidesItsPopupAndTheTopPopupTakesTheTouches) {
    RegisterSimplePopup("AddDia", Instant());
    Button& below = ButtonAt("setting", {300, 200});  // under the popup's close button
    int belowClicks = 0;
    below.onClick.AddListener([&] { ++belowClicks; });
    ui().ShowPopup("AddDia");
    rt.Frame();
    EXPECT_EQ(ui().ObjectAt(Screen({300, 200}))->Path(), "PopupCanvas/AddDia/Panel/CloseButton");
    // The modal backdrop catches touches beside the panel.
    EXPECT_EQ(ui().ObjectAt(Screen({-500, -900}))->name, "AddDia");
    Tap(Screen({300, 200}));
    EXPECT_TRUE(ui().OpenPopupNames().empty());
    EXPECT_EQ(belowClicks, 0);
    Tap(Screen({300, 200}));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(PanelsTest, APopupIsBuiltAtEveryShowingAndDestroyedAfterItsHide) {
    RegisterSimplePopup("End");  // animated: 0.2 s in, 0.15 s out
    Popup* p = ui().ShowPopup("End");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->state(), PanelState::Showing);
    EXPECT_EQ(starts, 0);
    rt.Frame();
    EXPECT_EQ(starts, 1);
    Frames(15);
    EXPECT_EQ(p->state(), PanelState::Shown);
    p->Hide();
    EXPECT_EQ(p->state(), PanelState::Hiding);
    EXPECT_TRUE(ui().OpenPopupNames().empty());  // closed as soon as its hide starts
    EXPECT_NE(rt.Find("End"), nullptr);           // still on screen while it animates out
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0})), nullptr);  // and takes no touches
    Frames(12);
    EXPECT_EQ(rt.Find("End"), nullptr);
    EXPECT_EQ(destroys, 1);

    ui().ShowPopup("End");
    rt.Frame();
    EXPECT_EQ(starts, 2);  // a fresh popup: its behaviours start again
}

TEST_F(PanelsTest, ClickThatOpensAPopupStartsItsBehavioursInTheSameFrame) {
    RegisterSimplePopup("Setting", Instant());
    Button& open = ButtonAt("setting", {0, -800});
    open.onClick.AddListener([this] { ui().ShowPopup("Setting"); });
    Press(Screen({0, -800}));
    Release(Screen({0, -800}));
    // The click ran before Update, so the popup's Start has run by the end of the release frame:
    // anything it blocks (hub taps) is blocked from the very next press on.
    EXPECT_EQ(starts, 1);
}

TEST_F(PanelsTest, ShowAndHideEventsFireInOrderAroundTheAnimation) {
    RegisterSimplePopup("Cost");
    Popup* p = ui().ShowPopup("Cost");
    std::vector<std::string> ev;
    // Subscribed after the show began: this popup's showStart has already fired.
    p->onShowFinish.AddListener([&] { ev.push_back("showFinish"); });
    p->onHideStart.AddListener([&] { ev.push_back("hideStart"); });
    p->onHideFinish.AddListener([&] { ev.push_back("hideFinish"); });
    Frames(11);  // 0.2 s at 60 frames per second
    EXPECT_TRUE(ev.empty());
    rt.Frame();
    EXPECT_EQ(ev, (std::vector<std::string>{"showFinish"}));
    ui().HideVisiblePopup();
    EXPECT_EQ(ev.back(), "hideStart");
    Frames(9);
    EXPECT_EQ(ev, (std::vector<std::string>{"showFinish", "hideStart", "hideFinish"}));
}

TEST_F(PanelsTest, HandlerHooksOfAPopupRunOncePerShowing) {
    g_showFinished = 0;
    ui().RegisterPopup("Photo album", [](GameObject& root, Popup&) { root.AddComponent<ShowFinishOnly>(); });
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Popup* p = ui().ShowPopup("Photo album");
        auto* h = p->gameObject().GetComponent<ShowFinishOnly>();
        EXPECT_EQ(h->awakeHooks, 1);
        EXPECT_TRUE(h->subscribedBeforeHook);
        EXPECT_EQ(g_showFinished, showing - 1);  // not before the animation ended
        Frames(20);
        EXPECT_EQ(g_showFinished, showing);
        p->Hide();
        Frames(20);
        EXPECT_EQ(rt.Find("Photo album"), nullptr);
        EXPECT_EQ(g_showFinished, showing);  // never at hiding
    }
}

TEST_F(PanelsTest, ViewsShowAndHideWithEventsAndEnableTheirObjectAtEveryShowing) {
    auto& root = Element("fadeRoot", {0, 0}, {0, 0});
    RectOf(root)->Stretch();
    View& v = ui().RegisterView(root, "Custom", "Fade");
    // Added to the hidden root: they awake at its first showing.
    root.AddComponent<LoggingHandler>();
    auto& counter = root.AddComponent<EnableCounter>();
    EXPECT_EQ(root.name, "Fade");
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(ui().IsViewShown("Custom", "Fade"));

    EXPECT_EQ(ui().ShowView("Custom", "Fade"), &v);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"showStart", "showFinish"}));  // views show at once
    ui().ShowView("Custom", "Fade");  // already shown: nothing
    EXPECT_EQ(counter.enables, 1);
    ui().HideView("Custom", "Fade");
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"showStart", "showFinish", "hideStart", "hideFinish"}));
    EXPECT_EQ(counter.disables, 1);
    ui().ShowView("Custom", "Fade");
    EXPECT_EQ(counter.enables, 2);

    // An animated view turned round while it hides.
    v.hideDuration = 0.5f;
    v.showDuration = 0.5f;
    log.clear();
    v.Hide();
    Frames(10);
    v.Show();
    EXPECT_EQ(v.state(), PanelState::Showing);
    Frames(40);
    EXPECT_EQ(v.state(), PanelState::Shown);
    EXPECT_EQ(log, (std::vector<std::string>{"hideStart", "showStart", "showFinish"}));
}

TEST_F(PanelsTest, ShownViewsAreListedInShowOrderAndUnknownNamesWarn) {
    for (const char* name : {"General", "Loading", "Record"}) {
        auto& r = Element(name, {0, 0}, {10, 10});
        ui().RegisterView(r, "General", name);
    }
    ui().ShowView("Loading");
    ui().ShowView("Record");
    ui().ShowView("General");
    ui().HideView("Loading");
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(ui().ShownViews(), (std::vector<P>{{"General", "Record"}, {"General", "General"}}));

    const size_t before = Log::Count();
    EXPECT_EQ(ui().ShowView("General", "Nope"), nullptr);
    EXPECT_EQ(ui().ShowPopup("Nope"), nullptr);
    const auto lines = Log::Lines(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("General/Nope"), std::string::npos);
    EXPECT_NE(lines[1].text.find("'Nope'"), std::string::npos);
}

TEST(PanelScenesTest, ASceneEndTakesItsViewsAndPopupsAPersistentTopBarStays) {
    Runtime rt(Config());
    Log::SetEcho(false);
    int sceneBuilds = 0;
    SceneDef def;
    def.name = "Level";
    def.build = [&](Scene&, std::shared_ptr<void>) {
        ++sceneBuilds;
        UiManager& ui = rt.Get<UiManager>();
        GameObject& canvas = CreateCanvas(rt, "Canvas");
        auto& record = CreateUiObject(rt, "RecordRoot", &canvas.transform);
        ui.RegisterView(record, "General", "Record");
        ui.RegisterPopup("End", [](GameObject&, Popup&) {}, &canvas.transform);
    };
    rt.SetSceneList({def, def});
    // The top bar lives in a canvas that survives scene loads.
    GameObject& keep = CreateCanvas(rt, "TopCanvas", 50);
    rt.DontDestroyOnLoad(keep);
    auto& bar = CreateUiObject(rt, "TopBar", &keep.transform);
    UiManager& ui = rt.Get<UiManager>();
    ui.RegisterView(bar, "General", "General");

    rt.StartWithScene(0);
    ui.ShowView("General");
    ui.ShowView("Record");
    ASSERT_NE(ui.ShowPopup("End"), nullptr);
    rt.Frame();
    EXPECT_EQ(ui.OpenPopupNames(), (std::vector<std::string>{"End"}));
    EXPECT_EQ(rt.Find("End")->Path(), "Canvas/End");

    rt.LoadScene(1);
    rt.Frame();
    EXPECT_EQ(sceneBuilds, 2);
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(ui.ShownViews(), (std::vector<P>{{"General", "General"}}));  // the new Record is hidden
    EXPECT_TRUE(ui.OpenPopupNames().empty());
    // The new scene's registrations work; the old ones are gone with their scene.
    ASSERT_NE(ui.ShowView("Record"), nullptr);
    EXPECT_EQ(ui.ShowView("Record")->gameObject().scene(), &rt.activeScene());
    ASSERT_NE(ui.ShowPopup("End"), nullptr);
    EXPECT_EQ(ui.OpenPopupNames(), (std::vector<std::string>{"End"}));
}

TEST_F(PanelsTest, PopupWithoutParentGoesToThePopupCanvasAboveTheScene) {
    RegisterSimplePopup("AddDia", Instant());
    ImageAt("hubBackground", {0, 0}, {1080, 1920});
    ui().ShowPopup("AddDia");
    Canvas& pc = ui().popupCanvas();
    EXPECT_EQ(pc.sortingOrder, 100);
    EXPECT_EQ(ui().CanvasesFrontToBack().front(), &pc);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0}))->name, "Panel");
}
