// The character kit: the rig put together from its anchored pieces (checked in rendered pixels at two
// framings), the girl's idle life (seeded blinks, breathing, looking at the finger), the dogs' acts, the
// reactions (touch, step, photograph) and the press sound that answers every click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/kit/kit.h"
#include "game/shell/building.h"
#include "tests/game/kit/kit_fixture.h"
#include "tests/support/pixels.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using gt_test::RGBA;
using kittest::KitWorld;

// Points the art cache at the source tree's content/art folder. Tests that look at pieces call it
// before MakeRig, because the rig builds its pieces, and so asks for its art, as soon as the build
// scope closes.
void UseContentArt(KitWorld& w) {
    w.rt().Get<engine::ArtCache>().Configure({std::string(GT_SOURCE_DIR) + "/content/art", "", 2});
}

// The returned rig belongs to the runtime of `w`, so the reference is good for as long as that
// world and its object live. `framing` picks the size: the same layout point lands at different
// world positions at 100 and at 40.
game::CharacterRig& MakeRig(KitWorld& w, const std::string& figure, int framing, Vec3 at = {0, -6, 0}) {
    // Inside a build scope, as a scene builder: the fields are set before Awake builds the pieces.
    w.rt().BeginBuild();
    engine::GameObject& go = w.rt().CreateObject(figure);
    go.transform.localPosition = at;
    auto& rig = go.AddComponent<game::CharacterRig>();
    rig.figure = figure;
    rig.framing = framing;
    w.rt().EndBuild();
    return rig;
}

// The largest difference over red, green and blue, with alpha left out. For (91, 56, 104) against
// (95, 50, 104) the differences are 4, 6 and 0, so the distance is 6.
int Dist(RGBA a, RGBA b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(int(a[size_t(i)]) - int(b[size_t(i)])));
    return d;
}

// Splits 0xRRGGBB by shifting, each cast keeping the low eight bits: 0x5b3868 gives 91, 56, 104,
// with alpha fixed at 255.
RGBA Hex(unsigned v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }

// Points of the layouts and the colour drawn there when every piece sits where it was drawn.
struct Spot {
    const char* what;
    // In the drawing's own coordinates, where y grows downward; LayoutToWorld turns it into a
    // place in the scene.
    Vec2 layout;
    unsigned colour;
};

// Takes one screenshot and follows each spot from layout to world to screen pixel, so a piece that
// is shifted, scaled or stacked wrongly shows up as a wrong colour. The caller must have run a
// frame and placed the rig so that each spot is on the screen.
void ExpectSpots(KitWorld& w, game::CharacterRig& rig, const std::vector<Spot>& spots) {
    const engine::Image frame = w.rt().Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32);
    if (const char* dir = std::getenv("GT_RIG_SHOTS"))  // to look at the assembled figures
        engine::WritePngFile(std::string(dir) + "/rig_" + rig.figure + std::to_string(rig.framing) + ".png", frame);
    for (const Spot& s : spots) {
        const Vec2 p = w.Screen(rig.LayoutToWorld(s.layout));
        // A spot outside the picture can't be probed. ASSERT returns from this helper alone: the
        // remaining spots are skipped, but the calling test goes on.
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < frame.width && p.y < frame.height) << s.what;
        const RGBA got = gt_test::Probe(frame, int(std::lround(p.x)), int(std::lround(p.y)));
        // Each channel may be off by up to 24 of 255, which leaves room for blended pixels but
        // still tells the colours of neighbouring pieces apart.
        EXPECT_LE(Dist(got, Hex(s.colour)), 24) << rig.figure << "@" << rig.framing << " " << s.what << ": got "
                                                << int(got[0]) << "," << int(got[1]) << "," << int(got[2]);
    }
}

