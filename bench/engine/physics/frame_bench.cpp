// A whole engine frame of game logic (no render): 2,000 objects with behaviours, 500 running tweens,
// 300 colliders with 50 trigger contacts and a few tap ray casts. Every frame runs one fixed step
// (dt = 0.02), the worst case of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    float t = 0;
    const char* TypeName() const override { return "Ticker"; }
    void Update() override { t += runtime().time.deltaTime; }
};

class Tapper : public Behaviour {
public:
    Collider2DBase* own = nullptr;
    int hits = 0;
    const char* TypeName() const override { return "Tapper"; }
    void Update() override {
        const Vec3 p = transform().position();
        if (Physics2D::Raycast(p.xy(), {0, 0}).collider == own) ++hits;
    }
};

class Hair : public Behaviour {
public:
    float appear = 0;
    const char* TypeName() const override { return "Hair"; }
    void OnTriggerStay2D(Collider2DBase& other) override {
        if (other.gameObject().CompareTag("AirBlower")) appear += 0.1f * runtime().time.deltaTime;
    }
};

// full: tweens, colliders and contacts too; otherwise just the 2,000 behaviours (the core's share).
void Build(Runtime& rt, bool full) {
    Random& rnd = rt.random;
    int colliders = 0;
    for (int i = 0; i < 2000; ++i) {
        GameObject& g = rt.CreateObject("o");
        // Colliders sit on every 8th object, laid on a 10 x 25 grid so that only the hair pairs touch.
        const int slot = i / 8;
        g.transform.localPosition = i % 8 == 0 ? Vec3{-4.9f + float(slot % 10) * 1.08f, -9.2f + float(slot / 10) * 0.76f, 0}
                                               : Vec3{rnd.Range(-5.f, 5.f), rnd.Range(-9.f, 9.f), 0};
        g.AddComponent<Ticker>();
        if (!full) continue;
        if (i < 500) {  // tweens on the first 500; 50 of them also carry colliders that move
            if (i % 2)
                Tweens::Move(g, g.transform.localPosition + Vec3{0.2f, 0, 0}, 1.f + i % 7 * 0.1f)
                    .SetLoops(-1, LoopType::Yoyo);
            else
                Tweens::Scale(g, 1.1f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        }
        if (colliders < 250 && i % 8 == 0) {
            ++colliders;
            auto& box = g.AddComponent<BoxCollider2D>();
            box.size = {rnd.Range(0.3f, 0.5f), rnd.Range(0.3f, 0.5f)};
            if (colliders <= 5) g.AddComponent<Tapper>().own = &box;
            if (colliders <= 50) {  // a hair trigger on this one, the "dryer" is the box
                g.tag = "AirBlower";
                GameObject& h = rt.CreateObject("hair");
                h.transform.localPosition = g.transform.localPosition;
                auto& c = h.AddComponent<CircleCollider2D>();
                c.isTrigger = true;
                c.radius = 0.1f;
                h.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
                h.AddComponent<Hair>();
            }
        }
    }
}

}  // namespace

static void BM_Frame2000Objects500Tweens300Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    Build(rt, state.range(0) != 0);
    for (int i = 0; i < 10; ++i) rt.Frame(0.02f);
    for (auto _ : state) rt.Frame(0.02f);
    state.counters["tweens"] = rt.Get<TweenService>().ActiveCount();
    state.counters["colliders"] = rt.Get<PhysicsWorld>().colliderCount();
    state.counters["contacts"] = rt.Get<PhysicsWorld>().contactCount();
}
// Arg 1: the whole frame; arg 0: the same 2,000 behaviours alone, to show the engine core's share.
BENCHMARK(BM_Frame2000Objects500Tweens300Colliders)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
