// `file`: what it reports about a file of the data root, and the names it must refuse.
#include <fstream>

#include "app/automation/file_paths.h"
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;

namespace {

// A real 1 x 1 RGBA PNG (valid CRCs, decodable).
const unsigned char kRgbaPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02, 0x87, 0x01, 0x80,
    0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Creates missing parent folders first, because ofstream does not, and replaces a file that
// already exists.
void Write(const std::filesystem::path& p, const std::string& data) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

}  // namespace

TEST_F(AutomationTest, FileReportsExistenceSizeAndText) {
    const auto root = game->root().path();
    Write(root / "files" / "GameData.json", "{\"level\":1}");
    // A non-ASCII file name as well as content: the one character takes three bytes in UTF-8, and
    // the size checked below counts bytes.
    Write(root / "files眼影", "画");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    Write(root / "blob.bin", std::string("\x00\x01\x02", 3));
    // The last byte opens a longer UTF-8 sequence that never follows, so the file is not valid
    // UTF-8 although it holds no zero byte.
    Write(root / "latin1.txt", "caf\xe9");

    Json r = Ok({{"cmd", "file"}, {"name", "files/GameData.json"}});
    EXPECT_EQ(r["exists"], true);
    EXPECT_EQ(r["size"], 11);
    EXPECT_EQ(r["text"], "{\"level\":1}");
    r = Ok({{"cmd", "file"}, {"name", "files眼影"}});
    EXPECT_EQ(r["text"], "画");
    EXPECT_EQ(r["size"], 3);
    r = Ok({{"cmd", "file"}, {"name", "blob.bin"}});
    EXPECT_EQ(r["size"], 3);
    EXPECT_FALSE(r.contains("text")) << "binary data is not text";
    EXPECT_FALSE(r.contains("png"));
    EXPECT_FALSE(Ok({{"cmd", "file"}, {"name", "latin1.txt"}}).contains("text")) << "not UTF-8";
    // The whole reply is compared: a missing file is a success with exists false and no size or
    // text.
    EXPECT_EQ(Ok({{"cmd", "file"}, {"name", "files/none.json"}}), (Json{{"ok", true}, {"exists", false}}));
    EXPECT_EQ(Ok({{"cmd", "file"}, {"name", "files/../files/GameData.json"}})["size"], 11) << "a .. that stays inside";
    EXPECT_EQ(Ok({{"cmd", "file"}, {"name", "files"}})["folder"], true);
}

TEST_F(AutomationTest, FileReadsThePngHeader) {
    const auto root = game->root().path();
    // Built from pointer and size, since the image contains zero bytes.
    Write(root / "files" / "ScreenShot.png", std::string(reinterpret_cast<const char*>(kRgbaPng), sizeof kRgbaPng));
    const Json r = Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    EXPECT_EQ(r["size"], sizeof kRgbaPng);
    EXPECT_EQ(r["png"], (Json{{"width", 1}, {"height", 1}, {"channels", 4}}));
    EXPECT_FALSE(r.contains("text"));
    // Cut after the signature: not a PNG, not text.
    Write(root / "cut.png", std::string(reinterpret_cast<const char*>(kRgbaPng), 12));
    EXPECT_FALSE(Ok({{"cmd", "file"}, {"name", "cut.png"}}).contains("png"));
}

TEST_F(AutomationTest, FileNamesLeadingOutOfTheRootAreRefused) {
    const auto root = game->root().path();
    // A sibling whose name begins with the root's own name. A check that merely compared the start
    // of the two paths as text would take it for a place inside the root.
    const auto outside = root.parent_path() / (root.filename().string() + "-outside");
    Write(outside / "secret.txt", "TOP-SECRET-CONTENT");
    // Two ways out through links: a linked folder and a linked file. The third link, "inside",
    // points back into the root and must keep working.
    std::filesystem::create_directory_symlink(outside, root / "link");
    std::filesystem::create_symlink(outside / "secret.txt", root / "direct");
    Write(root / "files" / "real.txt", "ok");
    std::filesystem::create_symlink(root / "files" / "real.txt", root / "inside");

    // Besides .. and absolute paths, the list holds a name behind the outward link that does not
    // exist. It must be refused as well, not answered with exists false, which would tell about
    // the outside folder.
    const char* refused[] = {"../secret.txt", "..", "files/../../x", "/etc/passwd", "link/secret.txt", "direct",
                             "link", "link/nothing-yet", ""};
    for (const char* name : refused) {
        const Json r = Fails({{"cmd", "file"}, {"name", name}}, "bad_argument");
        // The whole reply is searched, so the content may not leak through an error message
        // either.
        EXPECT_EQ(r.dump().find("TOP-SECRET"), std::string::npos) << "nothing read: " << r;
    }
    // The explicit length keeps the zero byte inside the name; without it the name would be just
    // "a".
    Fails({{"cmd", "file"}, {"name", std::string("a\0b", 3)}}, "bad_argument");
    Fails({{"cmd", "file"}}, "bad_argument");
    Fails({{"cmd", "file"}, {"name", 1}}, "bad_argument");
    EXPECT_EQ(Ok({{"cmd", "file"}, {"name", "inside"}})["text"], "ok") << "a link that stays inside is fine";
    // This folder lies beside the root and not in it, so it is removed here.
    std::filesystem::remove_all(outside);
}

TEST(PngHeader, ColourTypesGiveChannels) {
    struct Case {
        int colour;
        bool trns;
        int channels;
    };
    // A palette image (type 3) counts as three channels, or four when a tRNS chunk gives it
    // transparency.
    const Case cases[] = {{0, false, 1}, {2, false, 3}, {3, false, 3}, {3, true, 4}, {4, false, 2}, {6, false, 4}};
    for (const Case& c : cases) {
        // The first 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4,
        // data 13, CRC 4.
        std::string png(reinterpret_cast<const char*>(kRgbaPng), 33);
        // Width is a big-endian number in bytes 16 to 19, so its low byte is at 19; height follows
        // in 20 to 23 and the colour type is byte 25. The CRC is not recomputed, so the reader has
        // to accept the header without it.
        png[16 + 3] = 3;  // width 3
        png[20 + 3] = 2;  // height 2
        png[25] = char(c.colour);
        // Length 1, the type, one data byte and four CRC bytes make 13. The explicit count is
        // needed because of the zero bytes.
        if (c.trns) png += std::string("\x00\x00\x00\x01tRNS\x00\x00\x00\x00\x00", 13);
        png += std::string("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12);
        app::PngHeader h;
        std::string why;
        ASSERT_TRUE(app::ReadPngHeader(png, h, &why)) << why;
        EXPECT_EQ(h.width, 3);
        EXPECT_EQ(h.height, 2);
        EXPECT_EQ(h.channels, c.channels) << "colour type " << c.colour;
    }
    app::PngHeader h;
    // Long enough that the signature, not the length, must cause the refusal; it also passes null
    // for the reason.
    EXPECT_FALSE(app::ReadPngHeader("not a png at all, but long enough to be read", h, nullptr));
}
