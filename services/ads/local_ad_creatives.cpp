/*
 * Paints the simulator's full-screen and banner advertisements from the painter's simple shapes.
 * The full-screen scenes are laid out in authored units that Art converts to pixels, while banners
 * are measured from the rectangle they are given. No state is kept between frames: each position
 * comes from the time t and, for scattered pieces, from a hash of the piece's index, so the same t
 * gives the same picture. Drawing order is depth order, with later shapes covering earlier ones,
 * so moving a line can hide part of a figure.
 */
#include "services/ads/local_ad_creatives.h"

#include <cmath>

#include "services/ads/local_ad_layout.h"

namespace services {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

// Authored 1080 x 1920 coordinates (y up) onto the screen's fitted frame.
struct Art {
    // The frame's lower left corner is the origin of the artwork and s is the number of pixels per
    // authored unit. With s = 0.5 and frame.x = 10, authored x 100 lands on pixel 60.
    Rect frame;
    float s;
    Art(int w, int h) : frame(LocalAdLayout::Frame(w, h)), s(LocalAdLayout::Scale(w, h)) {}
    Vec2 P(float x, float y) const { return {frame.x + x * s, frame.y + y * s}; }
    float L(float v) const { return v * s; }
    Rect R(float x, float y, float w, float h) const { return {frame.x + x * s, frame.y + y * s, w * s, h * s}; }
    // A full-width band of the authored height range (the background reaches the screen's edges).
    Rect Band(float y, float h, int screenW) const { return {0, frame.y + y * s, float(screenW), h * s}; }
};

// A stable pseudo-random value in [0, 1) per index and salt: scattered artwork that does not jump
// from frame to frame.
float Hash01(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the result is the same on every platform. Use a
    // different salt for each property of a piece; a shared one would tie them together, such as
    // speed to position.
    uint32_t x = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    // The low 24 bits fit a float exactly, so the quotient stays below 1.
    return float(x & 0xFFFFFF) / float(0x1000000);
}

// floor, unlike a remainder, also brings negative values into range: -100 with period 1920 gives
// 1820. Falling pieces rely on this, as their height keeps decreasing with time.
float Wrap(float v, float period) { return v - period * std::floor(v / period); }


void CallToAction(AdPainter& p, const std::string& label, Color color, float t) {
    const Rect r = LocalAdLayout::CallToAction(p.width(), p.height());
    // The size swings between 0.97 and 1.03, about once every 1.26 seconds.
    const float pulse = 1 + 0.03f * std::sin(t * 5);
    // Moving the corner by half the change in size keeps the centre still: a width of 400 at 1.03
    // becomes 412 and starts 6 pixels further left. Only the drawing pulses; the layout's
    // rectangle stays as it is.
    const Rect g{r.x + r.w * (1 - pulse) / 2, r.y + r.h * (1 - pulse) / 2, r.w * pulse, r.h * pulse};
    p.RoundRect({g.x, g.y - g.h * 0.06f, g.w, g.h}, g.h / 2, {0, 0, 0, 0.2f});
    p.RoundRect(g, g.h / 2, color);
    p.Text(label, g, g.h * 0.42f, kAdWhite, true);
}

// The tagline's band ends at 1560, where the title's begins, so the two boxes meet without
// overlapping.
void Headline(AdPainter& p, const Art& a, const std::string& title, const std::string& tagline) {
    p.ShadowText(title, a.Band(1560, 180, p.width()), a.L(130), kAdWhite);
    p.Text(tagline, a.Band(1470, 90, p.width()), a.L(58), {1, 1, 1, 0.95f});
}

// ---- interstitial 0: a juice

void Orange(AdPainter& p, const Art& a, float x, float y, float r) {
    // The darker disc lies 8 units lower and is mostly covered by the next one, leaving a shaded
    // rim along the underside.
    p.Disc(a.P(x, y - 8), a.L(r), {0.85f, 0.4f, 0.05f, 1});
    p.Disc(a.P(x, y), a.L(r), {1, 0.6f, 0.1f, 1});
    p.Disc(a.P(x - r * 0.3f, y + r * 0.3f), a.L(r * 0.3f), {1, 0.8f, 0.45f, 1});
    p.Ellipse(a.P(x + r * 0.3f, y + r * 1.02f), {a.L(r * 0.35f), a.L(r * 0.15f)}, 25, {0.2f, 0.65f, 0.25f, 1});
}

void DrawJuice(AdPainter& p, float t) {
    const int w = p.width(), h = p.height();
    const Art a(w, h);
    p.VerticalGradient({0, 0, float(w), float(h)}, {1, 0.85f, 0.42f, 1}, {1, 0.45f, 0.22f, 1});
    const Vec2 c = a.P(540, 1080);
    // Sixteen rays 22.5 degrees apart fill the circle, and the whole fan turns 8 degrees per
    // second.
    for (int i = 0; i < 16; ++i)
        p.Ray(c, a.L(1500), a.L(300), float(i) * 22.5f + t * 8, {1, 1, 1, 0.14f});
    p.Disc(c, a.L(360), {1, 1, 1, 0.22f});
    p.Disc(c, a.L(280), {1, 1, 1, 0.22f});

    // The bottle, gently rocking up and down.
    const float bob = std::sin(t * 2) * 12;
    // The neck starts at 1220, below the body's top at 1240, and the cap at 1310, below the neck's
    // top at 1330, so no gaps show. The label comes after the shine and covers part of it.
    p.RoundRect(a.R(425, 700 + bob, 230, 540), a.L(80), {0.95f, 0.5f, 0.08f, 1});
    p.RoundRect(a.R(490, 1220 + bob, 100, 110), a.L(20), {0.95f, 0.5f, 0.08f, 1});
    p.RoundRect(a.R(472, 1310 + bob, 136, 76), a.L(22), {0.2f, 0.68f, 0.3f, 1});
    p.RoundRect(a.R(450, 740 + bob, 34, 440), a.L(17), {1, 1, 1, 0.35f});
    p.RoundRect(a.R(440, 850 + bob, 200, 220), a.L(30), kAdWhite);
    p.Text("SUNNY", a.R(440, 965 + bob, 200, 80), a.L(46), {0.95f, 0.45f, 0.05f, 1}, true);
    p.Text("100%", a.R(440, 880 + bob, 200, 80), a.L(42), {0.2f, 0.6f, 0.25f, 1}, true);

    // The different phases, 1 to 3, keep the oranges from bobbing in step with one another or the
    // bottle.
    Orange(p, a, 270, 760 + std::sin(t * 2 + 1) * 10, 125);
    Orange(p, a, 815, 800 + std::sin(t * 2 + 2) * 10, 145);
    Orange(p, a, 680, 600 + std::sin(t * 2 + 3) * 8, 95);

    Headline(p, a, "Sunny Juice", "Fresh squeezed sunshine!");
    CallToAction(p, "Get it now", {0.18f, 0.66f, 0.3f, 1}, t);
    p.Text("Sunny Farms", a.Band(120, 70, w), a.L(36), {1, 1, 1, 0.8f});
}

// ---- interstitial 1: a teddy bear

void DrawTeddy(AdPainter& p, float t) {
    const int w = p.width(), h = p.height();
    const Art a(w, h);
    p.VerticalGradient({0, 0, float(w), float(h)}, {0.55f, 0.76f, 0.99f, 1}, {0.9f, 0.76f, 0.99f, 1});
    const Color confetti[] = {{1, 0.45f, 0.6f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.85f, 0.6f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 48; ++i) {
        const float x = Hash01(i, 1) * 1080;
        // Each piece falls at its own speed, 80 to 200 units per second, and returns to the top
        // after passing 0. One starting at 100 with speed 100 is at -100 after two seconds, which
        // wraps to 1820.
        const float y = Wrap(Hash01(i, 2) * 1920 - t * (80 + 120 * Hash01(i, 3)), 1920);
        // Starts at up to 180 degrees and turns at up to 45 degrees per second either way.
        const float ang = t * 90 * (Hash01(i, 4) - 0.5f) + Hash01(i, 5) * 180;
        const float rad = ang * engine::mathf::kDeg2Rad;
        // d is half the strip, so each piece is 36 units long.
        const Vec2 c = a.P(x, y), d{std::cos(rad) * a.L(18), std::sin(rad) * a.L(18)};
        p.Bar({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, a.L(12), confetti[i % 4]);
    }

    // The absolute value turns the sine into hops of up to 40 units, one about every 1.05 seconds.
    // All of the bear adds this height.
    const float by = 40 * std::fabs(std::sin(t * 3));
    const Color fur{0.66f, 0.45f, 0.28f, 1}, light{0.87f, 0.71f, 0.53f, 1}, dark{0.25f, 0.15f, 0.1f, 1};
    // The shadow stays on the floor and only narrows, from 260 to 220 units, as the bear rises.
    p.Ellipse(a.P(540, 600), {a.L(260 - by), a.L(40)}, 0, {0, 0, 0, 0.12f});  // shadow on the floor
    // The arms come before the body so that it covers their inner ends; in the same way the ears
    // below come before the head. The feet come after the body and lie over it.
    p.Ellipse(a.P(320, 930 + by), {a.L(70), a.L(135)}, 35, fur);
    p.Ellipse(a.P(760, 930 + by), {a.L(70), a.L(135)}, -35, fur);
    p.Ellipse(a.P(540, 860 + by), {a.L(230), a.L(260)}, 0, fur);
    p.Ellipse(a.P(540, 830 + by), {a.L(140), a.L(170)}, 0, light);
    for (float fx : {400.f, 680.f}) {
        p.Disc(a.P(fx, 650 + by), a.L(92), fur);
        p.Disc(a.P(fx, 645 + by), a.L(52), light);
    }
    for (float ex : {380.f, 700.f}) {
        p.Disc(a.P(ex, 1365 + by), a.L(82), fur);
        p.Disc(a.P(ex, 1365 + by), a.L(46), light);
    }
    p.Disc(a.P(540, 1210 + by), a.L(205), fur);
    p.Ellipse(a.P(540, 1150 + by), {a.L(100), a.L(74)}, 0, light);
    p.Ellipse(a.P(540, 1182 + by), {a.L(36), a.L(26)}, 0, dark);
    for (float ex : {468.f, 612.f}) {
        p.Disc(a.P(ex, 1262 + by), a.L(23), dark);
        p.Disc(a.P(ex + 7, 1270 + by), a.L(7), kAdWhite);
    }
    const Color bow{0.93f, 0.3f, 0.45f, 1};
    p.Ellipse(a.P(478, 1032 + by), {a.L(66), a.L(40)}, 15, bow);
    p.Ellipse(a.P(602, 1032 + by), {a.L(66), a.L(40)}, -15, bow);
    p.Disc(a.P(540, 1032 + by), a.L(28), {0.8f, 0.2f, 0.35f, 1});

    Headline(p, a, "Cuddle Bear", "The softest friend ever!");
    CallToAction(p, "Shop now", {0.93f, 0.33f, 0.55f, 1}, t);
    p.Text("Toy Box Friends", a.Band(120, 70, w), a.L(36), {1, 1, 1, 0.85f});
}

// ---- rewarded: a game trailer, by day (bubbles) or by night (falling stars)

void Cloud(AdPainter& p, const Art& a, float x, float y, float k) {
    // k scales both the sizes and the offsets of the puffs, so a cloud keeps its shape at any
    // size.
    const Color c{1, 1, 1, 0.92f};
    p.Ellipse(a.P(x, y), {a.L(150 * k), a.L(60 * k)}, 0, c);
    p.Disc(a.P(x - 50 * k, y + 30 * k), a.L(70 * k), c);
    p.Disc(a.P(x + 40 * k, y + 45 * k), a.L(85 * k), c);
}

void Hero(AdPainter& p, const Art& a, float t, Color body) {
    // The sideways swing covers x from 280 to 800. The hop below has twice its rate and an
    // absolute value, which gives four hops for each full swing.
    const float x = 540 + std::sin(t * 1.3f) * 260;
    const float y = 580 + std::fabs(std::sin(t * 2.6f)) * 300;
    // The shadow follows x but keeps its height, which makes the hop readable.
    p.Ellipse(a.P(x, 415), {a.L(110), a.L(24)}, 0, {0, 0, 0, 0.15f});
    p.Star(a.P(x, y), a.L(150), std::sin(t * 2.6f) * 12, body);
    // The face moves with the star but does not take its tilt of up to 12 degrees.
    for (float ex : {-38.f, 38.f}) {
        p.Disc(a.P(x + ex, y + 15), a.L(17), {0.15f, 0.1f, 0.2f, 1});
        p.Disc(a.P(x + ex + 5, y + 21), a.L(6), kAdWhite);
    }
    p.Ellipse(a.P(x, y - 35), {a.L(26), a.L(14)}, 0, {0.9f, 0.3f, 0.35f, 1});
}

void DrawBubbleDay(AdPainter& p, float t) {
    const int w = p.width(), h = p.height();
    const Art a(w, h);
    p.VerticalGradient({0, 0, float(w), float(h)}, {0.3f, 0.56f, 0.97f, 1}, {0.68f, 0.9f, 1, 1});
    const Vec2 sun = a.P(870, 1330);
    for (int i = 0; i < 12; ++i) p.Ray(sun, a.L(210), a.L(60), float(i) * 30 + t * 20, {1, 0.93f, 0.45f, 0.75f});
    p.Disc(sun, a.L(95), {1, 0.88f, 0.3f, 1});
    // Clouds drift right at 40, 65 and 90 units per second, the higher ones larger and faster. x
    // runs from -200 to 1300; the largest cloud reaches 180 units to each side, so it is outside
    // the authored width when it jumps back.
    for (int i = 0; i < 3; ++i)
        Cloud(p, a, Wrap(Hash01(i, 7) * 1500 + t * (40 + 25 * float(i)), 1500) - 200, 1250 + 170 * float(i),
              0.8f + 0.2f * float(i));
    // The two large discs lie mostly below the screen; only their tops, at 390 and 380, show as
    // hills.
    p.Disc(a.P(180, -330), a.L(720), {0.36f, 0.72f, 0.36f, 1});
    p.Disc(a.P(960, -380), a.L(760), {0.3f, 0.64f, 0.32f, 1});
    const Color tints[] = {{1, 0.5f, 0.7f, 0.8f}, {0.5f, 0.85f, 1, 0.8f}, {1, 0.85f, 0.35f, 0.8f},
                           {0.6f, 0.95f, 0.6f, 0.8f}};
    for (int i = 0; i < 16; ++i) {
        const float r = 40 + 50 * Hash01(i, 11);
        const float x = 60 + Hash01(i, 12) * 960 + std::sin(t * 1.5f + float(i)) * 30;
        // Bubbles rise from -100 towards 2000. The largest has radius 90, so its top is at -10
        // when it starts, just below the authored area.
        const float y = Wrap(Hash01(i, 13) * 2100 + t * (90 + 110 * Hash01(i, 14)), 2100) - 100;
        p.Disc(a.P(x, y), a.L(r), tints[i % 4]);
        p.Disc(a.P(x - r * 0.35f, y + r * 0.35f), a.L(r * 0.25f), {1, 1, 1, 0.85f});
    }
    Hero(p, a, t, {1, 0.82f, 0.2f, 1});
    Headline(p, a, "Bubble Pop!", "Play free today");
}

void DrawStarNight(AdPainter& p, float t) {
    const int w = p.width(), h = p.height();
    const Art a(w, h);
    const Color skyTop{0.08f, 0.08f, 0.3f, 1}, skyBottom{0.45f, 0.22f, 0.6f, 1};
    p.VerticalGradient({0, 0, float(w), float(h)}, skyTop, skyBottom);
    for (int i = 0; i < 60; ++i) {
        // tw goes from 0 to 1, which makes the alpha 0.3 to 1, so a star dims without going out.
        // The index shifts the phase so they do not blink together.
        const float tw = 0.5f + 0.5f * std::sin(t * (2 + 3 * Hash01(i, 21)) + float(i));
        p.Disc(a.P(Hash01(i, 22) * 1080, 500 + Hash01(i, 23) * 1420), a.L(3 + 5 * Hash01(i, 24)),
               {1, 1, 0.9f, 0.3f + 0.7f * tw});
    }
    // A crescent: the moon, then a disc of the sky's own colour at that height over most of it.
    const Vec2 moon = a.P(850, 1330), shade = a.P(900, 1365);
    p.Disc(moon, a.L(105), {1, 0.97f, 0.8f, 1});
    // shade.y / h is the same bottom-to-top fraction that VerticalGradient blends by, so the disc
    // blends into the sky only while both use the same two colours in the same order.
    p.Disc(shade, a.L(92), Color::Lerp(skyBottom, skyTop, shade.y / float(h)));
    p.Disc(a.P(540, -900), a.L(1300), {0.2f, 0.12f, 0.35f, 1});
    const Color tints[] = {{1, 0.85f, 0.3f, 1}, {1, 0.6f, 0.8f, 1}, {0.6f, 0.9f, 1, 1}};
    for (int i = 0; i < 12; ++i) {
        const float x = 60 + Hash01(i, 31) * 960;
        // Subtracting the time makes the stars fall, at 160 to 300 units per second, through the
        // same range of heights as the bubbles by day.
        const float y = Wrap(Hash01(i, 32) * 2100 - t * (160 + 140 * Hash01(i, 33)), 2100) - 100;
        // The streak runs up and to the left from the star's centre and is drawn first, so the
        // star covers its lower end.
        p.Bar(a.P(x, y), a.P(x - 40, y + 160), a.L(6), {1, 1, 1, 0.35f});
        p.Star(a.P(x, y), a.L(30 + 25 * Hash01(i, 34)), t * 120 * (Hash01(i, 35) - 0.5f), tints[i % 3]);
    }
    Hero(p, a, t, {1, 0.6f, 0.25f, 1});
    Headline(p, a, "Star Catcher", "Catch them all tonight");
}

// ---- banners

void BannerIcon(AdPainter& p, Vec2 c, float r, int creative) {
    if (creative == 0) {  // an orange
        p.Disc(c, r, {1, 0.6f, 0.1f, 1});
        p.Disc({c.x - r * 0.3f, c.y + r * 0.3f}, r * 0.3f, {1, 0.8f, 0.45f, 1});
        p.Ellipse({c.x + r * 0.3f, c.y + r}, {r * 0.35f, r * 0.15f}, 25, {0.2f, 0.65f, 0.25f, 1});
    } else {  // a bear's face
        const Color fur{0.66f, 0.45f, 0.28f, 1};
        p.Disc({c.x - r * 0.7f, c.y + r * 0.7f}, r * 0.38f, fur);
        p.Disc({c.x + r * 0.7f, c.y + r * 0.7f}, r * 0.38f, fur);
        p.Disc(c, r, fur);
        p.Ellipse({c.x, c.y - r * 0.3f}, {r * 0.45f, r * 0.33f}, 0, {0.87f, 0.71f, 0.53f, 1});
        p.Disc({c.x - r * 0.35f, c.y + r * 0.25f}, r * 0.11f, {0.25f, 0.15f, 0.1f, 1});
        p.Disc({c.x + r * 0.35f, c.y + r * 0.25f}, r * 0.11f, {0.25f, 0.15f, 0.1f, 1});
    }
}

}  // namespace

// The remainder lets a caller pass a running count: 4 shows the juice and 5 the bear.
void DrawInterstitialArt(AdPainter& p, int creative, float t) {
    if (creative % kInterstitialCreatives == 0) DrawJuice(p, t);
    else DrawTeddy(p, t);
}

void DrawRewardedArt(AdPainter& p, int creative, float t) {
    if (creative % kRewardedCreatives == 0) DrawBubbleDay(p, t);
    else DrawStarNight(p, t);
}

void DrawBannerArt(AdPainter& p, Rect r, int creative, bool mrec, float t) {
    // Reduced before use so that the colours, the words and the icon agree on the creative.
    creative %= kBannerCreatives;
    const bool juice = creative == 0;
    const Color top = juice ? Color{1, 0.8f, 0.35f, 1} : Color{0.62f, 0.78f, 1, 1};
    const Color bottom = juice ? Color{1, 0.55f, 0.25f, 1} : Color{0.86f, 0.72f, 1, 1};
    const Color cta = juice ? Color{0.18f, 0.66f, 0.3f, 1} : Color{0.93f, 0.33f, 0.55f, 1};
    const char* title = juice ? "Sunny Juice" : "Cuddle Bear";
    const char* line = juice ? "Fresh squeezed sunshine!" : "The softest friend ever!";
    p.VerticalGradient(r, top, bottom, mrec ? 24 : 8);
    // The strip scales by its height and the rectangle by its width: a strip 100 pixels high and a
    // rectangle 600 wide both give u = 2. All offsets below are in this unit.
    const float u = mrec ? r.w / 300 : r.h / 50;  // pixels per dp of the creative
    // In a strip 320 units wide the text boxes end at 238 and the button starts at 242. The button
    // is placed from the right edge, so a wider strip only adds space between them.
    if (!mrec) {
        BannerIcon(p, {r.x + 25 * u, r.y + 23 * u}, 15 * u, creative);
        p.Text(title, {r.x + 48 * u, r.y + 25 * u, 190 * u, 20 * u}, 15 * u, kAdWhite, true, engine::TextAlign::Left);
        p.Text(line, {r.x + 48 * u, r.y + 7 * u, 190 * u, 16 * u}, 10 * u, {1, 1, 1, 0.95f}, false,
               engine::TextAlign::Left);
        const Rect b{r.x + r.w - 78 * u, r.y + 11 * u, 68 * u, 28 * u};
        p.RoundRect(b, 14 * u, cta);
        p.Text("Open", b, 12 * u, kAdWhite, true);
    } else {
        // The icon sways 4 units up and down. At its lowest its disc ends at 122, above the
        // title's box, which ends at 114.
        BannerIcon(p, {r.x + r.w / 2, r.y + 168 * u + std::sin(t * 2) * 4 * u}, 42 * u, creative);
        p.ShadowText(title, {r.x, r.y + 80 * u, r.w, 34 * u}, 26 * u, kAdWhite);
        p.Text(line, {r.x, r.y + 60 * u, r.w, 20 * u}, 13 * u, {1, 1, 1, 0.95f});
        const Rect b{r.x + r.w / 2 - 70 * u, r.y + 14 * u, 140 * u, 36 * u};
        p.RoundRect(b, 18 * u, cta);
        p.Text("Learn more", b, 14 * u, kAdWhite, true);
    }
    // The "Ad" mark every ad carries, top left.
    const Rect badge{r.x + 2 * u, r.y + r.h - 12 * u, 18 * u, 10 * u};
    // Drawn last so that nothing covers it, 2 units in from the left and top edges.
    p.RoundRect(badge, 3 * u, {0, 0, 0, 0.45f});
    p.Text("Ad", badge, 7 * u, kAdWhite, true);
}

}  // namespace services
