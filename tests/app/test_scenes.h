// A small build list for the automation tests: objects with known geometry, fields and input probes,
// so each command can be checked against what the engine really did.
//
// Scene 0 "Main": "Main Camera" (MainCamera, size 9.6); "Box" at (1, 2) with a Probe (fields count,
//   speed, label, flag, target -> "Box2") and a 2 x 1 world collider rect around it; "Box2" with a sprite
//   rect; "Panel" with a UI screen rect; "Hidden" (inactive) with child "Child"; "Pointer" with a
//   PointerLog that records every frame's input; "Loader" with a SceneLoader that loads scene 1 when its
//   loadAfterFrames reaches 0 (-1 = never).
// Scene 1 "Second": "Main Camera", "Thing" (a Probe).
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace apptest {

struct Probe : engine::Behaviour {
    int count = 0;
    float speed = 0.5f;
    std::string label = "box";
    bool flag = false;
    engine::GameObject* target = nullptr;
    Probe() {
        Field("count", &count);
        Field("speed", &speed);
        Field("label", &label);
        Field("flag", &flag);
        Field("target", &target);
    }
    const char* TypeName() const override { return "Probe"; }
};

// A world-space rect: kind decides whether it counts as collider or sprite.
struct WorldRect : engine::Component {
    engine::Rect rect;
    BoundsKind kind;
    WorldRect(engine::Rect r, BoundsKind k) : rect(r), kind(k) {}
    const char* TypeName() const override { return kind == BoundsKind::Collider ? "BoxCollider2D" : "SpriteRenderer"; }
    BoundsKind Bounds(engine::Rect& out) const override {
        const engine::Vec3 p = transform().position();
        out = {p.x + rect.x, p.y + rect.y, rect.w, rect.h};
        return kind;
    }
};

struct ScreenRectProbe : engine::Component {
    engine::Rect rect;
    explicit ScreenRectProbe(engine::Rect r) : rect(r) {}
    const char* TypeName() const override { return "RectTransform"; }
    BoundsKind Bounds(engine::Rect& out) const override {
        out = rect;
        return BoundsKind::ScreenRect;
    }
};

struct InputSample {
    uint64_t frame;
    bool down, held, up;
    engine::Vec2 position;
};

struct PointerLog : engine::Behaviour {
    std::vector<InputSample> samples;
    int downs = 0;
    PointerLog() { Field("downs", &downs); }
    const char* TypeName() const override { return "PointerLog"; }
    void Update() override {
        const auto& in = runtime().input;
        samples.push_back({runtime().time.frameCount, in.GetMouseButtonDown(), in.GetMouseButton(),
                           in.GetMouseButtonUp(), in.mousePosition()});
        if (in.GetMouseButtonDown()) ++downs;
    }
};

struct SceneLoader : engine::Behaviour {
    int loadAfterFrames = -1;
    SceneLoader() { Field("loadAfterFrames", &loadAfterFrames); }
    const char* TypeName() const override { return "SceneLoader"; }
    void Update() override {
        if (loadAfterFrames < 0) return;
        if (loadAfterFrames-- == 0) runtime().LoadScene(1);
    }
};

inline engine::GameObject& Camera(engine::Runtime& rt) {
    engine::GameObject& cam = rt.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -10};
    cam.AddComponent<engine::Camera>();
    return cam;
}

inline std::vector<engine::SceneDef> TestScenes() {
    using engine::Component;
    engine::SceneDef main{"Main", nullptr, [](engine::Scene&, std::shared_ptr<void>) {
        engine::Runtime& rt = engine::Runtime::Current();
        Camera(rt);
        engine::GameObject& box2 = rt.CreateObject("Box2");
        box2.transform.localPosition = {-2, -3, 0};
        box2.AddComponent<WorldRect>(engine::Rect{-0.5f, -0.5f, 1, 1}, Component::BoundsKind::Sprite);
        engine::GameObject& box = rt.CreateObject("Box");
        box.transform.localPosition = {1, 2, 0};
        box.tag = "Player";
        box.layer = 5;
        box.AddComponent<Probe>().target = &box2;
        // Sprite first, collider second: the collider must still win the screen point.
        box.AddComponent<WorldRect>(engine::Rect{-0.5f, -0.25f, 1, 0.5f}, Component::BoundsKind::Sprite);
        box.AddComponent<WorldRect>(engine::Rect{-1, -0.5f, 2, 1}, Component::BoundsKind::Collider);
        engine::GameObject& panel = rt.CreateObject("Panel");
        panel.AddComponent<ScreenRectProbe>(engine::Rect{100, 200, 300, 400});
        engine::GameObject& hidden = rt.CreateObject("Hidden");
        engine::GameObject& child = rt.CreateObject("Child", &hidden.transform);
        child.AddComponent<Probe>();
        hidden.SetActive(false);
        rt.CreateObject("Pointer").AddComponent<PointerLog>();
        rt.CreateObject("Loader").AddComponent<SceneLoader>();
    }};
    engine::SceneDef second{"Second", nullptr, [](engine::Scene&, std::shared_ptr<void>) {
        engine::Runtime& rt = engine::Runtime::Current();
        Camera(rt);
        rt.CreateObject("Thing").AddComponent<Probe>().label = "thing";
    }};
    return {main, second};
}

template <class T>
T* ComponentOf(engine::Runtime& rt, const std::string& name) {
    engine::GameObject* g = rt.Find(name);
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace apptest