TEST(CharacterRig, PiecesLandWhereTheyWereDrawnAtEveryFraming) {
    // One table serves both framings because the points are in layout units. The gap between the
    // legs expects the background colour, so a leg that has slipped sideways fails there even if
    // its own spot still matches.
    const std::vector<Spot> girl = {
        {"pupil", {450, 348}, 0x5b3868},      {"other pupil", {550, 348}, 0x5b3868}, {"forehead skin", {500, 300}, 0xffd7bf},
        {"hair crown", {470, 175}, 0x8a4b2f}, {"swimsuit", {470, 760}, 0xff7aa8},    {"left hand", {340, 930}, 0xffd7bf},
        {"right hand", {660, 930}, 0xffd7bf}, {"left shin", {452, 1200}, 0xffd7bf}, {"gap between the legs", {500, 1200}, 0x304d78},
        {"cheek blush", {414, 392}, 0xffb4cc},
    };
    for (int framing : {100, 40}) {
        // A fresh world for each framing, so the second rig is not drawn over the first and the
        // list of missing art starts empty.
        KitWorld w;
        UseContentArt(w);
        // The camera shows y from -9.6 to 9.6, so the full-size girl has to stand almost on the
        // bottom edge to fit, while the small one can stand higher.
        auto& rig = MakeRig(w, "girl", framing, {0, framing == 100 ? -9.5f : -3, 0});
        w.Frames(1);
        ExpectSpots(w, rig, girl);
        EXPECT_FALSE(rig.Piece("eyes_closed")->activeSelf());
        EXPECT_TRUE(w.rt().Get<engine::ArtCache>().missing().empty());
    }
}

TEST(CharacterRig, TheTwoDogsAreAssembledAndDiffer) {
    KitWorld w;
    UseContentArt(w);
    // Both dogs share one frame, so they stand apart, one low on the left and one high on the
    // right, where neither can cover the other's spots.
    auto& d1 = MakeRig(w, "dog1", 100, {-2.5f, -3, 0});
    auto& d2 = MakeRig(w, "dog2", 100, {2.5f, 3, 0});
    w.Frames(1);
    ExpectSpots(w, d1, {{"nose", {562, 216}, 0x5b3868}, {"body", {300, 320}, 0xf7e3c4}, {"floppy ear", {404, 200}, 0xd9a066},
                        {"paw", {390, 440}, 0xf7e3c4}, {"tail tip", {104, 182}, 0xd9a066}});
    // The point (404, 200) is probed on both dogs: on the first it shows the floppy ear, on the
    // second the body colour, which proves that the ears really differ.
    ExpectSpots(w, d2, {{"nose", {562, 216}, 0x5b3868}, {"body", {300, 320}, 0xf2a65e}, {"pointed ear", {462, 108}, 0xff8fa8},
                        {"above the floppy ear's place", {404, 200}, 0xf2a65e}});
    EXPECT_TRUE(w.rt().Get<engine::ArtCache>().missing().empty());
}

