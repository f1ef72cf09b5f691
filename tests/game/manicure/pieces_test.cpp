// The manicure's small behaviours in a bare world: the nail pieces' one tap, the nail meters, the
// sparkles that follow a changing layer, the layer that starts filled, the tools' sounds and the polish.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/game/manicure/manicure_world.h"

namespace manicuretest {
namespace {

using kittest::KitWorld;

// Drives the manicure's small components one at a time through real pointer input and stepped
// frames, then reads back their public state, the audio lists and the log. Every test builds its
// own world, so nothing carries over through scene objects. A component is given its references
// first, then frames run so that it can start, and only then does a test tap or change a layer.
// Sounds are judged from two lists: the running record of what was played for counts, and what is
// playing now for held sounds.
int CountPlayed(KitWorld& w, const std::string& name) {
    int n = 0;
    for (const auto& p : w.rt().Get<engine::Audio>().played()) n += p.name == name;
    return n;
}
bool IsPlaying(KitWorld& w, const std::string& name) {
    for (const auto& p : w.rt().Get<engine::Audio>().Playing())
        if (p.name == name) return true;
    return false;
}

// ---- MoveNail -------------------------------------------------------------------------------------------

struct PieceWorld {
    KitWorld w;
    game::MoveNail* piece;
    engine::ParticleSystem* vfx;
    // The piece lies at (1, -5) with a collider reaching 0.5 to each side, so taps from x 0.5 to
    // 1.5 and y -5.5 to -4.5 hit it. Its target is (-2, 3), well away on both axes, so a flight
    // that moved only one of them would show. The closing frame lets the piece start before a test
    // taps.
    PieceWorld() {
        GameObject& go = SpriteObject(w, "移动甲片1", {1, -5, 0}, 1, 8);
        go.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
        piece = &go.AddComponent<game::MoveNail>();
        piece->targetPositon = {-2, 3, 0};
        GameObject& fx = w.rt().CreateObject("vfx");
        vfx = &fx.AddComponent<engine::ParticleSystem>();
        vfx->playOnAwake = false;
        vfx->Stop(true);  // added outside a scene build, it has already woken
        piece->vfx = vfx;
        w.Frames(1);
    }
    // Press and release land on the same screen point, which makes this a tap and not a drag. The
    // point is worked out twice from the world position.
    void Tap(Vec3 world) {
        w.Press(w.Screen(world));
        w.Release(w.Screen(world));
    }
};

TEST(MoveNail, ATapOnThePieceFliesItOntoItsNailAndPlaysTheEffectOnArrival) {
    PieceWorld p;
    p.Tap({3, 3, 0});  // beside the piece: nothing
    EXPECT_FALSE(p.piece->isMoved);
    EXPECT_EQ(CountPlayed(p.w, "nails Click"), 0);

    // Off centre by 0.3 and 0.2, still inside the collider's 0.5, so it is the collider that
    // decides the hit and not the pivot.
    p.Tap({1.3f, -5.2f, 0});
    EXPECT_TRUE(p.piece->isMoved);
    EXPECT_FALSE(p.piece->enabled()) << "one tap only";
    // The tap itself records where the piece lay; PutBack later returns it there.
    EXPECT_EQ(p.piece->orginPosition, (Vec3{1, -5, 0}));
    EXPECT_EQ(CountPlayed(p.w, "nails Click"), 1);
    EXPECT_FALSE(p.vfx->isEmitting()) << "the effect waits for the arrival";
    // Half a second covers the whole flight, whereas the 0.2 s of the next test stops partway.
    p.w.Run(0.5f);
    EXPECT_NEAR(p.piece->transform().position().x, -2, 1e-4);
    EXPECT_NEAR(p.piece->transform().position().y, 3, 1e-4);
    EXPECT_TRUE(p.vfx->isEmitting());
}

TEST(MoveNail, LaterTapsAreIgnoredUntilPutBackAndAPutBackStopsAFlight) {
    PieceWorld p;
    p.Tap({1, -5, 0});
    p.w.Run(0.2f);  // mid-flight
    // Read from the moving piece, so the second tap really falls on it and is refused for being
    // late, not for missing.
    const Vec3 mid = p.piece->transform().position();
    p.Tap(mid);
    EXPECT_EQ(CountPlayed(p.w, "nails Click"), 1) << "a second tap, on the flying piece, is ignored";
    // Had the second tap recorded a new origin, PutBack would return the piece to a point in
    // mid-air.
    EXPECT_EQ(p.piece->orginPosition, (Vec3{1, -5, 0}));

    p.piece->PutBack();
    // Longer than a full flight, so a movement still running after PutBack would have carried the
    // piece to its target by now.
    p.w.Run(0.6f);
    EXPECT_EQ(p.piece->transform().position(), (Vec3{1, -5, 0})) << "the flight does not carry it on";
    EXPECT_FALSE(p.piece->isMoved);
    EXPECT_TRUE(p.piece->enabled());
    p.Tap({1, -5, 0});
    EXPECT_TRUE(p.piece->isMoved);
    EXPECT_EQ(CountPlayed(p.w, "nails Click"), 2);
}

TEST(MoveNail, ATapWhereAnotherColliderLiesInFrontDoesNotMoveIt) {
    PieceWorld p;
    GameObject& cover = SpriteObject(p.w, "cover", {1, -5, 0}, 1, 8);
    // The cover has the same place and the same collider square as the piece; the sorting order
    // puts it in front, so it takes the tap.
    cover.GetComponent<engine::SpriteRenderer>()->sortingOrder = 5;
    cover.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
    p.w.Frames(1);
    p.Tap({1, -5, 0});
    EXPECT_FALSE(p.piece->isMoved);
    EXPECT_EQ(p.piece->transform().position(), (Vec3{1, -5, 0}));
}

// ---- OrganNailCardManager -------------------------------------------------------------------------------

struct MeterCase {
    const char* name;
    // Fraction rubbed for each nail. The covers are 16 rows high and SetProgress erases whole
    // rows, so use multiples of 1/16: 0.5 is 8 rows, 7/16 is 7.
    float progress[5];
    bool done;
};

class NailMeters : public ::testing::TestWithParam<MeterCase> {};

TEST_P(NailMeters, AreDoneWhenEveryNailIsAtLeastHalfRubbed) {
    ManicureWorld mw;
    ASSERT_EQ(game::OrganNailCardManager::instance(), mw.meters);
    for (int i = 0; i < 5; ++i) {
        ManicureWorld::SetProgress(*mw.meter[size_t(i)], GetParam().progress[i]);
        // Confirms that the erased rows gave exactly the wanted fraction, so a failure below lies
        // in isdone and not in the setup.
        ASSERT_FLOAT_EQ(mw.meter[size_t(i)]->progress(), GetParam().progress[i]);
    }
    EXPECT_EQ(mw.meters->isdone(), GetParam().done);
}

// Each nail has to reach one half by itself. Four full nails and one bare one average 0.8 and
// still are not done, and 7 rows of 16 on a single nail hold back the other four.
INSTANTIATE_TEST_SUITE_P(
    Cases, NailMeters,
    ::testing::Values(MeterCase{"none", {0, 0, 0, 0, 0}, false},
                      MeterCase{"exactlyHalfCounts", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, true},
                      MeterCase{"all", {1, 1, 1, 1, 1}, true},
                      MeterCase{"fourNails", {1, 1, 1, 1, 0}, false},
                      MeterCase{"firstNailJustShort", {7.f / 16.f, 1, 1, 1, 1}, false},
                      MeterCase{"middleNailUnrubbed", {1, 1, 0, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NailMeters, OpenClearsAllFiveAndAMissingMeterIsNeverDone) {
    ManicureWorld mw;
    mw.Rub(1);
    ASSERT_TRUE(mw.meters->isdone());
    mw.meters->Open();
    for (auto* m : mw.meter) EXPECT_EQ(m->progress(), 0.f);
    EXPECT_FALSE(mw.meters->isdone());
    mw.Rub(1);
    // The other four meters are still fully rubbed, so the missing one alone turns the answer to
    // false.
    mw.meters->OrganNail3 = nullptr;
    EXPECT_FALSE(mw.meters->isdone());
    mw.meters->Open();  // and clearing passes over it
    EXPECT_EQ(mw.meter[0]->progress(), 0.f);
}

// ---- NailVFX / GlueVFX ----------------------------------------------------------------------------------

struct VfxWorld {
    KitWorld w;
    std::array<engine::ScratchLayer*, 5> layers{};
    engine::ParticleSystem* fx = nullptr;
    // Hands back an effect that is stopped and on an inactive object, so a test can tell apart the
    // object being switched on and the particles starting.
    engine::ParticleSystem* MakeFx() {
        GameObject& go = w.rt().CreateObject("sparkles");
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.Stop(true);  // added outside a scene build, it has already woken
        go.SetActive(false);
        return &ps;
    }
    VfxWorld() {
        for (int i = 0; i < 5; ++i) layers[size_t(i)] = &Layer(w, "nail", {NailX(i), 0, 0}, 1.6f, 20);
        fx = MakeFx();
    }
    // Counts the "play" lines in the log, one for each time the sparkles are started. The log is
    // shared, so a test clears it before counting.
    int PlayLines() {
        int n = 0;
        for (const auto& l : engine::Log::Lines()) n += l.text == "play";
        return n;
    }
};

TEST(NailVFX, SparklesWhileItsLayerChangesUntilTheFingerLifts) {
    VfxWorld v;
    engine::Log::Clear();
    GameObject& go = v.w.rt().CreateObject("NailVFX");
    auto& nv = go.AddComponent<game::NailVFX>();
    nv.vfx = v.fx;
    nv.nail1 = v.layers[0];
    v.w.Frames(1);
    // With the frame before it this stays just under half a second; the next 0.1 s crosses it.
    // Waking only switches the object on, and emitting still waits for a change in the layer.
    v.w.Run(0.45f);
    EXPECT_FALSE(v.fx->gameObject().activeSelf()) << "asleep for the first half second";
    v.w.Run(0.1f);
    EXPECT_TRUE(v.fx->gameObject().activeSelf());
    EXPECT_FALSE(v.fx->isEmitting());

    // A stroke over the layer starts it once; it goes on while the finger is held.
    v.w.Press(v.w.Screen({NailX(0) - 0.5f, 0, 0}));
    v.w.MoveTo(v.w.Screen({NailX(0) + 0.5f, 0, 0}));
    EXPECT_TRUE(v.fx->isEmitting());
    v.w.MoveTo(v.w.Screen({NailX(0), 0.5f, 0}));
    // The second move changed the layer again, but the effect was already running, so it was not
    // started anew.
    EXPECT_EQ(v.PlayLines(), 1);
    v.w.Release(v.w.Screen({NailX(0), 0.5f, 0}));
    EXPECT_FALSE(v.fx->isEmitting());

    // A change the level makes (filling at once) starts it as well, until the next release.
    v.layers[0]->Fill();
    v.w.Frames(1);
    EXPECT_TRUE(v.fx->isEmitting());
    EXPECT_EQ(v.PlayLines(), 2);
    // Nothing changes during these ten frames and the effect goes on: a release ends it, not the
    // end of the changes.
    v.w.Frames(10);
    EXPECT_TRUE(v.fx->isEmitting());
    // A tap near the screen's corner is enough, since the release counts wherever it happens.
    v.w.Press({5, 5});
    v.w.Release({5, 5});
    EXPECT_FALSE(v.fx->isEmitting());
    EXPECT_EQ(nv.progress1, 1.f);
}

TEST(GlueVFX, AnyOfItsFiveLayersStartsIt) {
    // A fresh world for each layer, so that an effect started by one layer cannot pass for the
    // next.
    for (int changed = 0; changed < 5; ++changed) {
        SCOPED_TRACE(changed);
        VfxWorld v;
        GameObject& go = v.w.rt().CreateObject("GlueVFX");
        auto& gv = go.AddComponent<game::GlueVFX>();
        gv.vfx = v.fx;
        gv.nail1 = v.layers[0], gv.nail2 = v.layers[1], gv.nail3 = v.layers[2];
        gv.nail4 = v.layers[3], gv.nail5 = v.layers[4];
        // Gets past the half second in which the effect sleeps; a change made earlier would not
        // test the start.
        v.w.Run(0.6f);
        EXPECT_FALSE(v.fx->isEmitting());
        ManicureWorld::SetProgress(*v.layers[size_t(changed)], 0.25f);
        v.w.Frames(1);
        EXPECT_TRUE(v.fx->isEmitting());
        // Lines up the five progress fields with the layer indexes, to check that the changed
        // layer's value landed in its own field.
        float* seen[] = {&gv.progress1, &gv.progress2, &gv.progress3, &gv.progress4, &gv.progress5};
        EXPECT_FLOAT_EQ(*seen[changed], 0.25f);
        v.w.Press({5, 5});
        v.w.Release({5, 5});
        EXPECT_FALSE(v.fx->isEmitting());
    }
}

// ---- ReverseCard ----------------------------------------------------------------------------------------

TEST(ReverseCard, TheLayerIsRestoreAndFilledOneFrameAfterItStarts) {
    KitWorld w;
    engine::ScratchLayer& layer = Layer(w, "胶", {0, 0, 0}, 4, 100);
    auto& card = layer.gameObject().AddComponent<game::ReverseCard>();
    w.Frames(1);
    // The test never sets this field: the component finds the layer on its own object.
    EXPECT_EQ(card.scratchCardManager, &layer);
    EXPECT_EQ(layer.mode(), engine::ScratchMode::Restore);
    EXPECT_EQ(layer.progress(), 0.f) << "not yet: the fill waits a frame";
    w.Frames(1);
    EXPECT_EQ(layer.progress(), 1.f);
    // Dragging now paints the cover back.
    w.Press(w.Screen({0, 0, 0}));
    EXPECT_LT(layer.progress(), 1.f);
    w.Release(w.Screen({0, 0, 0}));
}

// ---- ToolSound, PolishBottle ----------------------------------------------------------------------------

TEST(ToolSound, PlaysWhileHeldAndStopsOnReleaseOrWhenPutAwayMidStroke) {
    KitWorld w;
    GameObject& tool = w.rt().CreateObject("锉刀");
    auto& sound = tool.AddComponent<game::ToolSound>();
    sound.name = "nail-file";
    w.Frames(1);
    // The tool has no sprite or collider here, so a press anywhere on the screen counts as holding
    // it.
    w.Press({100, 100});
    EXPECT_TRUE(IsPlaying(w, "nail-file"));
    w.Frames(120);  // a long stroke outlasts the sound's own length
    EXPECT_TRUE(IsPlaying(w, "nail-file"));
    w.Release({100, 100});
    w.Frames(1);
    EXPECT_FALSE(IsPlaying(w, "nail-file"));

    w.Press({100, 100});
    EXPECT_TRUE(IsPlaying(w, "nail-file"));
    // The finger is still down when the silence is checked, so the stop has to come from switching
    // the tool off and cannot wait for the release.
    tool.SetActive(false);  // the level puts the tool away while the finger is still down
    w.Frames(1);
    EXPECT_FALSE(IsPlaying(w, "nail-file"));
    w.Release({100, 100});
}

TEST(PolishBottle, ATapOnABottleTakesItsColourForTheBrush) {
    KitWorld w;
    GameObject& pc = w.rt().CreateObject("指甲油");
    // The bottles are never given this controller; they have to find it themselves when tapped.
    auto& controller = pc.AddComponent<engine::PaintController>();
    GameObject& tipGo = SpriteObject(w, "tip", {0, -8, 0}, 0.3f, 4);
    auto* tip = tipGo.GetComponent<engine::SpriteRenderer>();
    const engine::Color colours[] = {{1, 0.3f, 0.5f, 1}, {0.5f, 0.3f, 1, 1}};
    game::PolishBottle* bottles[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& b = SpriteObject(w, "bottle", {-2.f + 4.f * float(i), -6, 0}, 1, 8);
        b.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
        bottles[i] = &b.AddComponent<game::PolishBottle>();
        bottles[i]->color = colours[i];
        bottles[i]->tip = tip;
    }
    w.Frames(1);
    w.Press(w.Screen({2, -6, 0}));
    w.Release(w.Screen({2, -6, 0}));
    EXPECT_EQ(controller.color, colours[1]);
    EXPECT_EQ(tip->color, colours[1]);
    // Only the tapped bottle takes the chosen scale; the other keeps its size of 1.
    EXPECT_FLOAT_EQ(bottles[1]->transform().localScale.x, game::PolishBottle::kChosenScale);
    EXPECT_FLOAT_EQ(bottles[0]->transform().localScale.x, 1.f);
    w.Press(w.Screen({0, 3, 0}));  // elsewhere: the colour stays
    w.Release(w.Screen({0, 3, 0}));
    EXPECT_EQ(controller.color, colours[1]);
}

}  // namespace
}  // namespace manicuretest
