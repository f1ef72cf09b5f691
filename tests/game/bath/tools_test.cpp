// The bath's tool behaviours in a bare world: the ball's tap and hand-over, the mask's flight, the
// contact drying, and the sound and sparkle behaviours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "game/bath/bath.h"
#include "game/kit/scratch_item.h"
#include "tests/game/kit/kit_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using kittest::KitWorld;

// Builds small worlds in code, each holding only the objects that one behaviour needs, and plays
// them by pointer and by clock. Square and Renderer supply collider outlines and sprites; MakeBall
// and MakeMask wire them to the behaviours, run some frames so these can start, and hand back
// pointers to the parts. A test then presses and releases at world points turned into screen
// points by Screen, lets time pass with Run or Frames, and reads the fields, the sprites and the
// list of played sounds.
std::vector<Vec2> Square(float h) { return {{-h, -h}, {h, -h}, {h, h}, {-h, h}}; }

engine::SpriteRenderer& Renderer(engine::GameObject& go, int order = 0) {
    auto tex = engine::Texture::Create(8, 8);
    auto& sr = go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(tex, {0.5f, 0.5f}, 4));
    sr.sortingOrder = order;
    return sr;
}

// Plain pointers to components that live on the world's objects; nothing here owns them, so the
// struct must not be used after its KitWorld.
struct BallWorld {
    game::BathBall* ball;
    game::ScratchItem* item;
    game::Hairdryer* sound;
    game::CareManager* care;
    engine::ScratchLayer* foam;
};

BallWorld MakeBall(KitWorld& w) {
    BallWorld b{};
    engine::GameObject& foamGo = w.rt().CreateObject("泡沫");
    Renderer(foamGo);
    b.foam = &foamGo.AddComponent<engine::ScratchLayer>();
    engine::Image cover(16, 16, 4);
    // Makes every pixel opaque, so that the whole cover counts towards progress.
    for (size_t i = 3; i < cover.pixels.size(); i += 4) cover.pixels[i] = 255;
    b.foam->SetCover(cover);

    engine::GameObject& go = w.rt().CreateObject("Ball");
    go.transform.localPosition = {0, -6, 0};
    auto& col = go.AddComponent<engine::PolygonCollider2D>();
    col.SetPoints(Square(1));
    engine::GameObject& bubble = w.rt().CreateObject("bubble", &go.transform);
    auto& bubbleSprite = Renderer(bubble);
    // Starts invisible, since the filling is seen as this alpha rising to 1.
    bubbleSprite.color = {1, 1, 1, 0};
    b.item = &go.AddComponent<game::ScratchItem>();
    // This and the sound below start disabled because the ball enables them when it is full. Left
    // on, they would answer the very first press with a drag and a scrub.
    b.item->SetEnabled(false);
    b.sound = &go.AddComponent<game::Hairdryer>();
    // The behaviour plays the sound that its name field holds, so the same class serves the ball
    // here and the dryer in the last test.
    b.sound->name = "scrub";
    b.sound->SetEnabled(false);
    b.ball = &go.AddComponent<game::BathBall>();
    b.ball->p2d = &col;
    b.ball->bubble = &bubbleSprite;
    b.ball->sound = b.sound;

    engine::GameObject& careGo = w.rt().CreateObject("CareManager");
    b.care = &careGo.AddComponent<game::CareManager>();
    b.care->Ball = b.ball;
    b.care->ballItem = b.item;
    // The ball is given no pointer to the foam; the manager holds it, so the hand-over needs a
    // manager in the world.
    b.care->泡沫 = b.foam;
    // The frames come last, so that the behaviours start with all their fields set.
    w.Frames(3);
    return b;
}

