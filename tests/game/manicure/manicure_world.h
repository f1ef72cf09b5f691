// The manicure tests' bare world: the kit's world (real store, runtime, sounds, main camera) with the
// level's pieces made by hand from small pictures: five nail meters in a row, the nail layers over them,
// five nail pieces with their colliders, the five tools, the polish surface and the buttons. Small enough
// to show a fault in the controller's step table without the scene's art.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/paint/paint.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/dressing/hand.h"
#include "game/kit/scratch_item.h"
#include "game/manicure/manicure.h"
#include "tests/game/kit/kit_fixture.h"

namespace manicuretest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// An opaque picture of w x h pixels.
inline engine::Image Opaque(int w, int h, uint8_t r = 200, uint8_t g = 120, uint8_t b = 160) {
    engine::Image img(w, h, 4);
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        img.pixels[i] = r, img.pixels[i + 1] = g, img.pixels[i + 2] = b, img.pixels[i + 3] = 255;
    return img;
}

// A sprite of `px` x `px` pixels, `units` world units wide, on a new object.
inline GameObject& SpriteObject(kittest::KitWorld& w, const char* name, Vec3 pos, float units, int px = 16,
                                GameObject* parent = nullptr) {
    GameObject& go = w.rt().CreateObject(name, parent ? &parent->transform : nullptr);
    go.transform.localPosition = pos;
    auto tex = engine::Texture::Create(px, px, Opaque(px, px).pixels.data());
    go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(tex, {0.5f, 0.5f}, float(px) / units));
    return go;
}

inline engine::ScratchLayer& Layer(kittest::KitWorld& w, const char* name, Vec3 pos, float units, float brush = 400) {
    GameObject& go = SpriteObject(w, name, pos, units);
    auto& layer = go.AddComponent<engine::ScratchLayer>();
    layer.brushRadius = brush;
    return layer;
}

inline std::vector<Vec2> Square(float h) { return {{-h, -h}, {h, -h}, {h, h}, {-h, h}}; }

// The x of nail i (0..4): five nails 2 units apart around x = 0, at y = 2.
inline float NailX(int i) { return -4.f + 2.f * float(i); }
constexpr float kNailY = 2.f;

struct ManicureWorld {
    kittest::KitWorld w;
    game::ManicureManager* m = nullptr;
    game::OrganNailCardManager* meters = nullptr;
    std::array<engine::ScratchLayer*, 5> meter{};
    std::array<game::MoveNail*, 5> pieces{};
    engine::PaintController* paint = nullptr;

