// The picture store: the path rule, PNG save and load, and files that are not pictures.
#include "game/state/picture_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <functional>

#include <filesystem>
#include <fstream>

#include "engine/render/png.h"
#include "engine/storage/storage.h"
#include "game/state/data_manager.h"
#include "state_test_util.h"

namespace {

namespace fs = std::filesystem;
using game::TextureManager;
using game::LevelDesign::Gallery;
using state_test::Game;

// A layer with a different colour in every pixel, and some transparency.
engine::TextureRef Pattern(int w, int h, uint8_t seed) {
    auto t = engine::Texture::Create(w, h);
    uint8_t* p = t->mutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            // Red follows x and green follows y, so a shifted column or flipped row changes the
            // bytes. Values wrap at 256: x 40 with seed 1 gives 281, stored as 25.
            p[0] = uint8_t(x * 7 + seed);
            p[1] = uint8_t(y * 13);
            p[2] = uint8_t((x ^ y) + seed);
            // Every third diagonal has alpha 0 and the rest 200 to 249. The transparent pixels
            // keep their colour bytes, so comparing whole images also shows that saving does not
            // blank colour under zero alpha.
            p[3] = uint8_t((x + y) % 3 == 0 ? 0 : 200 + (x % 50));
        }
    // The pixels were written through a raw pointer, so the changed area has to be reported by
    // hand.
    t->MarkDirty({0, 0, w, h});
    return t;
}

TEST(PictureStore, PathIsThePersistentFolderTextFollowedByTheName) {
    Game g;
    // The literal path built below relies on the folder being called "files".
    ASSERT_EQ(fs::path(g.paths().persistent).filename(), "files");
    EXPECT_EQ(Gallery::GetPath("眼影"), g.paths().persistent + "眼影");
    ASSERT_TRUE(TextureManager::TextureSave("眼影", *Pattern(16, 16, 1), 16, 16));
    const fs::path file = fs::path(g.paths().root) / "files眼影";  // beside the folder, no extension
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fs::path(g.paths().persistent) / "眼影"));
    const std::string bytes = *engine::ReadFile(file.string());
    // These eight bytes are the PNG signature: the content is a PNG although the name has no
    // extension.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(PictureStore, SavedPictureLoadsAtItsOwnSizeWithTheSamePixels) {
    Game g;
    auto layer = Pattern(512, 512, 3);
    ASSERT_TRUE(TextureManager::TextureSave("美甲", *layer, 512, 512));
    // The asked size never rescales a stored picture. It only sets a limit that does not drop
    // below 512 a side, so even 1 x 1 and 0 x -5 return the full 512 x 512.
    for (auto [w, h] : {std::pair{512, 512}, std::pair{1, 1}, std::pair{2048, 7}, std::pair{0, -5}}) {
        auto loaded = TextureManager::TextureLoad("美甲", w, h);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->width(), 512);
        EXPECT_EQ(loaded->height(), 512);
        EXPECT_EQ(loaded->image().pixels, layer->image().pixels);
    }
}

TEST(PictureStore, SavingAgainReplacesThePicture) {
    Game g;
    ASSERT_TRUE(TextureManager::TextureSave("高光", *Pattern(32, 32, 1), 32, 32));
    // Smaller than the first picture and with another seed, so remains of the old file would show
    // in the size or the pixels.
    auto second = Pattern(20, 10, 99);
    ASSERT_TRUE(TextureManager::TextureSave("高光", *second, 20, 10));
    auto loaded = TextureManager::TextureLoad("高光", 32, 32);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 20);
    EXPECT_EQ(loaded->image().pixels, second->image().pixels);
}

TEST(PictureStore, SaveTakesTheLowerLeftRect) {
    Game g;
    auto layer = Pattern(8, 6, 0);
    ASSERT_TRUE(TextureManager::TextureSave("part", *layer, 4, 2));
    auto loaded = TextureManager::TextureLoad("part", 4, 2);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 4);
    ASSERT_EQ(loaded->height(), 2);
    // Rows run top first, so the lower-left 4 x 2 are the last two rows' first four pixels.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(loaded->image().At(x, y)[c], layer->image().At(x, 4 + y)[c]) << x << "," << y;

    // A rect larger than the texture: what lies outside is transparent.
    ASSERT_TRUE(TextureManager::TextureSave("big", *layer, 10, 8));
    auto big = TextureManager::TextureLoad("big", 1, 1);
    ASSERT_TRUE(big);
    // The 8 x 6 texture sits in the lower left of the 10 x 8 result, leaving two blank rows on top
    // and two blank columns on the right. (9, 0) lies in both.
    EXPECT_EQ(big->image().At(9, 0)[3], 0);
    // Row 2 of the result is the first one below the blank rows and so holds the texture's row 0.
    EXPECT_EQ(big->image().At(0, 2)[0], layer->image().At(0, 0)[0]);
}