TEST(CharacterRig, UnknownFigureBuildsNothingAndSaysSo) {
    KitWorld w;
    // The log is shared by the whole process, so its length is noted first and the search below
    // reads just the lines added from here on.
    const size_t since = engine::Log::Count();
    w.rt().BeginBuild();
    engine::GameObject& go = w.rt().CreateObject("cat");
    auto& rig = go.AddComponent<game::CharacterRig>();
    rig.figure = "cat";
    w.rt().EndBuild();
    EXPECT_FALSE(rig.built());
    // Asking again by hand is refused as well, and the object still has no children, so a failed
    // build leaves no half-made rig behind.
    EXPECT_FALSE(rig.Build());
    EXPECT_EQ(go.transform.childCount(), 0);
    bool warned = false;
    for (auto& l : engine::Log::Lines(since)) warned |= l.text.find("\"cat\"") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(CharacterRig, ExpressionsHoldThenReturnToNeutral) {
    KitWorld w;
    UseContentArt(w);
    auto& rig = MakeRig(w, "girl", 40);
    // The expression shows at once: the checks that follow run without a frame in between. The
    // second argument closes the eyes, the third is how long the face holds.
    rig.Express(game::Mouth::Ooh, false, 0.5f);
    EXPECT_TRUE(rig.Piece("mouth_ooh")->activeSelf());
    EXPECT_FALSE(rig.Piece("mouth_neutral")->activeSelf());
    w.Run(0.3f);
    rig.Express(game::Mouth::Smile, true, 0.5f);  // a newer one replaces it and gets its full time
    // The first face would have ended at 0.5 s. The smile began at 0.3 s and lasts until 0.8 s, so
    // at 0.6 s it must still be up, and at 0.9 s, after the next run, it must be gone.
    w.Run(0.3f);
    EXPECT_TRUE(rig.Piece("mouth_smile")->activeSelf());
    EXPECT_TRUE(rig.eyesClosed());
    w.Run(0.3f);
    EXPECT_TRUE(rig.Piece("mouth_neutral")->activeSelf());
    EXPECT_FALSE(rig.Piece("mouth_smile")->activeSelf());
    EXPECT_FALSE(rig.eyesClosed());
}

// Blink times (seconds) of a girl over `seconds`, with the runtime seeded `seed`.
std::vector<double> BlinkTimes(uint64_t seed, float seconds) {
    KitWorld w;
    UseContentArt(w);
    // Seeded before GirlIdle exists, so whenever it sets up its own stream the chosen seed is
    // already in place.
    w.rt().random.Seed(seed);
    // A copy of the generator, not a reference. It stays at this point in the sequence, so drawing
    // one number from each at the end shows whether anything has drawn from the runtime's
    // generator in the meantime.
    engine::Random before = w.rt().random;
    auto& rig = MakeRig(w, "girl", 40);
    rig.gameObject().AddComponent<game::GirlIdle>();
    std::vector<double> times;
    bool was = false;
    const int frames = int(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        w.Frames(1);
        // Counts the frame on which the eyes go from open to closed. A blink lasts several frames,
        // and without `was` each of them would be recorded as a blink.
        if (rig.eyesClosed() && !was) times.push_back(w.rt().time.time);
        was = rig.eyesClosed();
    }
    // Idle life draws from a stream of its own: the game's sequence is where it was.
    EXPECT_EQ(w.rt().random.NextU64(), before.NextU64());
    return times;
}

TEST(GirlIdle, BlinksEveryTwoToSixSecondsFromTheSeededSource) {
    const auto a = BlinkTimes(7, 40), again = BlinkTimes(7, 40), other = BlinkTimes(8, 40);
    // The bounds follow from the gaps: over 40 seconds, blinks at most 6 s apart give at least 6
    // of them, and blinks at least 2 s apart give at most 20.
    ASSERT_GE(a.size(), 6u);
    EXPECT_LE(a.size(), 20u);
    EXPECT_LE(a[0], 6.1);
    for (size_t i = 1; i < a.size(); ++i) {
        // The slack of 0.02 s covers one frame of 1/60 s (about 0.017), since a blink is noticed
        // on a frame and not at its exact moment.
        EXPECT_GE(a[i] - a[i - 1], 2.0 - 0.02) << i;
        EXPECT_LE(a[i] - a[i - 1], 6.0 + 0.02) << i;
    }
    // The times are compared as exact doubles. That works because both runs step through the same
    // frames and read the same clock.
    EXPECT_EQ(a, again) << "the same seed blinks at the same times";
    EXPECT_NE(a, other);
}

TEST(GirlIdle, BreathesAndLooksTowardTheFingerThenBack) {
    KitWorld w;
    UseContentArt(w);
    auto& rig = MakeRig(w, "girl", 100, {0, -9, 0});
    rig.gameObject().AddComponent<game::GirlIdle>();
    // Read before any frame has run, so it is the joint's height without breathing and the offsets
    // below are measured from it.
    const float rest = rig.Joint("Upper")->transform.localPosition.y;
    float lo = 99, hi = -99;
    for (int i = 0; i < 240; ++i) {
        w.Frames(1);
        const float y = rig.Joint("Upper")->transform.localPosition.y - rest;
        lo = std::min(lo, y), hi = std::max(hi, y);
        EXPECT_EQ(rig.Joint("Upper")->transform.localScale.y, 1.f) << "a rise, never a stretch";
    }
    // Her lowest point is the rest height itself: breathing lifts the joint and lets it back down,
    // but does not push it under where it was built.
    EXPECT_NEAR(lo, 0.f, 0.002f);
    // This screen has 1920 pixels for 19.2 units, or 100 per unit, so the rise must be more than 4
    // pixels and less than 10.
    EXPECT_GT(hi, 0.04f) << "at full size she rises a few pixels";
    EXPECT_LT(hi, 0.1f);

    // A point midway between the pupils, which lie at x 450 and 550. Moving the finger straight
    // sideways from here should leave the vertical gaze near zero.
    const Vec2 eyes = w.Screen(rig.LayoutToWorld({500, 342}));
    w.Press({eyes.x + 400, eyes.y});  // a tool held to her right (the viewer's right)
    w.Run(0.5f);
    EXPECT_GT(rig.gaze().x, 4.f);
    EXPECT_NEAR(rig.gaze().y, 0.f, 1.f);
    EXPECT_LT(rig.Joint("Head")->transform.localRotation, -1.f) << "the head turns toward it";
    // Screen y grows upward, so taking 700 away goes below her. The gaze is in layout units, where
    // down is positive, and the sign therefore flips.
    w.MoveTo({eyes.x, eyes.y - 700});  // now below her
    w.Run(0.5f);
    EXPECT_GT(rig.gaze().y, 4.f) << "layout y is down";
    w.Release({eyes.x, eyes.y - 700});
    // With the finger lifted the gaze eases back to the centre instead of staying on the last
    // point, and 0.6 s must be enough for that.
    w.Run(0.6f);
    EXPECT_NEAR(rig.gaze().x, 0.f, 0.1f);
    EXPECT_NEAR(rig.gaze().y, 0.f, 0.1f);
}

TEST(DogIdle, MovesBetweenActsAndHoldsTheOnesAScenePicks) {
    KitWorld w;
    UseContentArt(w);
    auto& rig = MakeRig(w, "dog1", 60);
    auto& dog = rig.gameObject().AddComponent<game::DogIdle>();
    std::vector<std::string> seen;
    float tailLo = 0, tailHi = 0;
    // Thirty seconds, one frame at a time, so that no act is missed. An act is added to `seen`
    // when it differs from the last one, so five entries mean at least four changes.
    for (int i = 0; i < 60 * 30; ++i) {
        w.Frames(1);
        std::string a = game::DogIdle::ActName(dog.act());
        if (seen.empty() || seen.back() != a) seen.push_back(a);
        const float t = rig.Joint("Tail")->transform.localRotation;
        tailLo = std::min(tailLo, t), tailHi = std::max(tailHi, t);
        // Looked at twice a second while the dog sits. Sitting swaps pieces: the haunch is shown
        // in place of the back leg, and showing both would draw the leg twice.
        if (dog.act() == game::DogAct::Sit && i % 30 == 0) {
            EXPECT_TRUE(rig.Piece("haunch")->activeSelf());
            EXPECT_FALSE(rig.Piece("leg_back")->activeSelf());
        }
    }
    EXPECT_GE(seen.size(), 5u) << "acts change every few seconds";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
    // Both extremes start from zero, so the tail has to swing more than 10 degrees to each side; a
    // wag to one side alone would fail.
    EXPECT_LT(tailLo, -10.f);
    EXPECT_GT(tailHi, 10.f);

    dog.SetAct(game::DogAct::Sleep);
    // Much longer than the dog stays with an act it picked itself, so a timer still running under
    // Sleep would show here.
    w.Run(12);
    EXPECT_EQ(dog.act(), game::DogAct::Sleep) << "sleep holds until a scene wakes the dog";
    EXPECT_TRUE(rig.eyesClosed());
    // At framing 60 a layout unit is 0.006 world units. The standing body is 460 - 320 = 140
    // layout units up, which is 0.84, so lying down means below 0.54.
    EXPECT_LT(rig.Joint("Body")->transform.localPosition.y, (460 - 320) * 0.006f - 0.3f) << "lying down";
    // A scene's choice replaces the held sleep directly, and within one second the front leg must
    // swing past 8 degrees both ways.
    dog.SetAct(game::DogAct::Walk);
    float legLo = 0, legHi = 0;
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        const float r = rig.Piece("leg_front")->transform.localRotation;
        legLo = std::min(legLo, r), legHi = std::max(legHi, r);
    }
    EXPECT_LT(legLo, -8.f);
    EXPECT_GT(legHi, 8.f);
}