TEST(BathBall, OnlyATapOnTheBallFillsItAndAfterASecondItHandsOver) {
    KitWorld w;
    BallWorld b = MakeBall(w);
    EXPECT_FALSE(b.foam->input);
    w.Press(w.Screen({3, 3, 0}));  // elsewhere: nothing
    w.Release(w.Screen({3, 3, 0}));
    EXPECT_FALSE(b.ball->isclick);

    w.Press(w.Screen({0.2f, -6, 0}));
    w.Release(w.Screen({0.2f, -6, 0}));
    EXPECT_TRUE(b.ball->isclick);
    EXPECT_FALSE(b.ball->isdone);
    // Filling: the ball does not follow the finger and the foam takes no input.
    w.Press(w.Screen({2, 2, 0}));
    EXPECT_EQ(b.ball->transform().position(), (Vec3{0, -6, 0}));
    EXPECT_FALSE(b.foam->input);
    w.Release(w.Screen({2, 2, 0}));
    EXPECT_GT(b.ball->bubble->color.a, 0.f);
    // With the frames already used by the presses above, this surely passes the end of the
    // one-second filling.
    w.Run(1.0f);
    EXPECT_TRUE(b.ball->isdone);
    EXPECT_FLOAT_EQ(b.ball->bubble->color.a, 1.f);
    EXPECT_FALSE(b.ball->enabled());
    EXPECT_TRUE(b.item->enabled());
    EXPECT_TRUE(b.foam->input);
    EXPECT_TRUE(b.sound->enabled());
    EXPECT_TRUE(w.Played("Wet-brush"));
    // Played tells that a sound was begun, Playing what sounds now. Both are needed to show that
    // it started and was then stopped.
    bool wetPlaying = false;
    for (const auto& p : w.rt().Get<engine::Audio>().Playing()) wetPlaying |= p.name == "Wet-brush";
    EXPECT_FALSE(wetPlaying) << "disabling the ball stopped it in the frame it began";
    // From now on a press drags the ball and plays its scrub sound.
    w.Press(w.Screen({1, 1, 0}));
    // The press is away from where the ball rests, so the ball has jumped to the finger; it need
    // not be touched itself.
    EXPECT_NEAR(b.ball->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(b.ball->transform().position().y, 1, 1e-4);
    EXPECT_TRUE(w.Played("scrub"));
}

TEST(BathBall, FurtherTapsAreIgnored) {
    KitWorld w;
    BallWorld b = MakeBall(w);
    w.Press(w.Screen({0, -6, 0}));
    w.Release(w.Screen({0, -6, 0}));
    w.Run(0.5f);
    w.Press(w.Screen({0, -6, 0}));
    w.Release(w.Screen({0, -6, 0}));
    // This makes 1.1 s since the first tap. Had the second tap begun the filling anew, the ball
    // would be done only at about 1.5 s and the next check would fail.
    w.Run(0.6f);
    EXPECT_TRUE(b.ball->isdone);
    int wet = 0;
    for (const auto& p : w.rt().Get<engine::Audio>().played()) wet += p.name == "Wet-brush";
    EXPECT_EQ(wet, 1);
}

struct MaskWorld {
    game::Mask* mask;
    engine::GameObject* wrinkles;
};

MaskWorld MakeMask(KitWorld& w) {
    engine::GameObject& wr = w.rt().CreateObject("面膜褶皱");
    wr.transform.localPosition = {0, 3, 0};
    Renderer(wr, 5);
    auto& layer = wr.AddComponent<engine::ScratchLayer>();
    engine::Image cover(16, 16, 4);
    for (size_t i = 3; i < cover.pixels.size(); i += 4) cover.pixels[i] = 255;
    layer.SetCover(cover);
    // A frame runs while the object is still active, so that the layer has started before it is
    // filled and hidden.
    w.Frames(1);
    // Erased and then hidden, so that visible wrinkles at progress 0 can later come only from the
    // mask's landing.
    layer.Fill();
    wr.SetActive(false);

    engine::GameObject& go = w.rt().CreateObject("mask");
    go.transform.localPosition = {-2, -7, 0};
    go.transform.localScale = {0.5f, 0.5f, 1};
    Renderer(go, 4);
    go.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(1));
    auto& mask = go.AddComponent<game::Mask>();
    mask.targetPosition = {0, 3, 0};
    mask.targetScale = {1, 1, 1};
    mask.面膜褶皱 = &wr;
    w.Frames(1);
    return {&mask, &wr};
}

TEST(Mask, ATapFliesItOntoTheFaceAndShowsTheWrinkles) {
    KitWorld w;
    MaskWorld m = MakeMask(w);
    // MakeMask leaves p2d unset, so the mask must have found the collider on its own object.
    EXPECT_EQ(m.mask->p2d, m.mask->gameObject().GetComponent<engine::PolygonCollider2D>());
    w.Press(w.Screen({-2, -7, 0}));
    w.Release(w.Screen({-2, -7, 0}));
    w.Run(0.5f);
    EXPECT_FALSE(m.mask->isMoved);
    // A second tap during the flight starts a second pair of tweens: still one arrival state.
    const Vec3 mid = m.mask->transform().position();
    w.Press(w.Screen(mid));
    w.Release(w.Screen(mid));
    // The second pair of tweens starts only here, half a second in, so a full flight time is
    // allowed again.
    w.Run(1.1f);
    EXPECT_TRUE(m.mask->isMoved);
    const Vec3 p = m.mask->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-3);
    EXPECT_NEAR(m.mask->transform().localScale.x, 1, 1e-3);
    EXPECT_TRUE(m.wrinkles->activeSelf());
    EXPECT_EQ(m.wrinkles->GetComponent<engine::ScratchLayer>()->progress(), 0.f);
}

// Both colliders lie under the tapped point, and the one in front takes the tap.
TEST(Mask, ATapOnACollliderInFrontDoesNotMoveIt) {
    KitWorld w;
    MaskWorld m = MakeMask(w);
    engine::GameObject& cover = w.rt().CreateObject("towel");
    cover.transform.localPosition = {-2, -7, -1};  // nearer the camera: in front
    Renderer(cover, 9);
    cover.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
    w.Frames(1);
    w.Press(w.Screen({-2, -7, 0}));
    w.Release(w.Screen({-2, -7, 0}));
    // Longer than a whole flight, so a mask that had wrongly started would have arrived by now.
    w.Run(1.2f);
    EXPECT_FALSE(m.mask->isMoved);
    EXPECT_EQ(m.mask->transform().position(), (Vec3{-2, -7, 0}));
}

