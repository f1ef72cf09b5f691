// Particles: emission by rate and bursts, death at the end of life, stop/play, determinism under a seed,
// gravity, local vs world space, and that they draw.
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Advances particle systems by hand in fixed time steps and compares counts, positions and pixels
// with values worked out from rate, lifetime and gravity. Make builds the emitter on the fixture's
// runtime, a test then sets its fields, and the timed tests move it on with Simulate. The seed
// test stands apart: it builds a whole runtime for each run and lets Frame do the advancing.
class ParticlesTest : public RenderFixture {
protected:
    ParticleSystem& Make(bool playOnAwake = false) {
        auto& o = rt.CreateObject("Shiny");
        // The component is added and configured inside one build, so playOnAwake holds the wanted
        // value by EndBuild; callers read isPlaying straight after Make returns.
        rt.BeginBuild();
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        rt.EndBuild();
        return ps;
    }
};

}  // namespace

TEST_F(ParticlesTest, EmitsAtTheRateAndDieAfterTheirLifetime) {
    auto& ps = Make();
    ps.emissionRate = 50;
    ps.startLifetime = {0.5f, 0.5f};
    ps.duration = 1;
    ps.looping = false;
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    for (int i = 0; i < 15; ++i) ps.Simulate(0.02f);  // 0.3 s
    // 0.3 s at 50 a second gives 15; the slack of one allows for rounding in the summed steps.
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    for (int i = 0; i < 50; ++i) ps.Simulate(0.02f);  // 1.3 s: the 1 s cycle is over, emission ended
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // the last particles still live
    EXPECT_NEAR(ps.particleCount(), 10, 2);  // alive: those born after 0.8 s
    // 0.6 s more outlasts the 0.5 s lifetime, so even a particle born at the very end of the cycle
    // is gone.
    for (int i = 0; i < 30; ++i) ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticlesTest, BurstsFireEachCycle) {
    auto& ps = Make();
    ps.emissionRate = 0;
    ps.bursts = {{0, 10}, {0.5f, 5}};
    // Ten seconds outlasts the 1.6 s simulated here, so no death can hide a burst in the counts.
    ps.startLifetime = {10, 10};
    ps.duration = 1;
    ps.looping = true;
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 10);
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 15);
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);  // the next cycle's burst at 0
    EXPECT_EQ(ps.particleCount(), 25);
    ps.maxParticles = 26;
    // Time goes from 1.1 s to 1.6 s, past the second cycle's burst of 5; with 25 alive and a cap
    // of 26 only one fits.
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 26);  // capped
}

TEST_F(ParticlesTest, StopAndPlayOnAwake) {
    auto& ps = Make(true);
    EXPECT_TRUE(ps.isPlaying());
    ps.startLifetime = {1, 1};
    ps.Simulate(0.5f);
    int n = ps.particleCount();
    EXPECT_GT(n, 0);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    // 0.5 s and 0.2 s stay under the 1 s lifetime, so the count can change only through new
    // births.
    ps.Simulate(0.2f);
    EXPECT_EQ(ps.particleCount(), n);  // no new ones, old ones live on
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    Json j;
    ps.Inspect(j);
    EXPECT_EQ(j["isPlaying"], false);
    ps.Play();
    ps.Inspect(j);
    EXPECT_EQ(j["isPlaying"], true);
}

TEST_F(ParticlesTest, FollowsGravityAndSpace) {
    auto& ps = Make();
    ps.startSpeed = {0, 0};
    ps.gravity = {0, -10};
    ps.startLifetime = {5, 5};
    ps.Emit(1);
    for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
    // Velocity takes each step's gravity before the position moves: -0.1 * (1 + 2 + ... + 10) =
    // -5.5. Moving first would end at -4.5.
    EXPECT_NEAR(ps.particles()[0].position.y, -5.5f, 0.01f);  // explicit Euler steps
    // Local space moves with the emitter; world space stays.
    ps.Clear();
    ps.gravity = {0, 0};
    ps.transform().localPosition = {3, 0, 0};
    ps.simulationSpace = SimulationSpace::World;
    ps.Emit(1);
    EXPECT_NEAR(ps.particles()[0].position.x, 3, 1e-4);
    ps.simulationSpace = SimulationSpace::Local;
    // The world particle keeps index 0, so the new one is at 1. Its position is relative to the
    // emitter, hence 0 although the emitter stands at x = 3.
    ps.Emit(1);
    EXPECT_NEAR(ps.particles()[1].position.x, 0, 1e-4);
}

TEST(Particles, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        RuntimeConfig c = Config();
        c.seed = seed;
        Runtime r(c);
        auto& ps = r.CreateObject("p").AddComponent<ParticleSystem>();
        // Spread and a speed range give the seed something to decide; with fixed values two seeds
        // could give equal results.
        ps.spread = 45;
        ps.startSpeed = {1, 3};
        ps.emissionRate = 30;
        for (int i = 0; i < 30; ++i) r.Frame();
        std::vector<float> out;
        for (auto& p : ps.particles()) out.push_back(p.position.x), out.push_back(p.velocity.y);
        return out;
    };
    auto a = run(7);
    auto b = run(7);
    auto c = run(8);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticlesTest, ParticlesDraw) {
    MakeCamera({0, 0, 0, 1});
    auto& ps = Make();
    ps.startSpeed = {0, 0};
    ps.startSize = {1, 1};
    ps.startColor = ps.endColor = {0, 1, 0, 1};
    ps.Emit(1);
    Image f = rt.Get<Renderer>().Screenshot();
    EXPECT_TRUE(Near(Probe(f, 540, 960), {0, 255, 0, 255}, 3)) << Str(Probe(f, 540, 960));
    // One unit is 100 px here, so the particle reaches 50 px from the centre and this probe lies
    // 10 px outside it.
    EXPECT_EQ(Str(Probe(f, 540 + 60, 960)), Str({0, 0, 0, 255}));
}