TEST(TouchReaction, ATouchOnHerReactsOnceThenAfterTheCooldown) {
    KitWorld w;
    UseContentArt(w);
    auto& rig = MakeRig(w, "girl", 100, {0, -9, 0});
    auto& touch = rig.gameObject().AddComponent<game::TouchReaction>();
    w.Frames(1);
    const Vec2 face = w.Screen(rig.LayoutToWorld({500, 330}));
    w.Press({60, 1800});  // far from her: nothing
    // The press starts away from her and is then dragged, so reaching her by dragging has to count
    // as a touch just as a direct press does.
    w.MoveTo({80, 1800});
    EXPECT_EQ(touch.reactions(), 0);
    w.MoveTo(face);
    EXPECT_EQ(touch.reactions(), 1);
    EXPECT_TRUE(w.Played("giggle"));
    EXPECT_TRUE(rig.expressing());
    // The first reaction is at 0 s. There is still one at 1.5 s and there are two at 2.7 s, so the
    // cooldown must end between those times; changing it beyond them breaks this test.
    w.Run(1.5f);  // the tool stays on her: no second reaction yet
    EXPECT_EQ(touch.reactions(), 1);
    w.Run(1.2f);
    EXPECT_EQ(touch.reactions(), 2);
    EXPECT_TRUE(w.Played("ooh"));
    EXPECT_TRUE(rig.Piece("mouth_ooh")->activeSelf());
    w.Release(face);
    w.Run(0.5f);
    // The count is read right after the press with no frame run, so the reaction belongs to the
    // press itself and does not wait for an update.
    w.Press(face);  // a new touch reacts at once
    EXPECT_EQ(touch.reactions(), 3);
}

