// Shared fixture of the UI tests: a fresh runtime (1080 x 1920 unless a test says otherwise), a root
// overlay canvas, helpers to make elements and to drive the pointer through real input frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace uitest {

inline engine::RuntimeConfig Config(int w = 1080, int h = 1920) {
    engine::RuntimeConfig c;
    c.screen.width = w;
    c.screen.height = h;
    c.screen.safeArea = {0, 0, float(w), float(h)};
    return c;
}

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int w = 1080, int h = 1920) : rt(Config(w, h)) {
        engine::Log::SetEcho(false);
        canvasObj = &engine::CreateCanvas(rt, "Canvas");
        canvas = canvasObj->GetComponent<engine::Canvas>();
    }


    engine::UiManager& ui() { return rt.Get<engine::UiManager>(); }

    // An element centred at `pos` (canvas units from the parent's centre) of size `size`.
    engine::GameObject& Element(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                engine::Transform* parent = nullptr) {
        auto& o = engine::CreateUiObject(rt, name, parent ? parent : &canvasObj->transform);
        auto* r = engine::RectOf(o);
        r->sizeDelta = size;
        r->SetAnchoredPosition(pos);
        return o;
    }
    engine::UiImage& ImageAt(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                             engine::Transform* parent = nullptr) {
        return Element(name, pos, size, parent).AddComponent<engine::UiImage>();
    }
    engine::Button& ButtonAt(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {200, 100},
                             engine::Transform* parent = nullptr) {
        auto& o = Element(name, pos, size, parent);
        o.AddComponent<engine::UiImage>();
        return o.AddComponent<engine::Button>();
    }

    // Screen point of a canvas-unit offset from the screen centre (1080 x 1920: canvas units are pixels).
    engine::Vec2 Screen(engine::Vec2 canvasPos) const {
        return {rt.screen.width / 2.f + canvasPos.x, rt.screen.height / 2.f + canvasPos.y};
    }

    void Press(engine::Vec2 s) { rt.input.Queue({engine::PointerAction::Down, s}); rt.Frame(); }
    void Move(engine::Vec2 s) { rt.input.Queue({engine::PointerAction::Move, s}); rt.Frame(); }
    void Release() { rt.input.Queue({engine::PointerAction::Up, rt.input.mousePosition()}); rt.Frame(); }
    void Release(engine::Vec2 s) { rt.input.Queue({engine::PointerAction::Up, s}); rt.Frame(); }
    void Tap(engine::Vec2 s) { Press(s); Release(s); }

    engine::Runtime rt;
    engine::GameObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
