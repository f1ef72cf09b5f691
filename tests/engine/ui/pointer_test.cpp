// Pointer events through real input frames: clicks and pointer-downs, what cancels a click, listener
// lists under re-wiring, toggles, the ray caster's front-most rule, and the automation records.
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Each test lays out elements by offset from the canvas centre and aims at them with Screen(),
// which turns such an offset into a screen position. Press, Move, Release and Tap then send the
// pointer through the input, and the checks read counters that the listeners raise. Counters run
// on through a test, so a later expectation includes the earlier clicks. The tests that make their
// own Runtime give pixels instead.
class PointerTest : public UiFixture {};

// Scene code that re-wires its button every frame: remove all listeners, add one.
class Rewirer : public Behaviour {
public:
    // Not owned. It must be set before the first frame, because Update uses it without a check.
    Button* button = nullptr;
    int clicks = 0;
    const char* TypeName() const override { return "Rewirer"; }
    void Update() override {
        button->onClick.RemoveAllListeners();
        // The list was emptied just before, so exactly one listener is left after every Update,
        // however many frames have run.
        button->onClick.AddListener([this] { ++clicks; });
    }
};

// Polls the pointer the way the game's behaviours do.
class Poller : public Behaviour {
public:
    int downs = 0, ups = 0;
    const char* TypeName() const override { return "Poller"; }
    void Update() override {
        // Summing the result counts the frames that report a press, so one press seen in two
        // frames would show up as 2.
        downs += runtime().input.GetMouseButtonDown();
        ups += runtime().input.GetMouseButtonUp();
    }
};

}  // namespace

TEST_F(PointerTest, TapClicksOncePointerDownComesOnThePressFrame) {
    Button& b = ButtonAt("ok", {0, 0});
    int clicks = 0, downs = 0;
    b.onClick.AddListener([&] { ++clicks; });
    b.onPointerDown.AddListener([&] { ++downs; });
    Press(Screen({10, 10}));
    // The pointer-down has fired by the end of the press frame, while the click still waits for
    // the release.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b.isPressed());
    Release(Screen({10, 10}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isPressed());
    Tap(Screen({400, 400}));  // beside it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerTest, PressOnOneButtonReleaseOnAnotherClicksNeither) {
    // The centres are 600 units apart, which leaves x = 0 as a gap belonging to neither button.
    Button& a = ButtonAt("a", {-300, 0});
    Button& b = ButtonAt("b", {300, 0});
    int ca = 0, cb = 0;
    a.onClick.AddListener([&] { ++ca; });
    b.onClick.AddListener([&] { ++cb; });
    Press(Screen({-300, 0}));
    Move(Screen({0, 0}));
    EXPECT_FALSE(a.isPressed());  // the press look follows the pointer
    Move(Screen({300, 0}));
    // The release lands on b, but the press began on a. A click needs both on the same button, so
    // neither counter moves.
    Release(Screen({300, 0}));
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 0);
    // Leaving and coming back before the release still clicks.
    Press(Screen({-300, 0}));
    Move(Screen({0, 0}));
    // Ten units off the original press point: the pointer only has to be back inside the button,
    // not on the same spot.
    Move(Screen({-300, 10}));
    EXPECT_TRUE(a.isPressed());
    Release();
    EXPECT_EQ(ca, 1);
}

TEST_F(PointerTest, NonInteractableDisabledOrGatedButtonsIgnoreThePointer) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; a
        // case can only change the button and group it is handed.
        void (*setup)(Button&, CanvasGroup&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, CanvasGroup&) { b.interactable = false; }},
        {"component disabled", [](Button& b, CanvasGroup&) { b.SetEnabled(false); }},
        {"group not interactable", [](Button&, CanvasGroup& g) { g.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder is the button's parent, so a CanvasGroup placed on it governs the button
        // without being on it.
        auto& holder = Element(std::string("holder ") + c.what, {0, 0}, {600, 600});
        CanvasGroup& group = holder.AddComponent<CanvasGroup>();
        Button& b = ButtonAt("b", {0, 0}, {200, 100}, &holder.transform);
        int clicks = 0, downs = 0;
        b.onClick.AddListener([&] { ++clicks; });
        b.onPointerDown.AddListener([&] { ++downs; });
        // Runs after the listeners are attached, so the zero counts below come from the changed
        // setting and not from an unwired button.
        c.setup(b, group);
        Tap(Screen({0, 0}));
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(downs, 0);
        // Back to normal: a fresh tap clicks.
        b.interactable = true;
        // All three settings are restored whichever one the case changed, which keeps the loop
        // body the same for every case.
        b.SetEnabled(true);
        group.interactable = true;
        Tap(Screen({0, 0}));
        EXPECT_EQ(clicks, 1);
        // Removes the button along with its holder before the next case puts another at the same
        // centre. The references b and group are dead after this.
        rt.DestroyImmediate(holder);
    }
}

