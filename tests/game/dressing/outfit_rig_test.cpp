// Dressing a figure from the record: holders on the joints that carry them, one item per catalogue
// entry with its pieces placed by their anchors at the framing and sorted at their rows, everything off
// until the record names it, and the rig's own hair shown exactly while no hair item of its own is worn.
#include "tests/game/dressing/dressing_world.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "game/dressing/outfit_rig.h"
#include "game/kit/character_rig.h"

namespace dresstest {
namespace {

using game::OutfitLayer;

class OutfitRigTest : public ::testing::Test {
protected:
    OutfitRigTest() {
        // The empty hub has no girl of its own, so the figure made here is the only object with
        // that name.
        w.Load(0);
        engine::Runtime& rt = w.rt();
        figure = &rt.CreateObject("girl");
        // The figure stands away from the origin, so a placement that forgot to add its position
        // would fail the checks.
        figure->transform.localPosition = {1, 2, 0};
        upper = &rt.CreateObject("Upper", &figure->transform);
        // Layout y grows downwards and world y upwards, so the joint's layout y is subtracted from
        // the figure's 1364. At half scale and 100 pixels to a unit, Upper sits 2.32 above the
        // figure and Head another 2.15 above Upper.
        upper->transform.localPosition = {0, (1364 - 900) * 0.5f / 100, 0};
        head = &rt.CreateObject("Head", &upper->transform);
        head->transform.localPosition = {0, (900 - 470) * 0.5f / 100, 0};
        ownFront = &rt.CreateObject("hair_front", &head->transform);
        ownBack = &rt.CreateObject("hair_back", &head->transform);
    }

    // A sprite that says where it sits on the girl's layout.
    static engine::SpriteRef Anchored(float x, float y) {
        // The 4 by 4 texture is just a carrier; the tests look at the anchor.
        auto s = engine::Sprite::Create(engine::Texture::Create(4, 4));
        s->hasAnchor = true;
        s->anchor = {x, y};
        return s;
    }

    // This builds a mount by hand, without a real rig, and dresses the figure from a catalogue of
    // four items. Tests that need a certain record must set it before frames run, because the
    // player takes up the record then.
    game::Player& Dress() {
        game::FigureMount m;
        m.figure = figure;
        m.scale = 0.5f;
        m.artFolder = "wardrobe@50";
        m.sortingLayer = "Default";
        m.baseOrder = 100;
        m.joint = [this](const std::string& j) -> engine::GameObject* {
            // A joint name other than these two gives null, which lets the tests see what happens
            // to a slot whose joint is unknown.
            return j == "Upper" ? upper : j == "Head" ? head : nullptr;
        };
        m.jointAt = [](const std::string& j) { return j == "Head" ? engine::Vec2{500, 470} : engine::Vec2{500, 900}; };
        m.art = [this](const std::string& name) {
            // Each requested name is kept, so a test can check the folder prefix as well as the
            // result. A name not listed below gets an empty sprite.
            asked.push_back(name);
            if (name == "wardrobe@50/tee") return Anchored(500, 680);
            if (name == "wardrobe@50/bob_front") return Anchored(500, 330);
            if (name == "wardrobe@50/bob_back") return Anchored(500, 330);
            if (name == "wardrobe@50/sneakers") return Anchored(500, 1320);
            return engine::SpriteRef{};
        };
        m.ownHair = {ownFront, ownBack};
        // 初始头发 has no pieces at all: wearing it means showing the figure's own hair. Hair Bob has
        // two pieces, one behind the head and one in front.
        const std::vector<game::WardrobeItem> catalogue = {
            {"初始头发", Part::头发, {}, "icon_own", 0, false},
            {"Hair Bob", Part::头发, {{"bob_back", OutfitLayer::HairBack}, {"bob_front", OutfitLayer::HairFront}}, "icon_bob", 60, false},
            {"初始上衣", Part::上衣, {{"tee", OutfitLayer::Top}}, "icon_tee", 0, false},
            {"初始鞋子", Part::鞋, {{"sneakers", OutfitLayer::Shoes}}, "icon_sneakers", 0, false},
        };
        return game::DressFigure(m, catalogue);
    }