TEST(PictureStore, NeverSavedIsAbsent) {
    Game g;
    // A picture that was never saved gives null, unlike an unreadable one, which gives an empty
    // texture.
    EXPECT_EQ(TextureManager::TextureLoad("野生眉", 512, 512), nullptr);
}

TEST(PictureStore, AFileThatIsNotAPictureGivesAnEmptyTextureOfTheAskedSize) {
    Game g;
    // The explicit lengths matter: the third text contains zero bytes, and a plain literal would
    // end at the first of them.
    const std::string junk[] = {"", "not a png at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\xff')};
    for (const auto& bytes : junk) {
        ASSERT_TRUE(engine::WriteFileAtomic(Gallery::GetPath("眼影"), bytes));
        state_test::LogWatch log;
        auto t = TextureManager::TextureLoad("眼影", 64, 32);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 64);
        EXPECT_EQ(t->height(), 32);
        // Starting at 3 in steps of 4 visits just the alpha bytes, so the texture is fully
        // transparent.
        for (size_t i = 3; i < t->image().pixels.size(); i += 4) ASSERT_EQ(t->image().pixels[i], 0);
        EXPECT_EQ(log.Warnings("[state] the picture").size(), 1u);
    }
    // Absurd requested sizes stay bounded.
    auto t = TextureManager::TextureLoad("眼影", 1 << 30, -3);
    ASSERT_TRUE(t);
    EXPECT_LE(t->width(), engine::kMaxPngSide);
    // A height of -3 is raised to 1. The file still holds the last junk text, so this takes the
    // same empty-texture path as the loop.
    EXPECT_EQ(t->height(), 1);
}

// A picture larger than the size asked for (and than any scene's 512 x 512) is refused from its header,
// as a missing one is; what is not a regular file is refused before it is read.
TEST(PictureStore, PicturesBiggerThanAnyUseOrNotFilesAreRefused) {
    Game g;
    const std::string path = Gallery::GetPath("美甲");
    struct Case {
        const char* name;
        // Puts this case's file at path. An ASSERT inside ends only the lambda, not the test.
        std::function<void()> make;
        int askW, askH;
        bool loads;
    } const cases[] = {
        {"512 x 512 asked 512", [&] { ASSERT_TRUE(engine::WritePngFile(path, engine::Image(512, 512, 4))); }, 512, 512, true},
        {"513 x 512 asked 512", [&] { ASSERT_TRUE(engine::WritePngFile(path, engine::Image(513, 512, 4))); }, 512, 512, false},
        {"1024 x 1024 asked 1024", [&] { ASSERT_TRUE(engine::WritePngFile(path, engine::Image(1024, 1024, 4))); }, 1024, 1024, true},
        {"2048 x 2048 asked 512", [&] { ASSERT_TRUE(engine::WritePngFile(path, engine::Image(2048, 2048, 4))); }, 512, 512, false},
        {"FIFO", [&] { fs::remove(path); ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, 512, 512, false},
        {"link to /dev/zero", [&] { fs::remove(path); fs::create_symlink("/dev/zero", path); }, 512, 512, false},
        {"3 GB sparse", [&] { fs::remove(path); std::ofstream{path}; fs::resize_file(path, uintmax_t(3) << 30); }, 512, 512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left. On a link this deletes the link and not its target,
        // and a path that does not exist is no error.
        fs::remove(path);
        c.make();
        state_test::LogWatch log;
        // Opening a FIFO that has no writer blocks, and /dev/zero has no end, so reading before
        // checking the file type would hang the test or exhaust memory.
        auto t = TextureManager::TextureLoad("美甲", c.askW, c.askH);
        EXPECT_EQ(t != nullptr, c.loads);
        if (!c.loads) {
            EXPECT_FALSE(log.Warnings(path).empty()) << "the warning names the file";
        }
    }
}

TEST(PictureStore, CurrentFilenameAndSize) {
    Game g;
    EXPECT_EQ(Gallery::GetCurrentFilename(), "level-1.png");
    // The name follows the current level without padding, so 12 gives level-12.png.
    game::DataManager::SetLevel(12);
    EXPECT_EQ(Gallery::GetCurrentFilename(), "level-12.png");
    EXPECT_EQ(Gallery::Size(), (std::pair<int32_t, int32_t>{1, 1}));
}

TEST(PictureStore, SaveIntoAMissingFolderFailsWithAWarning) {
    Game g;
    // Removes the root and not just the persistent folder, because pictures are stored beside that
    // folder, directly in the root.
    fs::remove_all(g.paths().root);
    state_test::LogWatch log;
    EXPECT_FALSE(TextureManager::TextureSave("眼影", *Pattern(4, 4, 0), 4, 4));
    EXPECT_FALSE(log.Warnings("could not save the picture").empty());
}

}  // namespace