TEST(StepCelebration, SheSmilesSparklesAndChimesWhenTheNextButtonAppears) {
    KitWorld w;
    UseContentArt(w);
    auto& rig = MakeRig(w, "girl", 100, {0, -9, 0});
    engine::GameObject& next = w.rt().CreateObject("nextButton");
    next.transform.localPosition = {3, -5, 0};
    // The button starts hidden, because what is celebrated is its change from hidden to shown. The
    // two frames below let the component see it hidden first.
    next.SetActive(false);
    engine::GameObject& host = w.rt().CreateObject("celebration");
    auto& cel = host.AddComponent<game::StepCelebration>();
    cel.watch = &next;
    cel.girl = &rig.gameObject();
    w.Frames(2);
    EXPECT_EQ(cel.celebrations(), 0);
    next.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(cel.celebrations(), 1);
    EXPECT_TRUE(w.Played("step-chime"));
    EXPECT_EQ(rig.mouth(), game::Mouth::Smile);
    // The host was given no particle system here, so one found under it was made by the
    // celebration.
    auto* sparks = host.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(sparks);
    EXPECT_GT(sparks->particleCount(), 10);
    // The sparkles belong to the host, which stands elsewhere, so their position is compared in
    // world space with the layout point (500, 520) on the girl.
    EXPECT_NEAR(sparks->transform().position().x, rig.LayoutToWorld({500, 520}).x, 1e-4f) << "at her";
    EXPECT_NEAR(sparks->transform().position().y, rig.LayoutToWorld({500, 520}).y, 1e-4f);
    w.Run(2);
    EXPECT_EQ(cel.celebrations(), 1) << "once per appearance";
    EXPECT_EQ(rig.mouth(), game::Mouth::Neutral);
    next.SetActive(false);
    // This frame is needed: the component has to see the button hidden before it comes back.
    // Hiding and showing it within one frame would look like no change.
    w.Frames(1);
    next.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(cel.celebrations(), 2);
}

