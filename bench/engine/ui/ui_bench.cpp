// UI budget figures (run a Release build): one frame of UI logic (no drawing) of a busy screen: 200 UI
// elements (a top bar, a wardrobe-like scroll list of 40 item buttons with labels, a panel of buttons,
// texts and a progress bar), 3 open popups on top, while
//   - the pointer drags the scroll list (the busiest case: hit-free drag, clamping, velocity),
//   - the list coasts on its inertia after a fling,
//   - the player taps buttons (a press and a release: two hit tests through every canvas),
// plus a full Runtime::Frame with nothing pressed. Budget: median <= 20 microseconds per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// (Appending rather than `"x" + std::to_string(i)`, which trips a false -Wrestrict in g++ 12 Release.)
std::string Numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

struct Screen {
    Runtime rt;
    ScrollList* list = nullptr;
    int elements = 0;

    Screen() : rt(Config()) {
        Log::SetEcho(false);
        GameObject& canvas = CreateCanvas(rt, "Canvas");
        Transform* root = &canvas.transform;
        // Top bar: 10 elements.
        GameObject& bar = Make("TopBar", root, {0, 860}, {1080, 200}, true);
        for (const char* n : {"addDiamond", "setting", "coinIcon", "backButton", "restartButton"}) {
            GameObject& b = Make(n, &bar.transform, {0, 0}, {120, 120}, true);
            b.AddComponent<Button>().onClick.AddListener([] {});
        }
        Text(Make("money", &bar.transform, {100, 0}, {300, 100}, false), "1234");
        Make("banner", &bar.transform, {-300, 0}, {200, 100}, true);
        Make("notch", &bar.transform, {300, 0}, {100, 100}, true);
        Make("shadow", &bar.transform, {0, -100}, {1080, 10}, true);
        // Scroll list: 1 + 1 + 40 x 3 = 122 elements.
        GameObject& rect = Make("Rect", root, {-300, -200}, {400, 1200}, true);
        list = &rect.AddComponent<ScrollList>();
        GameObject& content = Make("Content", &rect.transform, {0, 0}, {0, 0}, false);
        auto& cr = *RectOf(content);
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, 40 * 150};
        cr.SetAnchoredPosition({0, 0});
        list->content = &cr;
        for (int i = 0; i < 40; ++i) {
            GameObject& item = Make(Numbered("item", i), &content.transform, {0, 0}, {300, 130}, true);
            auto& ir = *RectOf(item);
            ir.anchorMin = ir.anchorMax = {0.5f, 1};
            ir.SetAnchoredPosition({0, -75.f - 150.f * float(i)});
            item.AddComponent<Button>().onPointerDown.AddListener([] {});
            Text(Make("cost", &item.transform, {0, -40}, {200, 40}, false), std::to_string(10 * i));
            Make("badge", &item.transform, {120, 40}, {40, 40}, true);
        }
        // A panel of controls: 1 + 20 x 2 + 3 = 44 elements.
        GameObject& panel = Make("Panel", root, {250, -200}, {500, 1200}, true);
        for (int i = 0; i < 20; ++i) {
            GameObject& b = Make(Numbered("b", i), &panel.transform, {0, 550.f - 55.f * float(i)}, {400, 50}, true);
            b.AddComponent<Button>().onClick.AddListener([] {});
            Text(Make("label", &b.transform, {0, 0}, {380, 40}, false), Numbered("Button ", i));
        }
        GameObject& pb = Make("Progressor", &panel.transform, {0, -580}, {400, 30}, true);
        GameObject& fill = Make("Fill", &pb.transform, {0, 0}, {0, 0}, true);
        auto& bar2 = pb.AddComponent<ProgressBar>();
        bar2.fillRect = RectOf(fill);
        bar2.SetValue(0.4f);
        Text(Make("timeText", &panel.transform, {0, -620}, {300, 40}, false), "4:5");
        // Three popups of 8 elements each (root, panel, 6 children) = 24 more. They are not modal here so
        // the list beside them can still be dragged.
        UiManager& ui = rt.Get<UiManager>();
        PopupOptions opts;
        opts.modal = false;
        for (const char* name : {"Setting", "AddDia", "Cost"}) {
            ui.RegisterPopup(name, [this](GameObject& r, Popup&) {
                GameObject& p = Make("Panel", &r.transform, {250, 0}, {500, 500}, true);
                for (int i = 0; i < 3; ++i) {
                    GameObject& b = Make(Numbered("Button", i), &p.transform, {-150.f + 150 * float(i), -150},
                                         {120, 80}, true);
                    b.AddComponent<Button>().onClick.AddListener([] {});
                    Text(Make("label", &b.transform, {0, 0}, {140, 60}, false), "OK");
                }
            }, nullptr, opts);
            ui.ShowPopup(name);
            ++elements;  // the popup root
        }
        for (int i = 0; i < 30; ++i) rt.Frame();  // popups shown, everything started
    }

    static RuntimeConfig Config() {
        RuntimeConfig c;
        c.screen.width = 1080;
        c.screen.height = 1920;
        return c;
    }
    GameObject& Make(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, bool image) {
        GameObject& o = CreateUiObject(rt, name, parent);
        auto& r = *RectOf(o);
        r.sizeDelta = size;
        r.SetAnchoredPosition(pos);
        if (image) o.AddComponent<UiImage>();
        ++elements;
        return o;
    }
    static void Text(GameObject& o, const std::string& s) { o.AddComponent<UiText>(s); }
};

