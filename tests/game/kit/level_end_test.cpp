// The level end: the snapshot (size, file, latest wins), the record presentation, the end popup and the
// end bonuses that a level pays at most once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/kit/end_popup.h"
#include "game/kit/level_end.h"
#include "game/kit/snapshot.h"
#include "game/monetize/ad_manager.h"
#include "game/shell/fade_in_out.h"
#include "tests/game/kit/kit_fixture.h"

namespace {

using kittest::KitWorld;

// A solid square sprite of `color` (RGB bytes), `size` world units wide, at `pos`.
engine::GameObject& Square(KitWorld& w, engine::Vec3 pos, float size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(64 * 64 * 4));
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    auto tex = engine::Texture::Create(64, 64, px.data());
    engine::GameObject& go = w.rt().CreateObject("square");
    go.transform.localPosition = pos;
    // The last argument is pixels per unit: for a size of 4 it is 64 / 4 = 16, so the 64 pixels
    // span 4 units. The pivot in the middle centres the square on `pos`.
    go.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(tex, {0.5f, 0.5f}, 64.f / size));
    return go;
}

// Flush comes first because the file is written in the background; reading without it could find
// no file or half of one. EXPECT is used since ASSERT can't be used in a function that returns a
// value.
engine::Image StoredShot(KitWorld& w) {
    w.rt().Get<game::SnapshotWriter>().Flush();
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::ReadPngFile(w.paths().persistent + "/ScreenShot.png", img, &error, 3)) << error;
    return img;
}

TEST(Snapshot, IsFullHdOnAnyScreenAndItsFileHoldsThatPicture) {
    // A narrow, a very tall and a wide screen: the size of the picture must not follow the size of
    // the window.
    for (auto [sw, sh] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{2000, 1000}}) {
        SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
        KitWorld w(sw, sh);
        Square(w, {0, 0, 0}, 4, 230, 20, 40);
        engine::TextureRef pic = game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080});
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->width(), 1920);
        EXPECT_EQ(pic->height(), 1080);
        const engine::Image stored = StoredShot(w);
        EXPECT_EQ(stored.width, 1920);
        EXPECT_EQ(stored.height, 1080);
        std::vector<uint8_t> bytes;
        {
            FILE* f = fopen((w.paths().persistent + "/ScreenShot.png").c_str(), "rb");
            ASSERT_NE(f, nullptr);
            uint8_t head[64];
            // The header is read from the raw file because StoredShot asks for three channels and
            // would hide an alpha channel in the file. A PNG's signature and header chunk take 33
            // bytes, so 64 are enough.
            const size_t n = fread(head, 1, sizeof head, f);
            fclose(f);
            engine::PngInfo info;
            ASSERT_TRUE(engine::ReadPngInfo(head, n, info));
            EXPECT_EQ(info.channels, 3) << "24-bit RGB, no alpha";
        }
        // The square and the camera are both centred on the origin, so the middle of the picture
        // shows the square's colour unchanged.
        const uint8_t* centre = stored.At(960, 540);
        EXPECT_EQ(centre[0], 230);
        EXPECT_EQ(centre[1], 20);
        EXPECT_EQ(centre[2], 40);
        const uint8_t* corner = pic->image().At(5, 5);  // the camera's background, not the square
        EXPECT_NE(corner[0], 230);
    }
}

TEST(Snapshot, TwoLevelEndsInARowLeaveTheLatestPicture) {
    KitWorld w(540, 960);
    engine::GameObject& sq = Square(w, {0, 0, 0}, 4, 230, 20, 40);
    game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080});
    // The tint multiplies the texture's colour: (230, 20, 40) becomes (0, 20, 0). Red 0 in the
    // file therefore means the second picture, red 230 the first.
    sq.GetComponent<engine::SpriteRenderer>()->color = {0, 1, 0, 1};
    // No Flush between the two captures, so the second may arrive while the first is still being
    // written. The later picture must win all the same.
    game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080});
    const engine::Image stored = StoredShot(w);
    EXPECT_EQ(stored.At(960, 540)[0], 0);
    EXPECT_EQ(stored.At(960, 540)[1], 20);
    EXPECT_EQ(w.rt().Get<game::SnapshotWriter>().failed(), 0);
}

TEST(Snapshot, ASceneChangeWaitsForTheFileSoItIsCompleteInTheNextScene) {
    KitWorld w;
    game::CaptureScreen(*engine::Camera::main(), {0, 0, 1920, 1080});
    w.rt().LoadScene(1);
    // LoadScene takes effect in this frame, and the old scene is ended as part of it.
    w.Frames(1);
    // No Flush here: the scene's end waited for the write.
    engine::Image img;
    EXPECT_TRUE(engine::ReadPngFile(w.paths().persistent + "/ScreenShot.png", img, nullptr, 3));
    EXPECT_EQ(img.width, 1920);
}