TEST(PhotoCelebration, ConfettiStarsAndAFanfare) {
    KitWorld w;
    UseContentArt(w);
    engine::GameObject& host = w.rt().CreateObject("photo");
    auto& photo = host.AddComponent<game::PhotoCelebration>();
    photo.Play({0, 2, 0});
    w.Frames(30);
    EXPECT_TRUE(w.Played("photo-fanfare"));
    int live = 0;
    // The confetti and stars may be spread over several systems, so the living particles of all of
    // them are added up.
    for (auto* ps : host.GetComponentsInChildren<engine::ParticleSystem>()) live += ps->particleCount();
    EXPECT_GT(live, 40);
    w.Run(5);
    live = 0;
    for (auto* ps : host.GetComponentsInChildren<engine::ParticleSystem>()) live += ps->particleCount();
    EXPECT_EQ(live, 0) << "a burst, not a loop";
}

// Clicks: a silent button gets the press sound, a button with its own sound keeps it alone, and a press
// released off the button (no click) makes none.
TEST(PressSounds, EveryClickSoundsExactlyOnce) {
    KitWorld w;
    engine::GameObject& canvas = engine::CreateCanvas(w.rt(), "Canvas");
    auto button = [&](const char* name, Vec2 at) -> engine::Button& {
        engine::GameObject& go = engine::CreateUiObject(w.rt(), name, &canvas.transform);
        // The offset is from the canvas centre, (540, 960) on this screen, so the buttons sit at x
        // 240 and x 840. Each is 200 wide, the silent one reaching from 140 to 340.
        engine::RectOf(go)->SetAnchoredPosition(at);
        engine::RectOf(go)->SetSize({200, 200});
        go.AddComponent<engine::UiImage>();
        return go.AddComponent<engine::Button>();
    };
    engine::Button& silent = button("silent", {-300, 0});
    engine::Button& loud = button("loud", {300, 0});
    loud.onClick.AddListener([&] { w.rt().Get<engine::Audio>().Play("Effects", "click"); });
    auto& sounds = w.rt().Get<game::PressSounds>();
    w.Frames(1);
    // The list of played sounds grows over the whole test, so each case below compares the count
    // before and after instead of expecting a total.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (auto& p : w.rt().Get<engine::Audio>().played()) n += p.name == name;
        return n;
    };
    struct Case {
        const char* what;
        Vec2 down, up;
        int press, click;
    };
    const Case cases[] = {
        {"silent button", {240, 960}, {240, 960}, 1, 0},
        {"button with its own sound", {840, 960}, {840, 960}, 0, 1},
        {"pressed and dragged off", {240, 960}, {540, 1700}, 0, 0},
        {"empty space", {540, 1700}, {540, 1700}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int p0 = count("press"), c0 = count("click");
        w.Press(c.down);
        // For the dragged case this leaves the button before the release, from (240, 960) to (540,
        // 1700), so the press ends without a click. In the other cases the finger stays where it
        // is.
        w.MoveTo(c.up);
        w.Release(c.up);
        EXPECT_EQ(count("press") - p0, c.press);
        EXPECT_EQ(count("click") - c0, c.click);
    }
    // Of the four cases just the silent button needed an answer; the one with its own sound must
    // not be counted.
    EXPECT_EQ(sounds.answered(), 1);
    (void)silent;
}

}  // namespace