TEST_F(PointerTest, ButtonTurnedOffBetweenPressAndReleaseDoesNotClick) {
    Button& b = ButtonAt("b", {0, 0});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    Press(Screen({0, 0}));
    // The press was accepted while the button was still interactable, so this checks that the
    // release looks at the state again.
    b.interactable = false;
    Release(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST(RewireTest, RewiringEveryUpdateStillGetsEachClickOnce) {
    // Both orders: the controller's Update before and after the button was made.
    for (bool controllerFirst : {true, false}) {
        SCOPED_TRACE(controllerFirst ? "controller made first" : "button made first");
        Runtime local(Config());
        Log::SetEcho(false);
        GameObject& canvasGo = CreateCanvas(local, "Canvas");
        Rewirer* rw = nullptr;
        // Exactly one of the two creation lines runs, so rw is always set before it is used below.
        if (controllerFirst) rw = &local.CreateObject("controller").AddComponent<Rewirer>();
        auto& bo = CreateUiObject(local, "back", &canvasGo.transform);
        RectOf(bo)->sizeDelta = {200, 100};
        bo.AddComponent<UiImage>();
        Button& b = bo.AddComponent<Button>();
        if (!controllerFirst) rw = &local.CreateObject("controller").AddComponent<Rewirer>();
        rw->button = &b;
        // Lets Update wire the button once before any tap. Clicks are handled ahead of Update, so
        // without this frame the first tap would find no listener and the total would be 2.
        local.Frame();
        for (int i = 0; i < 3; ++i) {
            // Press and release are queued together before a frame runs. (540, 960) is the centre
            // of the 1080 x 1920 screen, and so of the button.
            local.input.Queue({PointerAction::Down, {540, 960}});
            local.input.Queue({PointerAction::Up, {540, 960}});
            local.Frame();
            local.Frame();
        }
        EXPECT_EQ(rw->clicks, 3);
        EXPECT_EQ(b.onClick.listenerCount(), 1);
    }
}

TEST(UiEventTest, InvokeRunsTheListenersPresentWhenItStarted) {
    UiEvent<> e;
    std::vector<std::string> log;
    e.AddListener([&] {
        log.push_back("a");
        // Empties the list in the middle of an Invoke. The second listener still runs in that
        // Invoke, and the one added next has to wait for the following one.
        e.RemoveAllListeners();
        e.AddListener([&] { log.push_back("c"); });
    });
    e.AddListener([&] { log.push_back("b"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.listenerCount(), 1);
    // Only the listener that logs "c" is left by now, so this call adds a single entry.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    UiEvent<int> counted;
    int sum = 0;
    const ListenerId id = counted.AddListener([&](int v) { sum += v; });
    counted.AddListener([&](int v) { sum += 10 * v; });
    // Both listeners run: 2 + 20. After the first is removed by its id, Invoke(1) adds only 10,
    // for a total of 32.
    counted.Invoke(2);
    counted.RemoveListener(id);
    counted.Invoke(1);
    EXPECT_EQ(sum, 2 + 20 + 10);
}

TEST_F(PointerTest, ListenerBoundToADestroyedObjectNeverRuns) {
    Button& b = ButtonAt("b", {0, 0});
    auto& owner = rt.CreateObject("popup behaviour");
    int calls = 0;
    // Passing the owner ties the listener to that object's life, not to the button's.
    b.onClick.AddListener(owner, [&] { ++calls; });
    EXPECT_EQ(b.onClick.listenerCount(), 1);
    rt.DestroyImmediate(owner);
    // The count drops as soon as the owner is destroyed, with no click needed to clear out the
    // dead entry.
    EXPECT_EQ(b.onClick.listenerCount(), 0);
    Tap(Screen({0, 0}));
    EXPECT_EQ(calls, 0);
}

TEST_F(PointerTest, ToggleFlipsFiresValueChangedAndShowsItsArt) {
    auto& o = Element("bgmToggle", {0, 0}, {120, 60});
    o.AddComponent<UiImage>();
    auto& check = Element("Checkmark", {0, 0}, {40, 40}, &o.transform);
    // The checkmark lies over the toggle's own image. Taking it out of ray casting leaves the
    // toggle itself as the target of the tap.
    check.AddComponent<UiImage>().raycastTarget = false;
    Toggle& t = o.AddComponent<Toggle>();
    t.checkmark = &check;
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // A new toggle starts on, so the first tap below turns it off and the recorded values begin
    // with false.
    EXPECT_TRUE(t.isOn());
    Tap(Screen({0, 0}));
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check.activeSelf());
    Tap(Screen({0, 0}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.activeSelf());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    t.SetIsOn(true);  // unchanged: no event
    // The value and the checkmark change although no event is sent, so seen keeps its two entries.
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(check.activeSelf());

    // Sprite art follows the value as well.
    Image px(2, 2);
    SpriteRef on = Sprite::FromImage(px, {0.5f, 0.5f}, 100, "settings/on");
    SpriteRef off = Sprite::FromImage(px, {0.5f, 0.5f}, 100, "settings/off");
    t.onSprite = on;
    t.offSprite = off;
    // The toggle is off at this point, so this is a real change of value and the art has to follow
    // it.
    t.SetIsOn(true);
    EXPECT_EQ(o.GetComponent<UiImage>()->sprite, on);
    t.SetIsOn(false);
    EXPECT_EQ(o.GetComponent<UiImage>()->sprite, off);
}

TEST_F(PointerTest, RayCasterReportsTheFrontMostElement) {
    // Along x, back covers -300..300, front 50..350 and child -50..50. So 100 lies on front and
    // back, 40 on child and back, and -200 on back alone.
    auto& back = ImageAt("back", {0, 0}, {600, 600});
    auto& front = ImageAt("front", {200, 0}, {300, 300});
    auto& child = ImageAt("child", {0, 0}, {100, 100}, &back.gameObject().transform);
    EXPECT_EQ(ui().ObjectAt(Screen({100, 0})), &front.gameObject());  // a later sibling is on top
    EXPECT_EQ(ui().ObjectAt(Screen({40, 0})), &child.gameObject());   // a child is over its parent
    EXPECT_EQ(ui().ObjectAt(Screen({-200, 0})), &back.gameObject());
    EXPECT_EQ(ui().ObjectAt(Screen({500, 900})), nullptr);

    front.raycastTarget = false;  // lets touches through
    EXPECT_EQ(ui().ObjectAt(Screen({100, 0})), &back.gameObject());
    // Restored first, so that the next check depends only on the object being inactive.
    front.raycastTarget = true;
    front.gameObject().SetActive(false);
    EXPECT_EQ(ui().ObjectAt(Screen({100, 0})), &back.gameObject());
    front.gameObject().SetActive(true);
    // This stays off for the rest of the test. Back and child therefore never answer at the centre
    // again, and front starts at x = 50, so the canvas checks below see only cover and under.
    back.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(ui().ObjectAt(Screen({-200, 0})), nullptr);
    EXPECT_EQ(ui().ObjectAt(Screen({-20, 0})), nullptr);  // the child too

    // A canvas with a higher sorting order is in front even when made earlier ...
    GameObject& top = CreateCanvas(rt, "TopCanvas", 10);
    auto& cover = CreateUiObject(rt, "cover", &top.transform);
    RectOf(cover)->sizeDelta = {100, 100};
    cover.AddComponent<UiImage>();
    GameObject& later = CreateCanvas(rt, "LaterCanvas", 5);
    auto& under = CreateUiObject(rt, "under", &later.transform);
    RectOf(under)->sizeDelta = {100, 100};
    under.AddComponent<UiImage>();
    // Both squares sit at the centre: sorting order 10 beats 5, although the canvas with 5 was
    // made later.
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0})), &cover);
    // ... and a canvas whose ray caster is off lets every touch through (the teaching overlay).
    top.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0})), &under);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0}))->Path(), "LaterCanvas/under");
    // A switched-off canvas neither draws nor takes touches.
    later.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0})), nullptr);  // (the first canvas's group lets touches through)
}

