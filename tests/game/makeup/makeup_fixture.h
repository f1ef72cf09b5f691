// The make-up tests' world: the kit's bare world (a real store, a runtime, sounds, a main camera) with a
// small make-up level of its own: every scratch layer, paint surface, tool and prop the controller drives,
// with tiny pictures whose colours a test can probe, so a test sees exactly what the level changed.
//
// Scratch covers are 20 x 1 opaque pixels, so a progress is a count of erased pixels out of 20 and the
// thresholds (0.8, 0.9, 0.1, 0.15) can be met exactly. Paint surfaces are 64 x 64, each with a scene
// picture of one colour, side by side so that a press paints only the one under it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/paint/paint_controller.h"
#include "engine/paint/paint_surface.h"
#include "engine/physics/physics.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/behaviours/rotate_loop.h"
#include "game/behaviours/teach_view.h"
#include "game/kit/kit.h"
#include "game/makeup/makeup.h"
#include "tests/game/kit/kit_fixture.h"

namespace makeuptest {

using engine::GameObject;
using engine::Vec3;

constexpr int kCover = 20;    // scratch cover width in pixels
constexpr int kSurface = 64;  // paint surface side in pixels

inline engine::TextureRef Solid(int w, int h, engine::Color c) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(c.r * 255.f + 0.5f);
        px[i + 1] = uint8_t(c.g * 255.f + 0.5f);
        px[i + 2] = uint8_t(c.b * 255.f + 0.5f);
        px[i + 3] = uint8_t(c.a * 255.f + 0.5f);
    }
    return engine::Texture::Create(w, h, px.data());
}

// The scene picture colour of each paint surface, by its name.
inline engine::Color ScenePictureColor(const std::string& surface) {
    static const std::map<std::string, engine::Color> kColors = {
        {"高光", {0.9f, 0.9f, 0.6f, 1}}, {"眉毛", {0.4f, 0.25f, 0.2f, 1}}, {"眼影", {0.7f, 0.6f, 0.9f, 1}},
        {"口红", {0.9f, 0.3f, 0.4f, 1}}, {"野生眉读", {0.3f, 0.2f, 0.1f, 1}}, {"野生眉写", {0.35f, 0.2f, 0.1f, 1}},
        {"眼线", {0.1f, 0.1f, 0.2f, 1}}};
    return kColors.at(surface);
}

class MakeUpWorld : public kittest::KitWorld {
public:
    MakeUpWorld() { Build(); }

    // Builds a fresh level in the current scene (again after a scene load: a second visit).
    void Build() {
        engine::Runtime& r = rt();
        GameObject& pcGo = r.CreateObject(game::paint_tools::kControllerObject);
        controller = &pcGo.AddComponent<engine::PaintController>();
        controller->brushRadius = 6;

        auto& m = r.CreateObject("MakeUpManager").AddComponent<game::MakeUpManager>();
        level = &m;
        m.PaintController = controller;

        float x = -4.5f;
        for (auto [field, name] : std::vector<std::pair<engine::ScratchLayer**, const char*>>{
                 {&m.乱眉, "乱眉"}, {&m.精华, "精华"}, {&m.问题肌肤, "问题肌肤"}, {&m.眼线睫毛, "眼线睫毛"},
                 {&m.腮红, "腮红"}, {&m.睫毛, "睫毛"}, {&m.唇釉, "唇釉"}}) {
            GameObject& go = r.CreateObject(name);
            go.transform.localPosition = {x, 7.5f, 0};
            x += 1.5f;
            go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(Solid(kCover, 1, {1, 0, 0, 1}), {0.5f, 0.5f}, 20));
            auto& layer = go.AddComponent<engine::ScratchLayer>();
            layer.input = false;
            *field = &layer;
        }
        m.眼线睫毛->gameObject().SetActive(false);  // shown for the lashes

        x = -4.2f;
        for (auto [field, name] : std::vector<std::pair<engine::PaintSurface**, const char*>>{
                 {&m.高光, "高光"}, {&m.眉毛, "眉毛"}, {&m.眼影, "眼影"}, {&m.口红, "口红"},
                 {&m.野生眉读, "野生眉读"}, {&m.野生眉写, "野生眉写"}, {&m.眼线, "眼线"}}) {
            GameObject& go = r.CreateObject(name);
            go.transform.localPosition = {x, 4.5f, 0};
            x += 1.4f;
            go.AddComponent<engine::SpriteRenderer>(
                engine::Sprite::Create(Solid(kSurface, kSurface, ScenePictureColor(name)), {0.5f, 0.5f}, 64));
            auto& s = go.AddComponent<engine::PaintSurface>();
            s.width = s.height = kSurface;
            s.SetEnabled(false);
            *field = &s;
        }
        m.野生眉Texture = m.眼影Texture = m.高光Texture = Solid(kSurface, kSurface, {0, 0, 0, 0});