namespace {

// A prop with a box collider, tapped through real input frames.
struct Prop {
    // Both pointers lead to things the runtime owns, so they are dead once the object is
    // destroyed.
    engine::GameObject* go;
    game::TapProp* tap;
};
Prop MakeProp(KitWorld& w, const char* name, const char* action, Vec3 at) {
    engine::GameObject& go = w.rt().CreateObject(name);
    go.transform.localPosition = at;
    // Tilted on purpose in these tests: a show that ended at zero instead of at the starting angle
    // would pass with an upright prop.
    go.transform.localRotation = 10;
    go.AddComponent<engine::BoxCollider2D>().size = {2, 2};
    auto& tap = go.AddComponent<game::TapProp>();
    tap.action = action;
    return {&go, &tap};
}

TEST(TapProp, ATapGivesAShowAndASoundThenRestsWhereItWas) {
    KitWorld w;
    // This is a static switch and not part of the world, so each tap test sets it for itself and
    // does not rely on what an earlier test left.
    game::Buliding::SetShowAddPopup(false);  // past the loading view: the hub takes taps
    struct Case {
        const char* action;
        const char* sound;
    };
    for (const Case& c : {Case{"spin", "prop-spin"}, Case{"wiggle", "prop-wiggle"}}) {
        SCOPED_TRACE(c.action);
        Prop p = MakeProp(w, c.action, c.action, {2, 2, 0});
        w.Frames(3);  // past a physics step: the collider is in the world
        w.Press(w.Screen({-3, -3, 0}));  // elsewhere: nothing
        w.Release(w.Screen({-3, -3, 0}));
        EXPECT_EQ(p.tap->taps(), 0);
        // Half a unit from the prop's centre on both axes, well inside the 2 by 2 collider even
        // with its 10 degree tilt.
        w.Press(w.Screen({2.5f, 2.5f, 0}));
        w.Release(w.Screen({2.5f, 2.5f, 0}));
        EXPECT_EQ(p.tap->taps(), 1);
        EXPECT_TRUE(w.Played(c.sound));
        w.Run(0.2f);
        EXPECT_GT(std::abs(p.go->transform.localRotation - 10), 3.f) << "it moves";
        // This tap comes while the prop is turned away from its rest angle. It counts, but the
        // show must still end at 10 and not at the angle it had when tapped.
        w.Press(w.Screen({2.5f, 2.5f, 0}));  // a second tap mid-show
        w.Release(w.Screen({2.5f, 2.5f, 0}));
        EXPECT_EQ(p.tap->taps(), 2);
        w.Run(1);
        EXPECT_FALSE(p.tap->showing());
        EXPECT_NEAR(p.go->transform.localRotation, 10, 1e-3f) << "a whole turn ends where it began";
        // The next case puts its prop in the same place, so this one has to go first or both would
        // lie under the tap.
        w.rt().DestroyImmediate(*p.go);
    }
    game::Buliding::SetShowAddPopup(true);  // a popup holds the hub: taps do nothing
    Prop held = MakeProp(w, "held", "spin", {2, 2, 0});
    w.Frames(3);
    w.Press(w.Screen({2.5f, 2.5f, 0}));
    w.Release(w.Screen({2.5f, 2.5f, 0}));
    EXPECT_EQ(held.tap->taps(), 0);
}

TEST(TapProp, TheGirlWavesAndGiggles) {
    KitWorld w;
    game::Buliding::SetShowAddPopup(false);
    UseContentArt(w);
    auto& rig = MakeRig(w, "girl", 40, {0, -3, 0});
    rig.gameObject().AddComponent<engine::BoxCollider2D>().size = {3, 5.5f};
    // The collider reaches from 2.7 - 2.75 = -0.05 to 5.45 above the rig's origin, so it covers
    // the small girl upward from where she stands.
    rig.gameObject().GetComponent<engine::BoxCollider2D>()->offset = {0, 2.7f};
    auto& tap = rig.gameObject().AddComponent<game::TapProp>();
    tap.action = "wave";
    w.Frames(3);
    const Vec2 at = w.Screen(rig.LayoutToWorld({500, 700}));
    w.Press(at);
    w.Release(at);
    EXPECT_TRUE(w.Played("giggle"));
    EXPECT_EQ(rig.mouth(), game::Mouth::Smile);
    w.Run(0.5f);
    EXPECT_GT(rig.Joint("ArmR")->transform.localRotation, 100.f) << "her right arm is up";
    // By now 1.7 s have passed since the tap, and the arm must be back at exactly its rest angle.
    w.Run(1.2f);
    EXPECT_NEAR(rig.Joint("ArmR")->transform.localRotation, 0.f, 1e-3f);
}

}  // namespace