// ---- record view, fade and end popup ----------------------------------------------------------------

struct LevelUi {
    // These pointers lead to objects owned by the runtime, and they are good while the first scene
    // is loaded.
    engine::GameObject* recordView;
    engine::UiImage* captureImage;
    engine::Button* nextButton;
    game::FadeInOut* fade;
};

// Builds by hand the parts a level end works with. The canvas orders matter: the record view (8)
// covers the scene's buttons (5), and the fade (1000) covers both.
LevelUi MakeLevelUi(KitWorld& w) {
    engine::Runtime& rt = w.rt();
    auto& ui = rt.Get<engine::UiManager>();
    LevelUi u{};
    engine::GameObject& sceneCanvas = engine::CreateCanvas(rt, "SceneCanvas", 5);
    engine::GameObject& next = engine::CreateUiObject(rt, "nextButton", &sceneCanvas.transform);
    auto* nr = engine::RectOf(next);
    nr->AnchorAt({1, 0});
    nr->SetAnchoredPosition({-60, 150});
    nr->SetSize({200, 200});
    next.AddComponent<engine::UiImage>();
    u.nextButton = &next.AddComponent<engine::Button>();
    next.transform.localRotation = 12;

    engine::GameObject& recordCanvas = engine::CreateCanvas(rt, "RecordCanvas", 8);
    engine::GameObject& record = engine::CreateUiObject(rt, "Record", &recordCanvas.transform);
    engine::RectOf(record)->Stretch();
    engine::GameObject& photo = engine::CreateUiObject(rt, "CaptureImage", &record.transform);
    u.captureImage = &photo.AddComponent<engine::UiImage>();
    // Registered as hidden, so finding it shown later proves that PresentRecord opened it.
    ui.RegisterView(record, "General", "Record", false);
    u.recordView = &record;

    engine::GameObject& fadeCanvas = engine::CreateCanvas(rt, "FadeCanvas", 1000);
    engine::GameObject& fadeRoot = engine::CreateUiObject(rt, "Fade", &fadeCanvas.transform);
    fadeRoot.AddComponent<engine::UiImage>().color = {0, 0, 0, 1};
    u.fade = &fadeRoot.AddComponent<game::FadeInOut>();
    // The scene to go to after the fade; the tests that leave the level expect to end up in scene
    // 1.
    u.fade->sceneIndex = 1;
    // LevelEnd is not handed a fade by its callers, so the one to use has to be registered before
    // a test leaves the level.
    game::FadeInOut::Register(*u.fade);
    ui.RegisterView(fadeRoot, "Custom", "Fade", false);

    // Contents are made by this function for the popup, which is why the tests look RvButton up by
    // name under the popup they get and keep no pointer to it.
    ui.RegisterPopup("End", [](engine::GameObject& root, engine::Popup&) {
        engine::GameObject& rv = engine::CreateUiObject(engine::Runtime::Current(), "RvButton", &root.transform);
        rv.AddComponent<engine::UiImage>();
        root.AddComponent<game::EndPopup>().RvButton = &rv.AddComponent<engine::Button>();
    });
    w.Frames(1);
    return u;
}

TEST(RecordPresentation, ShowsThePictureAndMovesTheNextButtonIntoTheView) {
    KitWorld w(720, 1280);
    LevelUi u = MakeLevelUi(w);
    const engine::Vec3 worldBefore = u.nextButton->transform().position();
    (void)worldBefore;
    engine::TextureRef pic = game::LevelEnd::PresentRecord(u.nextButton, u.captureImage, u.recordView);
    ASSERT_TRUE(pic);
    EXPECT_TRUE(w.rt().Get<engine::UiManager>().IsViewShown("General", "Record"));
    ASSERT_TRUE(u.captureImage->sprite);
    // The picture stays whole; the frame shows the window around the girl (the default framing).
    EXPECT_EQ(u.captureImage->sprite->texture->width(), 1920);
    EXPECT_EQ(u.captureImage->sprite->texture->height(), 1080);
    // The view shows a part of the full picture by the sprite's rectangle, so the texture itself
    // is not cut. Here the window is 999 by 562 pixels.
    EXPECT_EQ(u.captureImage->sprite->rect, game::LevelEnd::RecordWindow(*engine::Camera::main(), {0, 0.8f}, 10));
    EXPECT_TRUE(w.Played("photo-fanfare"));
    EXPECT_EQ(u.captureImage->sprite->pivot, (engine::Vec2{0, 0}));
    EXPECT_EQ(u.nextButton->transform().parent(), &u.recordView->transform);
    // The button started at (-60, 150) on the scene's canvas. Being moved under the view also
    // gives it a new offset, and (-125, 125) is what the view's layout counts on.
    const engine::Vec2 anchored = engine::RectOf(u.nextButton->gameObject())->anchoredPosition();
    EXPECT_NEAR(anchored.x, -125, 1e-3f);
    EXPECT_NEAR(anchored.y, 125, 1e-3f);
}