void BM_UiFrameWhileDraggingTheList(benchmark::State& state) {
    Screen s;
    const Vec2 start{240, 960};
    s.rt.input.Queue({PointerAction::Down, start});
    s.rt.Frame();
    s.rt.input.Queue({PointerAction::Move, {start.x, start.y + 40}});
    s.rt.Frame();
    if (!s.list->dragging()) state.SkipWithError("the list did not take the drag");
    int frame = 1;
    for (auto _ : state) {
        // Up and back down by 40 px a frame: the list follows, clamps at its top now and then.
        const float y = start.y + 40.f * float(frame % 20 < 10 ? frame % 20 : 20 - frame % 20);
        s.rt.input.Queue({PointerAction::Move, {start.x, y}});
        s.rt.Frame();
        ++frame;
    }
    state.counters["elements"] = s.elements;
    state.counters["popups"] = double(s.rt.Get<UiManager>().openPopups().size());
}

void BM_UiFrameCoasting(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.list->velocity = {0, 2000};
        s.list->content->SetAnchoredPosition({0, 1000});
        s.rt.Frame();
    }
    state.counters["elements"] = s.elements;
}

void BM_UiFrameWithATap(benchmark::State& state) {
    Screen s;
    bool down = true;
    int clicks = 0;
    Button* b = s.rt.Find("Cost/Panel/Button1")->GetComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    const Rect r = RectOf(b->gameObject())->ScreenRect();
    s.rt.input.Queue({PointerAction::Down, r.Center()});
    s.rt.input.Queue({PointerAction::Up, r.Center()});
    s.rt.Frame();
    s.rt.Frame();
    if (clicks != 1) state.SkipWithError("the tap did not click");
    for (auto _ : state) {
        // Press and release on the top popup's button by turns: a hit test through every canvas each.
        s.rt.input.Queue({down ? PointerAction::Down : PointerAction::Up, r.Center()});
        down = !down;
        s.rt.Frame();
    }
    state.counters["elements"] = s.elements;
}

void BM_RuntimeFrameIdle(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.rt.Frame();
    state.counters["elements"] = s.elements;
}

}  // namespace

BENCHMARK(BM_UiFrameWhileDraggingTheList)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UiFrameCoasting)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UiFrameWithATap)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RuntimeFrameIdle)->Repetitions(5)->ReportAggregatesOnly(true);