namespace {

TEST(RecordWindow, FramesAWindowOfTheSnapshotAroundTheGirlInsideThePicture) {
    KitWorld w;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);  // orthographic size 9.6 at (0, 0): 56.25 snapshot pixels per unit
    struct Case {
        const char* what;
        Vec2 centre;
        float height;
        engine::PixelRect want;
    };
    // The first row: 10 units are 562.5 pixels, kept as 562, with a width of 999. The centre is
    // 0.8 units up, or 45 pixels, and y counts from the top: 540 - 45 - 281 = 214. Far to the
    // right, x stops at 1920 - 999 = 921.
    const Case cases[] = {
        {"the default framing", {0, 0.8f}, 10, {461, 214, 999, 562}},
        {"far to the right: kept inside", {40, 0}, 10, {921, 259, 999, 562}},
        {"taller than the picture: all of it", {0, 0}, 100, {0, 0, 1920, 1080}},
        {"high up: kept inside", {0, 30}, 6, {661, 0, 599, 337}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::PixelRect r = game::LevelEnd::RecordWindow(*cam, c.centre, c.height);
        EXPECT_EQ(r, c.want) << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
}

TEST(PhotoCelebration, OverAPictureConfettiFallsInFrontAndOneFanfarePerPhotograph) {
    KitWorld w;
    UseContentArt(w);
    engine::GameObject& canvas = engine::CreateCanvas(w.rt(), "Canvas");
    engine::GameObject& photo = engine::CreateUiObject(w.rt(), "CaptureImage", &canvas.transform);
    engine::RectOf(photo)->SetSize({748, 421});
    photo.AddComponent<engine::UiImage>();
    auto& cel = canvas.AddComponent<game::PhotoCelebration>();
    cel.PlayOver(photo);
    // The same photograph may be celebrated from two places. While the first celebration is fresh
    // this call must not play a second fanfare, nor does it add to plays(), which ends at 2.
    cel.Play({0, 0, 0});  // a second celebration of the same photograph
    int fanfares = 0;
    for (auto& p : w.rt().Get<engine::Audio>().played()) fanfares += p.name == "photo-fanfare";
    EXPECT_EQ(fanfares, 1);
    EXPECT_GE(photo.transform.childCount(), 40);
    // The pieces lie in front of the picture, so they must let presses through or falling confetti
    // would block the buttons.
    for (engine::Transform* child : photo.transform.children())
        EXPECT_FALSE(child->gameObject().GetComponent<engine::UiImage>()->raycastTarget);
    w.Run(3);
    EXPECT_EQ(photo.transform.childCount(), 0) << "the pieces are gone";
    w.Run(1);
    cel.PlayOver(photo);  // the next photograph celebrates again
    EXPECT_EQ(cel.plays(), 2);
}

}  // namespace