        auto tool = [&](const char* name) {
            GameObject& go = r.CreateObject(name);
            go.transform.localPosition = {0, -6, 0};
            go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(Solid(8, 8, {1, 1, 1, 1})));
            auto& item = go.AddComponent<game::ScratchItem>();
            go.SetActive(false);
            return &item;
        };
        m.挂眉刀 = tool("挂眉刀");
        m.精华滴管 = tool("精华滴管");
        m.化妆湿巾 = tool("化妆湿巾");
        m.粉底液 = tool("粉底液");
        m.睫毛笔 = tool("睫毛笔");
        m.腮红刷 = tool("腮红刷");
        m.唇釉刷 = tool("唇釉刷");
        auto prop = [&](const char* name) {
            GameObject& go = r.CreateObject(name);
            go.transform.localPosition = {3, -6, 0};
            go.SetActive(false);
            return &go;
        };
        m.口红set = prop("口红set");
        m.眼线set = prop("眼线set");
        m.眼影刷 = prop("眼影刷");
        m.眉笔 = prop("眉笔");
        m.眼影盘 = prop("眼影盘");
        m.精华瓶 = prop("精华瓶");
        m.腮红盘 = prop("腮红盘");
        m.粉底瓶 = prop("粉底瓶");
        m.方眼影盘 = prop("方眼影盘");
        for (int i = 0; i < 3; ++i) m.frameList.push_back(prop(("frame" + std::to_string(i)).c_str()));

        GameObject& canvas = engine::CreateCanvas(r, "MakeUpCanvas", 5);
        auto button = [&](const char* name, bool active) {
            GameObject& go = engine::CreateUiObject(r, name, &canvas.transform);
            engine::RectOf(go)->SetSize({150, 150});
            go.AddComponent<engine::UiImage>();
            auto* b = &go.AddComponent<engine::Button>();
            go.SetActive(active);
            return b;
        };
        m.nextButton = button("nextButton", false);
        m.restartButton = button("restartButton", true);
        m.backButton = button("backButton", true);
        GameObject& coinGo = engine::CreateUiObject(r, "coin", &canvas.transform);
        coinGo.AddComponent<engine::UiImage>();
        m.coin = &coinGo.AddComponent<game::FlyToUI>();
        m.coin->target = engine::RectOf(m.backButton->gameObject());

        GameObject& teachCanvas = engine::CreateCanvas(r, "TeachCanvas", 20);
        GameObject& teachRoot = engine::CreateUiObject(r, "Teach", &teachCanvas.transform);
        r.Get<engine::UiManager>().RegisterView(teachRoot, "General", "Teach");
        auto& tv = teachRoot.AddComponent<game::TeachView>();
        tv.teachCanvas = teachCanvas.GetComponent<engine::Canvas>();
        tv.teachCanvas->SetEnabled(false);
        tv.teachAnimator = &teachRoot.AddComponent<engine::Animator>();
        teach = &tv;
        Frames(2);  // Start, then one per-frame check
    }

    game::MakeUpManager& m() { return *level; }

    // Sets a scratch layer to exactly `erased` of its kCover pixels erased.
    static void SetErased(engine::ScratchLayer& layer, int erased) {
        layer.Clear();
        if (erased <= 0) return;
        engine::ScratchMask& mask = layer.mask();
        const engine::ScratchMode mode = mask.mode();
        mask.SetMode(engine::ScratchMode::Erase);
        mask.SetRadius(0.4f);
        mask.StampSegment({0.5f, 0.5f}, {float(erased) - 0.5f, 0.5f});
        mask.SetMode(mode);
        EXPECT_FLOAT_EQ(layer.progress(), float(erased) / float(kCover)) << "the fixture's stamp";
    }

    // Meets the current step's condition, as the player's tool would.
    void Complete() {
        game::MakeUpManager& l = m();
        switch (l.step) {
            case 0: SetErased(*l.乱眉, kCover); break;
            case 1: SetErased(*l.精华, 0); break;
            case 2: SetErased(*l.精华, kCover); break;
            case 3: SetErased(*l.问题肌肤, kCover); break;
            case 7: SetErased(*l.腮红, 0); break;
            case 9: SetErased(*l.眼线睫毛, 0); break;
            case 10: SetErased(*l.唇釉, 0); break;
            default: break;
        }
        Frames(1);
    }
    bool NextShown() { return m().nextButton->gameObject().activeSelf(); }
    void PressNext() {
        m().nextButton->onClick.Invoke();
        Run(0.15f);
    }
    // Plays the level up to `target` (each step done, then next).
    void AdvanceTo(int target) {
        while (m().step < target) {
            Complete();
            ASSERT_TRUE(NextShown()) << "step " << m().step;
            PressNext();
        }
    }
    // The colour shown at the centre of a paint surface (its composite).
    static engine::Color Shown(engine::PaintSurface& s) {
        const engine::Image img = s.canvas().Composite();
        const uint8_t* p = img.At(img.width / 2, img.height / 2);
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
    // Paints a short stroke across the centre of a surface with the controller's current brush.
    void PaintOver(engine::PaintSurface& s) {
        const Vec3 c = s.transform().position();
        Press(Screen({c.x - 0.1f, c.y, 0}));
        MoveTo(Screen({c.x + 0.1f, c.y, 0}));
        Release(Screen({c.x + 0.1f, c.y, 0}));
    }

    engine::PaintController* controller = nullptr;
    game::MakeUpManager* level = nullptr;
    game::TeachView* teach = nullptr;
};

inline bool Near(engine::Color a, engine::Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
}

}  // namespace makeuptest