    // A child of a slot's holder by its path below the holder.
    static engine::GameObject& At(game::Player& p, Part part, const std::string& path) {
        // The path is relative to the holder, with a slash between levels: "Hair Bob/bob_back" is
        // a piece and "Hair Bob" the whole item.
        engine::Transform* t = p.HolderOf(part)->transform.Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    DressWorld w;
    engine::GameObject *figure, *upper, *head, *ownFront, *ownBack;
    std::vector<std::string> asked;
};

TEST_F(OutfitRigTest, HoldersHangOnTheirJointsAndPiecesLandWhereTheyWereDrawn) {
    game::Player& p = Dress();
    // Hair hangs on the head and tops and suits on the upper body, so they move with those joints.
    // Bottoms and shoes hang on the figure itself.
    EXPECT_EQ(p.头发Transform->transform.parent(), &head->transform);
    EXPECT_EQ(p.上衣Transform->transform.parent(), &upper->transform);
    EXPECT_EQ(p.套装Transform->transform.parent(), &upper->transform);
    EXPECT_EQ(p.下装Transform->transform.parent(), &figure->transform);
    EXPECT_EQ(p.鞋Transform->transform.parent(), &figure->transform);
    EXPECT_EQ(p.头发Transform->name, "头发Transform");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "wardrobe@50/tee"), asked.end()) << "the framing's folder";
    // Each piece's world point is the figure's origin plus its anchor's offset from (500, 1364) at 50 %.
    struct Case {
        Part part;
        std::string path;
        engine::Vec2 layout;
        int order;
    };
    // The order is the mount's base of 100 plus the layer's row, so 109 means row 9 and 121 means
    // row 21. The tee's anchor at y = 680 is 684 pixels above the figure's 1364, which at 0.005
    // units a pixel puts it 3.42 above the figure's y of 2, at 5.42.
    const Case cases[] = {{Part::上衣, "初始上衣/tee", {500, 680}, 109},
                          {Part::头发, "Hair Bob/bob_front", {500, 330}, 121},
                          {Part::头发, "Hair Bob/bob_back", {500, 330}, 100},
                          {Part::鞋, "初始鞋子/sneakers", {500, 1320}, 108}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Transform* t = &At(p, c.part, c.path).transform;
        const engine::Vec3 at = t->position();
        EXPECT_NEAR(at.x, 1 + (c.layout.x - 500) * 0.005f, 1e-4f);
        EXPECT_NEAR(at.y, 2 - (c.layout.y - 1364) * 0.005f, 1e-4f);
        EXPECT_LT(at.z, 0) << "in front of the rig's own piece of the same row";
        EXPECT_EQ(t->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, c.order);
    }
    // A suit sorts in front of a bottom and behind a top, all on the torso's row.
    EXPECT_LT(game::PlaceOf(OutfitLayer::Top).z, game::PlaceOf(OutfitLayer::Suit).z);
    EXPECT_LT(game::PlaceOf(OutfitLayer::Suit).z, game::PlaceOf(OutfitLayer::Bottom).z);
}

TEST_F(OutfitRigTest, ItemsStartOffAndTheRecordDecidesWhatShows) {
    w.record().头发 = "Hair Bob";
    // An empty name in the record means that nothing is worn in the slot, so even the initial
    // shoes must stay off.
    w.record().鞋 = "";
    game::Player& p = Dress();
    EXPECT_FALSE(At(p, Part::头发, "Hair Bob").activeSelf());
    EXPECT_FALSE(At(p, Part::上衣, "初始上衣").activeSelf());
    EXPECT_FALSE(At(p, Part::鞋, "初始鞋子").activeSelf());
    // The items are still off straight after dressing; the record takes effect in these frames.
    // The top was not set by this test, so it shows that a fresh record already names the initial
    // one.
    w.Frames(2);
    EXPECT_TRUE(At(p, Part::头发, "Hair Bob").activeInHierarchy());
    EXPECT_TRUE(At(p, Part::上衣, "初始上衣").activeInHierarchy());
    EXPECT_FALSE(At(p, Part::鞋, "初始鞋子").activeInHierarchy());
    EXPECT_EQ(p.头发, "Hair Bob");
}

TEST_F(OutfitRigTest, HerOwnHairShowsExactlyWhileNoHairItemOfItsOwnIsWorn) {
    game::Player& p = Dress();
    struct Step {
        const char* hair;  // "" takes the hair off
        bool own;
    };
    // The steps run on one figure, so each starts from what the last one left. "gone hair" is not
    // in the catalogue: it follows Hair Bob, so the own hair has to come back rather than leave
    // her bald.
    for (const Step s : {Step{"初始头发", true}, Step{"Hair Bob", false}, Step{"", true}, Step{"Hair Bob", false},
                         Step{"gone hair", true}}) {
        SCOPED_TRACE(s.hair);
        if (*s.hair) p.Dress(s.hair, Part::头发);
        else p.unDress(Part::头发);
        // The own hair is read after a frame, once the change of clothes has had time to reach it.
        w.Frames(1);
        EXPECT_EQ(ownFront->activeSelf(), s.own);
        EXPECT_EQ(ownBack->activeSelf(), s.own);
    }
}

TEST_F(OutfitRigTest, MissingArtAndJointsStillMakeEveryItemOnTheFigure) {
    game::FigureMount m;
    m.figure = figure;
    m.artFolder = "wardrobe@50";
    const std::vector<game::WardrobeItem> catalogue = {{"Top X", Part::上衣, {{"nothing", OutfitLayer::Top}}, "", 10, false}};
    game::Player& p = game::DressFigure(m, catalogue);  // no art function, no joints: everything on the figure
    // At() expects the path to exist, so this line is a check in itself: the piece must be made
    // even though it has no sprite.
    At(p, Part::上衣, "Top X/nothing");
    EXPECT_EQ(p.上衣Transform->transform.parent(), &figure->transform);
}

}  // namespace
}  // namespace dresstest

