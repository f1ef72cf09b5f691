// FaceLayer: a make-up layer moves under the rig joint of the piece it covers, keeps its place, and draws
// just in front of that piece although the rig made the piece later.
#include <gtest/gtest.h>

#include "game/kit/character_rig.h"
#include "tests/game/makeup/makeup_fixture.h"

namespace makeuptest {
namespace {

// Runs game::FaceLayer against a CharacterRig the test builds itself. The fields girl and over are
// set before the frame that starts the layer; by the end of that frame it has found the piece by
// name, moved under the joint and taken on the piece's sorting order. The second test gives a name
// the rig does not have and expects no parent and a log line.
TEST(FaceLayer, FollowsTheHeadAndSortsJustOverItsPiece) {
    MakeUpWorld w;
    GameObject& girlGo = w.rt().CreateObject("girl");
    auto& rig = girlGo.AddComponent<game::CharacterRig>();
    rig.framing = 250;
    rig.withBody = false;
    rig.sortingOrder = 10;
    ASSERT_TRUE(rig.Build());
    GameObject& blush = w.rt().CreateObject("blush");
    blush.transform.localPosition = {0.5f, 1.5f, 0};
    blush.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(Solid(4, 4, {1, 0.5f, 0.6f, 1})));
    auto& layer = blush.AddComponent<game::FaceLayer>();
    layer.girl = &rig;
    layer.over = "cheeks";
    w.Frames(1);

    GameObject* head = rig.Joint("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(blush.transform.parent(), &head->transform);
    EXPECT_NEAR(blush.transform.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(blush.transform.position().y, 1.5f, 1e-4f) << "it keeps its place";
    // The sorting orders are equal, so depth decides: the smaller z is the one drawn in front.
    EXPECT_LT(blush.transform.position().z, rig.Piece("cheeks")->transform.position().z);
    EXPECT_EQ(blush.GetComponent<engine::SpriteRenderer>()->sortingOrder, rig.Renderer("cheeks")->sortingOrder);

    head->transform.localRotation = 4;  // she tilts her head: the blush goes with her cheeks
    const engine::Vec3 cheeks = rig.Piece("cheeks")->transform.position();
    const engine::Vec3 mine = blush.transform.position();
    // Positions are read with the head tilted and again upright, with no frame between, so only
    // the joint's rotation can cause the difference.
    head->transform.localRotation = 0;
    const engine::Vec3 cheeks0 = rig.Piece("cheeks")->transform.position();
    const engine::Vec3 mine0 = blush.transform.position();
    EXPECT_NEAR(mine.x - mine0.x - (cheeks.x - cheeks0.x), 0, 0.3f);
    // Without this the check above would also pass if neither object had moved.
    EXPECT_GT(std::fabs(mine.x - mine0.x) + std::fabs(mine.y - mine0.y), 1e-3f);
}

TEST(FaceLayer, AnUnknownPieceIsAWarningAndLeavesTheLayerWhereItIs) {
    MakeUpWorld w;
    GameObject& girlGo = w.rt().CreateObject("girl");
    auto& rig = girlGo.AddComponent<game::CharacterRig>();
    ASSERT_TRUE(rig.Build());
    GameObject& go = w.rt().CreateObject("layer");
    auto& layer = go.AddComponent<game::FaceLayer>();
    layer.girl = &rig;
    layer.over = "nose";
    // The log may already hold earlier lines, so only those added from this count on are searched.
    const size_t lines = engine::Log::Count();
    w.Frames(1);
    EXPECT_EQ(go.transform.parent(), nullptr);
    bool warned = false;
    for (const auto& l : engine::Log::Lines(lines)) warned |= l.text.find("nose") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace makeuptest
