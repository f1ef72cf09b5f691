// Physics costs: a point ray cast among 300 colliders (the tap test every tool and building runs), a
// ray along a direction, and a fixed step with 50 trigger contacts.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

class Sink : public Behaviour {
public:
    int stays = 0;
    const char* TypeName() const override { return "Sink"; }
    void OnTriggerStay2D(Collider2DBase&) override { ++stays; }
};

// 300 colliders over a 10.8 x 19.2 portrait scene on a jittered 10 x 25 grid (no two overlap), some
// nested under a parent, rotated, mixed shapes; 50 of them are small kinematic triggers each lying over
// one static collider: 50 contacts.
void Populate(Runtime& rt) {
    Random& rnd = rt.random;
    GameObject& root = rt.CreateObject("root");
    for (int i = 0; i < 250; ++i) {
        GameObject& g = rt.CreateObject("c", i % 3 == 0 ? &root.transform : nullptr);
        const float x = -4.9f + float(i % 10) * 1.08f + rnd.Range(-0.05f, 0.05f);
        const float y = -9.2f + float(i / 10) * 0.76f + rnd.Range(-0.05f, 0.05f);
        g.transform.localPosition = {x, y, rnd.Range(-1.f, 1.f)};
        g.transform.localRotation = rnd.Range(0.f, 360.f);
        if (i % 3 == 0) {
            g.AddComponent<BoxCollider2D>().size = {rnd.Range(0.3f, 0.5f), rnd.Range(0.3f, 0.5f)};
        } else if (i % 3 == 1) {
            g.AddComponent<CircleCollider2D>().radius = rnd.Range(0.15f, 0.3f);
        } else {
            g.AddComponent<PolygonCollider2D>().SetPoints(
                {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.3f, 0.1f}, {0, 0.3f}, {-0.3f, 0.1f}});
        }
        if (i < 50) {  // a trigger over this one
            GameObject& t = rt.CreateObject("t");
            t.transform.localPosition = g.transform.position();
            auto& c = t.AddComponent<CircleCollider2D>();
            c.isTrigger = true;
            c.radius = 0.1f;
            t.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
            t.AddComponent<Sink>();
        }
    }
}

}  // namespace

static void BM_PointRaycast300(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    Populate(rt);
    PhysicsWorld& w = rt.Get<PhysicsWorld>();
    w.settings.autoSyncTransforms = state.range(0) != 0;
    w.SyncTransforms();
    int hits = 0, i = 0;
    for (auto _ : state) {
        const Vec2 p{float(i % 11) - 5.f, float(i % 37) * 0.5f - 9.f};
        ++i;
        hits += Physics2D::Raycast(p, {0, 0}) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = w.colliderCount();
    state.SetLabel(state.range(0) ? "auto sync (exact)" : "synced world");
}
BENCHMARK(BM_PointRaycast300)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

static void BM_DirectionalRaycast300(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    Populate(rt);
    PhysicsWorld& w = rt.Get<PhysicsWorld>();
    int i = 0;
    for (auto _ : state) {
        const Vec2 p{-6.f, float(i++ % 19) - 9.f};
        benchmark::DoNotOptimize(w.Raycast(p, {1, 0.1f}, 20));
    }
}
BENCHMARK(BM_DirectionalRaycast300)->Unit(benchmark::kNanosecond);

static void BM_FixedStep300With50Contacts(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime rt;
    Populate(rt);
    PhysicsWorld& w = rt.Get<PhysicsWorld>();
    w.Simulate(0.02f);
    for (auto _ : state) w.Simulate(0.02f);
    state.counters["contacts"] = w.contactCount();
}
BENCHMARK(BM_FixedStep300With50Contacts)->Unit(benchmark::kMicrosecond);