namespace dresstest {
namespace {

TEST(OutfitOnTheRig, TheGirlsRigGivesItsJointsOrdersAndHairAndHerClothesSortJustInFrontOfTheirPieces) {
    DressWorld w;
    w.Load(0);
    w.rt().Get<engine::ArtCache>().Configure(
        {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
    w.rt().BeginBuild();  // as a scene builds her: her fields first
    engine::GameObject& go = w.rt().CreateObject("girl");
    auto& rig = go.AddComponent<game::CharacterRig>();
    rig.framing = 100;
    rig.sortingOrder = 40;
    // The mount is taken while the build is still open. The sleeve test below relies on this, as
    // it dresses the figure before EndBuild().
    game::FigureMount m = game::MountOn(rig);
    w.rt().EndBuild();
    ASSERT_TRUE(rig.built());
    const engine::Vec2 head = m.jointAt("Head"), upper = m.jointAt("Upper");
    // The joints are given in layout pixels and not scaled by the framing: the head is at (500,
    // 470) and the upper body at y = 900, the same numbers the hand-made mount uses at half scale.
    EXPECT_NEAR(head.x, 500, 0.01f);
    EXPECT_NEAR(head.y, 470, 0.01f);
    EXPECT_NEAR(upper.y, 900, 0.01f);
    EXPECT_EQ(m.joint("Head"), rig.Joint("Head"));
    ASSERT_EQ(m.ownHair.size(), 2u);
    struct Case {
        game::OutfitLayer layer;
        const char* piece;
    };
    // The sample runs from the hindmost layer to the front hair. For each one, the rig piece it
    // sorts above must exist, and its order must equal the rig's 40 plus the layer's row, so hair
    // at row 21 gives 61.
    for (const Case c : {Case{OutfitLayer::HairBack, "hair_back"}, Case{OutfitLayer::Shoes, "foot_r"},
                         Case{OutfitLayer::Top, "torso"}, Case{OutfitLayer::Necklace, "neck"},
                         Case{OutfitLayer::HairFront, "hair_front"}}) {
        SCOPED_TRACE(c.piece);
        const game::LayerPlace place = game::PlaceOf(c.layer);
        EXPECT_STREQ(place.above, c.piece);
        EXPECT_EQ(m.orderOf(c.piece), rig.Renderer(c.piece)->sortingOrder);
        EXPECT_EQ(m.orderOf(c.piece), rig.sortingOrder + place.row) << "the fallback rows follow the rig";
    }
}

}  // namespace
}  // namespace dresstest

namespace dresstest {
namespace {

TEST(OutfitOnTheRig, SleevesAndBraceletsTurnWithHerArms) {
    DressWorld w;
    w.Load(0);
    w.rt().Get<engine::ArtCache>().Configure(
        {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
    w.rt().BeginBuild();
    engine::GameObject& go = w.rt().CreateObject("girl");
    auto& rig = go.AddComponent<game::CharacterRig>();
    // The framing and the art folder have to agree: 50 goes with "wardrobe@50".
    rig.framing = 50;
    game::FigureMount m = game::MountOn(rig);
    m.artFolder = "wardrobe@50";
    m.art = [](const std::string& name) { return engine::Runtime::Current().Get<engine::ArtCache>().Sprite(name); };
    const std::vector<game::WardrobeItem> catalogue = {
        {"初始上衣", Part::上衣, {{"top_tee_sleeve_l", OutfitLayer::SleeveL}, {"top_tee", OutfitLayer::Top}}, "", 0, false},
        {"初始手链", Part::手链, {{"bracelet_beads_r", OutfitLayer::BraceletR}}, "", 0, false}};
    game::Player& p = game::DressFigure(m, catalogue);
    w.rt().EndBuild();
    w.Frames(2);
    struct Case {
        Part part;
        const char* path;
        const char* arm;
    };
    for (const Case c : {Case{Part::上衣, "初始上衣/top_tee_sleeve_l", "ArmL"}, Case{Part::手链, "初始手链/bracelet_beads_r", "ArmR"}}) {
        SCOPED_TRACE(c.path);
        engine::Transform& piece = *p.HolderOf(c.part)->transform.Find(c.path);
        engine::Transform& arm = rig.Joint(c.arm)->transform;
        // The holder of a top hangs on the upper body, so its sleeve is no child of the arm and
        // needs this component to move with it.
        ASSERT_NE(piece.gameObject().GetComponent<game::JointFollower>(), nullptr);
        // The piece's place is stored in the arm's own coordinates while the arm is at rest. After
        // the turn the same local point, mapped back to the world, is where the piece should be; a
        // piece that stayed behind would miss it.
        const engine::Vec3 onArm = arm.InverseTransformPoint(piece.position());
        arm.localRotation = 35;  // a wave
        // The follower needs a frame to catch up with the new angle.
        w.Frames(1);
        const engine::Vec3 expected = arm.TransformPoint(onArm);
        EXPECT_NEAR(piece.position().x, expected.x, 1e-4f);
        EXPECT_NEAR(piece.position().y, expected.y, 1e-4f);
        EXPECT_NEAR(piece.rotation(), arm.rotation(), 1e-3f);
        // The arm goes back to rest so that the next case starts from the same pose.
        arm.localRotation = 0;
        w.Frames(1);
    }
    // The body of the top stays on the torso.
    EXPECT_EQ(p.HolderOf(Part::上衣)->transform.Find("初始上衣/top_tee")->gameObject().GetComponent<game::JointFollower>(), nullptr);
}

}  // namespace
}  // namespace dresstest

namespace dresstest {
namespace {

TEST(OutfitOnTheRig, OnAPackedRigClothesSortBetweenTheRigsPiecesAsOnAnUnpackedOne) {
    DressWorld w;
    w.Load(0);
    w.rt().Get<engine::ArtCache>().Configure(
        {std::string(GT_SOURCE_DIR) + "/content/art", std::string(GT_BINARY_DIR) + "/test-art-cache"});
    w.rt().BeginBuild();
    engine::GameObject& go = w.rt().CreateObject("girl");
    auto& rig = go.AddComponent<game::CharacterRig>();
    rig.framing = 34;
    // A packed rig draws all its pieces at one sorting order, here 3, so depth can only come from
    // z. The clothes must therefore take the same order and find a z between the right pieces.
    rig.packed = true;
    rig.sortingOrder = 3;
    game::FigureMount m = game::MountOn(rig);
    const std::vector<game::WardrobeItem> catalogue = {
        {"Hair Bob", Part::头发, {{"bob_back", OutfitLayer::HairBack}, {"bob_front", OutfitLayer::HairFront}}, "", 0, false},
        {"初始上衣", Part::上衣, {{"tee_sleeve_l", OutfitLayer::SleeveL}, {"tee", OutfitLayer::Top}}, "", 0, false},
        {"初始下装", Part::下装, {{"skirt", OutfitLayer::Bottom}}, "", 0, false}};
    game::Player& p = game::DressFigure(m, catalogue);
    w.rt().EndBuild();
    auto z = [](engine::GameObject* o) { return o->transform.position().z; };
    // The path must exist, because the result of the search is used directly.
    auto piece = [&](Part part, const char* path) { return &p.HolderOf(part)->transform.Find(path)->gameObject(); };
    auto rigPiece = [&](const char* name) { return rig.Piece(name); };
    // Smaller z is drawn in front; every one of them is at the rig's one order.
    struct Between {
        engine::GameObject* item;
        const char* behind;  // the rig piece just behind it
        const char* front;   // the rig piece just in front of it ("" for none)
    };
    // The skirt, the sleeve and the top all lie between the torso and the neck, so these cases
    // cannot tell them apart; the two checks after the loop do that. The front hair has nothing in
    // front of it and is checked from one side only.
    const Between cases[] = {{piece(Part::头发, "Hair Bob/bob_back"), "hair_back", "arm_l"},
                             {piece(Part::下装, "初始下装/skirt"), "torso", "neck"},
                             {piece(Part::上衣, "初始上衣/tee_sleeve_l"), "torso", "neck"},
                             {piece(Part::上衣, "初始上衣/tee"), "torso", "neck"},
                             {piece(Part::头发, "Hair Bob/bob_front"), "hair_front", ""}};
    for (const Between& c : cases) {
        SCOPED_TRACE(c.item->name);
        EXPECT_EQ(c.item->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
        EXPECT_LT(z(c.item), z(rigPiece(c.behind)));
        if (*c.front) {
            EXPECT_GT(z(c.item), z(rigPiece(c.front)));
        }
    }
    EXPECT_LT(z(piece(Part::上衣, "初始上衣/tee")), z(piece(Part::上衣, "初始上衣/tee_sleeve_l"))) << "the top over its sleeve";
    // Together with the check above this puts the top in front of the sleeve and the sleeve in
    // front of the skirt, so the top also covers the skirt.
    EXPECT_LT(z(piece(Part::上衣, "初始上衣/tee_sleeve_l")), z(piece(Part::下装, "初始下装/skirt")));
}

}  // namespace
}  // namespace dresstest