TEST_F(PointerTest, TextOnAButtonHandsTheClickToTheButton) {
    Button& b = ButtonAt("BuyButton", {0, 0}, {300, 120});
    auto& label = Element("Text", {0, 0}, {280, 100}, &b.gameObject().transform);
    label.AddComponent<UiText>("Buy");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    // The ray caster reports the label, not the button. The click below still arrives because it
    // is passed up from the label to its parent.
    EXPECT_EQ(ui().ObjectAt(Screen({0, 0})), &label);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, UiNeverHidesThePointerFromTheGamesOwnPolling) {
    Poller& poll = rt.CreateObject("poller").AddComponent<Poller>();
    Button& b = ButtonAt("b", {0, 0});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    Press(Screen({0, 0}));
    // The UI claims the pointer in the same frame in which the poller counts the press, so game
    // code that wants world taps only has to ask this itself.
    EXPECT_TRUE(ui().pointerOverUi());
    Release(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(poll.downs, 1);
    EXPECT_EQ(poll.ups, 1);
    Press(Screen({400, 800}));  // beside the button: a world tap
    EXPECT_FALSE(ui().pointerOverUi());
    Release();
    EXPECT_EQ(poll.downs, 2);
}

TEST_F(PointerTest, InspectRecordsForAutomation) {
    Button& b = ButtonAt("b", {0, 0});
    b.onClick.AddListener([] {});
    b.onClick.AddListener([] {});
    b.onPointerDown.AddListener([] {});
    // Switching off interactable leaves the component enabled and its listeners in place, which is
    // why the record below still shows enabled as true and counts of 2 and 1.
    b.interactable = false;
    Json j;
    b.Inspect(j);
    EXPECT_EQ(std::string(b.TypeName()), "Button");
    EXPECT_EQ(j["interactable"], false);
    EXPECT_EQ(j["enabled"], true);
    EXPECT_EQ(j["clickListeners"], 2);
    EXPECT_EQ(j["pointerDownListeners"], 1);

    auto& to = Element("t", {0, 0}, {10, 10});
    Toggle& t = to.AddComponent<Toggle>();
    // Turned off because a new toggle is on; a record that merely repeated the default would fail.
    t.SetIsOnWithoutNotify(false);
    Json tj;
    t.Inspect(tj);
    EXPECT_EQ(std::string(t.TypeName()), "Toggle");
    EXPECT_EQ(tj["isOn"], false);

    auto& te = Element("money", {0, 0}, {10, 10});
    UiText& text = te.AddComponent<UiText>("125");
    Json xj;
    text.Inspect(xj);
    // The reported type name is "Text", not the class name UiText. UiImage likewise reports
    // "Image", so automation has to use the short names.
    EXPECT_EQ(std::string(text.TypeName()), "Text");
    EXPECT_EQ(xj["text"], "125");

    UiImage& img = ImageAt("img", {0, 0}, {10, 10});
    img.color = {0, 1, 1, 1};
    Json ij;
    img.Inspect(ij);
    EXPECT_EQ(std::string(img.TypeName()), "Image");
    EXPECT_EQ(ij["color"], Json::array({0, 1, 1, 1}));
    EXPECT_TRUE(ij["sprite"].is_null());
    Image px(2, 2);
    img.sprite = Sprite::FromImage(px, {0.5f, 0.5f}, 100, "album/story1");
    // Written into the same record as before, so the earlier null sprite has to be replaced by the
    // name.
    img.Inspect(ij);
    EXPECT_EQ(ij["sprite"], "album/story1");

    auto& bar = Element("Progressor", {0, 0}, {400, 40});
    // The fill starts with no size, so the width measured below comes entirely from the bar's
    // value.
    auto& fill = Element("Fill", {0, 0}, {0, 0}, &bar.transform);
    ProgressBar& pb = bar.AddComponent<ProgressBar>();
    pb.fillRect = RectOf(fill);
    // 1 - 55/300 is about 0.817, which makes the fill about 326.7 of the bar's 400 units wide,
    // starting at x = 340.
    pb.SetValue(1 - 55.f / 300);
    Json pj;
    pb.Inspect(pj);
    EXPECT_EQ(std::string(pb.TypeName()), "ProgressBar");
    EXPECT_NEAR(pj["value"].get<float>(), 1 - 55.f / 300, 1e-6);
    // The fill covers that share of the bar from its left edge.
    const Rect fr = RectOf(fill)->ScreenRect();
    EXPECT_NEAR(fr.x, 540 - 200, 0.01f);
    EXPECT_NEAR(fr.w, 400 * (1 - 55.f / 300), 0.01f);
    // Values are clamped to 0..1: 1.7 becomes 1 and -3 becomes 0.
    pb.SetValue(1.7f);
    EXPECT_EQ(pb.value(), 1);
    pb.SetValue(-3);
    EXPECT_EQ(pb.value(), 0);
    // A value set through automation's `set` reaches the fill at the next frame.
    EXPECT_EQ(pb.SetField("value", 0.5), "");
    rt.Frame();
    // Half of 400. The bar stood at 0 before, so this width can only come from the value set by
    // name.
    EXPECT_NEAR(RectOf(fill)->ScreenRect().w, 200, 0.01f);
}