    ManicureWorld() {
        engine::Runtime& rt = w.rt();
        GameObject& metersGo = rt.CreateObject("OrganNailCardManager");
        meters = &metersGo.AddComponent<game::OrganNailCardManager>();
        for (int i = 0; i < 5; ++i) {
            static const char* const kNames[] = {"OrganNail1", "OrganNail2", "OrganNail3", "OrganNail4", "OrganNail5"};
            meter[size_t(i)] = &Layer(w, kNames[i], {NailX(i), kNailY, 0}, 1.6f, 30);  // 16 x 16 cover
        }
        meters->OrganNail1 = meter[0], meters->OrganNail2 = meter[1], meters->OrganNail3 = meter[2];
        meters->OrganNail4 = meter[3], meters->OrganNail5 = meter[4];

        GameObject& go = rt.CreateObject("ManicureManager");
        m = &go.AddComponent<game::ManicureManager>();
        m->水 = &Layer(w, "水", {0, kNailY, 0}, 10);
        m->水->gameObject().AddComponent<game::ReverseCard>();
        m->污渍1 = &Layer(w, "污渍1", {0, kNailY, 0}, 10);
        m->污渍2 = &Layer(w, "污渍2", {0, kNailY, 0}, 10);
        m->污渍3 = &Layer(w, "污渍3", {0, kNailY, 0}, 10);
        m->擦亮 = &Layer(w, "擦亮", {0, kNailY, 0}, 10);
        m->胶 = &Layer(w, "胶", {0, kNailY, 0}, 10);
        for (auto* l : {m->污渍1, m->污渍2, m->污渍3, m->擦亮, m->胶}) l->input = false;

        GameObject& set = rt.CreateObject("甲片set");
        m->甲片set = &set;
        for (int i = 0; i < 5; ++i) {
            static const char* const kNames[] = {"移动甲片1", "移动甲片2", "移动甲片3", "移动甲片4", "移动甲片5"};
            GameObject& p = SpriteObject(w, kNames[i], {NailX(i), -5, 0}, 1, 8, &set);
            p.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
            auto& piece = p.AddComponent<game::MoveNail>();
            piece.targetPositon = {NailX(i), kNailY, 0};
            pieces[size_t(i)] = &piece;
        }
        m->移动甲片1 = pieces[0], m->移动甲片2 = pieces[1], m->移动甲片3 = pieces[2];
        m->移动甲片4 = pieces[3], m->移动甲片5 = pieces[4];
        set.SetActive(false);

        GameObject& surface = SpriteObject(w, "美甲", {0, kNailY, 0}, 10, 32);
        m->美甲 = &surface.AddComponent<engine::PaintSurface>();
        surface.SetActive(false);
        GameObject& polish = rt.CreateObject("指甲油");
        paint = &polish.AddComponent<engine::PaintController>();
        paint->color = {1, 0, 0, 1};
        paint->brushRadius = 60;
        m->指甲油 = &polish;
        polish.SetActive(false);

        game::ScratchItem** tools[] = {&m->水刷, &m->锉刀, &m->指甲剪, &m->湿巾, &m->凝胶};
        static const char* const kTools[] = {"水刷", "锉刀", "指甲剪", "湿巾", "凝胶"};
        for (int i = 0; i < 5; ++i) {
            GameObject& t = SpriteObject(w, kTools[i], {0, -7, 0}, 1);
            *tools[i] = &t.AddComponent<game::ScratchItem>();
            t.SetActive(false);
        }
        m->nailChoice = &rt.CreateObject("nailChoice");
        m->nailChoice->SetActive(false);
        GameObject& handGo = rt.CreateObject("hand");
        rt.BeginBuild();  // as a scene builds it: the hand registers, then starts switched off
        m->hand = &handGo.AddComponent<game::Hand>();
        m->hand->SetEnabled(false);
        rt.EndBuild();
        GameObject& holder = rt.CreateObject("美甲allTransForm", &handGo.transform);
        rt.CreateObject("爱心甲", &holder.transform).SetActive(false);
        m->hand->美甲allTransForm = &holder;

        GameObject& canvas = engine::CreateCanvas(rt, "Canvas");
        auto button = [&](const char* name) {
            GameObject& b = engine::CreateUiObject(rt, name, &canvas.transform);
            return &b.AddComponent<engine::Button>();
        };
        m->nextButton = button("nextButton");
        m->nextButton->gameObject().SetActive(false);
        m->restartButton = button("restartButton");
        m->backButton = button("backButton");
        w.Frames(3);  // started; the water's ReverseCard has filled it
    }

    engine::Runtime& rt() { return w.rt(); }
    bool NextShown() const { return m->nextButton->gameObject().activeSelf(); }
    void Next() { m->nextButton->OnClick(); }
    void Restart() { m->restartButton->OnClick(); }
    // Rubs every meter to `progress` (what a tool over each nail leaves), or only the first `count`.
    void Rub(float progress = 1.f, int count = 5) {
        for (int i = 0; i < count; ++i) SetProgress(*meter[size_t(i)], progress);
        w.Frames(1);
    }
    // Erases the first `fraction` of the layer's rows: its progress is then exactly that fraction of them.
    static void SetProgress(engine::ScratchLayer& layer, float fraction) {
        layer.Clear();
        engine::ScratchMask& mask = layer.mask();
        const engine::ScratchMode mode = mask.mode();
        const float radius = mask.radius();
        mask.SetMode(engine::ScratchMode::Erase);
        mask.SetRadius(0.4f);  // one row of pixel centres per segment
        const int rows = int(float(mask.height()) * fraction + 0.5f);
        for (int y = 0; y < rows; ++y)
            mask.StampSegment({-1, float(y) + 0.5f}, {float(mask.width()) + 1, float(y) + 0.5f});
        mask.SetMode(mode);
        mask.SetRadius(radius);
    }
    // Presses next once it shows and lets it hide again.
    void Advance() {
        ASSERT_TRUE(NextShown()) << "the next button should show in step " << m->step;
        Next();
        w.Run(0.15f);
    }
    void TapPiece(int i) {
        const Vec2 s = w.Screen(pieces[size_t(i)]->transform().position());
        w.Press(s);
        w.Release(s);
    }
    // From step 0 to `step`, doing what each step asks.
    void BringTo(int step) {
        while (m->step < step) {
            const int s = m->step;
            if (s <= 4) Rub();
            if (s == 5) {
                for (int i = 0; i < 5; ++i) TapPiece(i);
                w.Run(0.6f);
            }
            w.Frames(1);
            Advance();
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

}  // namespace manicuretest
