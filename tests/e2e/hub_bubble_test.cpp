// The ambient bubble's timing and the hub's fit on the screens players have.
#include "tests/e2e/hub_util.h"

using namespace hub_e2e;

// One round is 7 seconds hidden and 4 shown, so the bubble appears at about 7, 18 and 29 seconds.
// The waits of 12 and 5 seconds are a little longer than the 11 and 4 they have to cover.
TEST(HubBubble, ShowsForFourSecondsAfterEverySevenInTurn) {
    GameDriver game;
    PastLoading(game);
    std::vector<std::string> pictures;
    // Negative until the first appearance, which is measured from zero; the later ones are
    // measured from the one before.
    double lastShown = -1;
    for (int cycle = 0; cycle < 3; ++cycle) {
        const Json up = game.Ok({{"cmd", "wait_until"}, {"name", "bubble"}, {"check", {{"active", true}}}, {"timeout", 12}});
        const double shownAt = up["time"];
        if (lastShown >= 0) EXPECT_NEAR(shownAt - lastShown, 11.0, 0.05);
        else EXPECT_NEAR(shownAt, 7.0, 0.05);
        lastShown = shownAt;
        // Exactly one of the five pictures may be active each time. Its name is kept, and the
        // three rounds must give the first three in this order.
        int on = 0;
        for (const char* p : {"Picture_duck", "Picture_lipstick", "Picture_polish", "Picture_dress", "Picture_bone"})
            if (Find(game, p)["activeInHierarchy"].get<bool>()) {
                ++on;
                pictures.push_back(p);
            }
        EXPECT_EQ(on, 1);
        const Json down = game.Ok({{"cmd", "wait_until"}, {"name", "bubble"}, {"check", {{"active", false}}}, {"timeout", 5}});
        EXPECT_NEAR(down["time"].get<double>() - shownAt, 4.0, 0.05);
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"Picture_duck", "Picture_lipstick", "Picture_polish"}));
}

TEST(HubFit, TownAndTopBarFitEveryPortraitScreen) {
    const std::pair<int, int> screens[] = {{1080, 1920}, {720, 1280}, {1080, 2340}, {1440, 3200}, {1536, 2048}};
    for (auto [w, h] : screens) {
        // Written as `w = w` because a structured binding cannot be captured by its plain name in
        // C++17.
        GameDriver game([w = w, h = h](app::SessionConfig& c) {
            c.screenWidth = w;
            c.screenHeight = h;
        });
        PastLoading(game);
        const Json bar = Find(game, "CoinPanel");
        // A rect is left, bottom, right, top with y growing upwards, so a building's index 3 must
        // stay below the bar's index 1. The other edges may pass the screen's by one pixel, for
        // rounding.
        const float barBottom = bar["rect"][1];
        for (const char* b : {"BathBuilding", "MakeUpBuilding", "ManicureBuilding", "DressingBuilding", "PetBuilding", "Book"}) {
            const Json r = Find(game, b)["rect"];
            EXPECT_GE(r[0].get<float>(), -1) << b << " " << w << "x" << h;
            EXPECT_LE(r[2].get<float>(), w + 1) << b << " " << w << "x" << h;
            EXPECT_GE(r[1].get<float>(), -1) << b << " " << w << "x" << h;
            EXPECT_LT(r[3].get<float>(), barBottom) << b << " under the top bar on " << w << "x" << h;
        }
        // The background covers the screen with one uniform scale (no stretching).
        const Json bg = Find(game, "Background");
        EXPECT_FLOAT_EQ(bg["scale"][0].get<float>(), bg["scale"][1].get<float>());
        const Json shot = game.Ok({{"cmd", "screenshot"}, {"path", "hub.png"}});
        EXPECT_EQ(shot["width"], w);
        EXPECT_EQ(shot["height"], h);
    }
}