// StartTarget stores the present position and scale as the start, and RecordTarget the present
// position as the target. The mask is moved in between, so that neither check can pass on the
// other's value.
TEST(Mask, RecordTargetAndStartTargetCaptureThePlacement) {
    KitWorld w;
    MaskWorld m = MakeMask(w);
    m.mask->transform().SetPosition({1, 2, 0});
    m.mask->transform().localScale = {0.7f, 0.7f, 1};
    m.mask->StartTarget();
    EXPECT_EQ(m.mask->startPositon, (Vec3{1, 2, 0}));
    EXPECT_EQ(m.mask->startScale, (Vec3{0.7f, 0.7f, 1}));
    m.mask->transform().SetPosition({0, 4, 0});
    m.mask->RecordTarget();
    EXPECT_EQ(m.mask->targetPosition, (Vec3{0, 4, 0}));
}

TEST(HairCheck, OnlyAnAirBlowerInContactDriesTheHairTenSecondsLong) {
    KitWorld w;
    engine::GameObject& hair = w.rt().CreateObject("HairCheck");
    hair.tag = "HairCheck";
    auto& trigger = hair.AddComponent<engine::PolygonCollider2D>();
    trigger.SetPoints(Square(2));
    trigger.isTrigger = true;
    hair.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    engine::GameObject& sprites = w.rt().CreateObject("sprites");
    auto& dirty = Renderer(sprites);
    auto& check = hair.AddComponent<game::HairCheck>();
    check.脏前发 = &dirty;

    engine::GameObject& towel = w.rt().CreateObject("towel");
    towel.AddComponent<engine::PolygonCollider2D>().SetPoints(Square(0.5f));
    w.Run(1.0f);
    EXPECT_EQ(check.disapper, 1.f) << "an untagged collider does nothing";
    // Never set by the test, so the behaviour must have picked up the body on its own object.
    EXPECT_NE(check.r2d, nullptr);

    // The towel has been touching the hair since it was made, so the tag alone starts the drying;
    // no new entry into the trigger is needed.
    towel.tag = "AirBlower";
    w.Run(5.0f);
    // Ten seconds from 1 to 0 is a tenth per second, so 5 s leave about 0.5. The tolerance of 0.02
    // allows for 0.2 s of it.
    EXPECT_NEAR(check.disapper, 0.5f, 0.02f);
    EXPECT_NEAR(check.appear, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(dirty.color.a, check.disapper);
    // 10.5 s of contact in all, so both values have reached their bounds.
    w.Run(5.5f);
    // At its bound each value steps past it and is clamped back at the next step, so it rests within
    // one step of the bound, without any pointer.
    EXPECT_LE(check.disapper, 0.f);
    EXPECT_GT(check.disapper, -0.01f);
    EXPECT_GE(check.appear, 1.f);
    EXPECT_LT(check.appear, 1.01f);
}

TEST(EffectBehaviours, SoundsWhilePressedSparklesWhileHeldAndASoundWhileShown) {
    KitWorld w;
    engine::GameObject& tool = w.rt().CreateObject("dryer");
    auto& dryer = tool.AddComponent<game::Hairdryer>();
    dryer.name = "hair-dryer";
    auto& fx = tool.AddComponent<engine::ParticleSystem>();
    // Off, so that the emission seen below can come only from a press.
    fx.playOnAwake = false;
    auto& shiny = tool.AddComponent<game::ShinyVFS>();
    shiny.Shiny = &fx;
    w.Frames(1);
    w.Release({10, 10});  // a release without a press stops nothing and raises nothing
    EXPECT_FALSE(w.Played("hair-dryer"));
    w.Press({500, 500});
    EXPECT_TRUE(w.Played("hair-dryer"));
    EXPECT_TRUE(dryer.controller.IsPlaying());
    EXPECT_TRUE(fx.isEmitting());
    w.Release({500, 500});
    EXPECT_FALSE(dryer.controller.IsPlaying());
    EXPECT_FALSE(fx.isEmitting());
    w.Press({500, 500});  // sparks of the last press may still fade: a new press emits again
    EXPECT_TRUE(fx.isEmitting());
    w.Release({500, 500});

    engine::GameObject& device = w.rt().CreateObject("device");
    auto& hum = device.AddComponent<game::EffectSound>();
    hum.name = "sparkle";
    w.Frames(1);
    // Either will do, since a short sound may already have ended when it is looked at.
    EXPECT_TRUE(hum.controller.IsPlaying() || w.Played("sparkle"));
    device.SetActive(false);
    EXPECT_FALSE(hum.controller.IsPlaying());
    device.SetActive(true);
    w.Frames(1);
    // Counts the starts: one more on showing the device again would make 2.
    int n = 0;
    for (const auto& p : w.rt().Get<engine::Audio>().played()) n += p.name == "sparkle";
    EXPECT_EQ(n, 1) << "showing it again does not restart the sound";
}

}  // namespace