TEST(EndPopup, EachShowingCountsOnceAndPlaysTheCoins) {
    KitWorld w;
    MakeLevelUi(w);
    auto& ui = w.rt().Get<engine::UiManager>();
    ui.ShowPopup("End");
    w.Frames(2);
    EXPECT_EQ(w.record().count, 1);
    EXPECT_TRUE(w.Played("Earnings_Coins"));
    ui.HideVisiblePopup();
    // Gives the popup time to finish hiding, so the second ShowPopup is a new showing and raises
    // the count to 2.
    w.Run(0.5f);
    ui.ShowPopup("End");
    w.Frames(3);
    EXPECT_EQ(w.record().count, 2);
}

TEST(EndPopup, WithoutAVideoTheButtonOnlyTracks) {
    KitWorld w;
    MakeLevelUi(w);
    engine::Popup* popup = w.rt().Get<engine::UiManager>().ShowPopup("End");
    w.Frames(2);
    auto* rv = popup->gameObject().transform.Find("RvButton")->gameObject().GetComponent<engine::Button>();
    rv->onClick.Invoke();
    EXPECT_EQ(w.EventCount("Rv Button"), 1);
    // The count in the event is already 1, because the showing is counted before the button can be
    // pressed.
    EXPECT_EQ(w.events().events().back().values.at("Rv Button"), "level : 1 Count:1 type:BONUS name:EndPopupRV");
    w.Frames(2);
    // Without a video there is no reward: the balance stays at its starting 100 and the level does
    // not begin to leave.
    EXPECT_EQ(w.record().diamond, 100);
    EXPECT_FALSE(game::LevelEnd::IsLeaving());
}

TEST(EndPopup, AWatchedVideoPaysOnceAndLeavesAndTheFinishThenPaysNothing) {
    KitWorld w;
    LevelUi u = MakeLevelUi(w);
    auto& slots = game::Monetize::AdManager::Slots();
    slots.IsInitialized = true;
    // Stands in for the video service and calls back at once, inside the click, so the payment can
    // be checked without running a frame.
    slots.ShowRvAction = [](game::Monetize::Callback reward, game::Monetize::Callback) {
        reward();
        reward();  // a service that reports the reward twice
    };
    engine::Popup* popup = w.rt().Get<engine::UiManager>().ShowPopup("End");
    w.Frames(2);
    popup->gameObject().transform.Find("RvButton")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    // One payment of 100 on top of the starting 100. If the second report were paid as well, this
    // would be 300.
    EXPECT_EQ(w.record().diamond, 200);
    EXPECT_NE(w.prefs().GetString("data").find("\"diamond\":200"), std::string::npos);
    EXPECT_TRUE(game::LevelEnd::IsLeaving());
    EXPECT_FALSE(u.fade->isin);
    // The video reward and the finish share one guard: once either has started the leaving, the
    // other returns false and pays nothing.
    EXPECT_FALSE(game::LevelEnd::FinishAndLeave());
    EXPECT_EQ(w.record().diamond, 200);
    // Long enough for the fade to run its course and the next scene to load.
    w.Run(1.5f);
    EXPECT_EQ(w.rt().activeScene().buildIndex(), 1);
}

TEST(LevelEnd, TheFinishPaysFiftyOnceThenTheLevelIsLeaving) {
    KitWorld w;
    MakeLevelUi(w);
    EXPECT_TRUE(game::LevelEnd::FinishAndLeave());
    EXPECT_FALSE(game::LevelEnd::FinishAndLeave());
    // The guard holds in the other order too: after the finish has paid its 50, neither a second
    // finish nor a video reward adds to the 150.
    EXPECT_FALSE(game::LevelEnd::VideoRewardAndLeave());
    EXPECT_EQ(w.record().diamond, 150);
    w.Run(1.5f);
    EXPECT_EQ(w.rt().activeScene().buildIndex(), 1);
}

}  // namespace
