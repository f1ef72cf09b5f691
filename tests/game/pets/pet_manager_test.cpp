// PetManager: the yard's opening, the home button kept on one handler, and the pets' depth order.
#include "tests/game/pets/yard_fixture.h"

namespace {

using kittest::KitWorld;
using petstest::Yard;

TEST(PetManager, OpensTheYardWithItsEventsMusicAndBark) {
    KitWorld w;
    Yard y(w);
    w.Frames(1);
    EXPECT_EQ(game::PetManager::instance(), y.manager);
    const auto& events = w.events().events();
    // Exactly two events are expected and the list is indexed below, so a wrong count stops the
    // test. The sounds need only a minimum of two, as later ones do not matter here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Level Start");
    EXPECT_EQ(events[0].values.at("Level Start"), "level : 1 Count:0");
    EXPECT_EQ(events[1].name, "SubUI Enter");
    EXPECT_EQ(events[1].values.at("SubUI Enter"), "level : 1 Count:0 Cname:pet");
    const auto& played = w.rt().Get<engine::Audio>().played();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0].db, "BG");
    EXPECT_EQ(played[0].name, "bgmpet");
    EXPECT_EQ(played[1].db, "Effects");
    EXPECT_EQ(played[1].name, "dog bark");
}

TEST(PetManager, HomeButtonKeepsExactlyOneHandlerEveryFrame) {
    KitWorld w;
    Yard y(w);
    w.Frames(1);
    engine::Button& home = *y.manager->homeButton;
    // Two listeners are added on top of whatever the manager has put there. One frame later a
    // single one is left, so a handler that other code adds to this button does not last.
    home.onClick.AddListener([] {});
    home.onClick.AddListener([] {});
    w.Frames(1);
    EXPECT_EQ(home.onClick.listenerCount(), 1);
}

TEST(PetManager, DepthOrderFollowsTheHeightOnScreen) {
    struct Case {
        const char* what;
        float y1, y2;
        bool pet1Owned;
        const char* layer1;
        const char* layer2;
    };
    // World y grows upward, so -2 is higher than -5. The higher pet gets "PetForward", which the
    // last test shows to be the layer drawn behind.
    const Case cases[] = {
        {"pet 1 higher", -2, -5, true, "PetForward", "PetBack"},
        {"pet 2 higher", -5, -2, true, "PetBack", "PetForward"},
        {"equal heights put pet 2 forward", -3, -3, true, "PetBack", "PetForward"},
        {"a hidden pet takes part with its last height", -1, -6, false, "PetForward", "PetBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld w;
        // Ownership has to be in the record before the yard is built, since a pet is hidden at its
        // start.
        w.record().pet1 = c.pet1Owned;
        Yard y(w);
        y.NoWalks();
        y.NoBubbles();
        w.Frames(1);
        // Placed after the first frame, so that the pets' start has already run and the next frame
        // sorts by these heights.
        y.pet(0).transform().SetPosition({-3, c.y1, 0});
        y.pet(1).transform().SetPosition({3, c.y2, 0});
        w.Frames(1);
        EXPECT_EQ(y.pets[0].body->sortingLayerName, c.layer1);
        EXPECT_EQ(y.pets[0].eye->sortingLayerName, c.layer1);
        // The manager is given only body and eye, so the leg shows that the layer spreads to
        // renderers it was never handed.
        EXPECT_EQ(y.pets[0].leg->sortingLayerName, c.layer1) << "the rest of the rig follows its body";
        EXPECT_EQ(y.pets[1].body->sortingLayerName, c.layer2);
        EXPECT_EQ(y.pets[1].eye->sortingLayerName, c.layer2);
        EXPECT_EQ(y.pets[1].leg->sortingLayerName, c.layer2);
    }
}

TEST(PetManager, TheNearerPetIsDrawnInFront) {
    // The pet standing lower on screen is nearer the player: its layer must draw over the other's.
    auto& layers = engine::SortingLayers::Instance();
    // Compares the registered orders and not the names, which read the other way round: "PetBack"
    // is the layer on top.
    EXPECT_GT(layers.OrderOf("PetBack"), layers.OrderOf("PetForward"));
}

}  // namespace
