// PNG: exact round trips in both encoders, conversions, and refusal of damaged input (a table of damages
// plus bounded random corruption) with a clear message and no crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/render/png.h"

using namespace engine;

namespace {

// Encodes generated pictures, decodes them again and compares the pixels, then feeds the decoder
// broken bytes and checks that it refuses them with a message. Pattern supplies the pictures, the
// same for the same size and seed, so a failure repeats exactly. Put32 overwrites header fields of
// an encoded file for the damage table. The last test takes the same round trip through files on
// disk.
Image Pattern(int w, int h, int ch, uint32_t seed) {
    Image img(w, h, ch);
    uint32_t x = seed;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * ch; ++i) {
            // Smooth areas and noise, like a real picture.
            x = x * 1664525u + 1013904223u;
            // Every seventh pixel column is noise, the rest a diagonal ramp: with 3 channels and y
            // = 2, i = 24 is pixel 8 and gets 10, while i = 21 is pixel 7 and gets noise. The
            // noise uses the top byte because the low bits of such a generator repeat after a few
            // steps.
            img.Row(y)[i] = (i / ch) % 7 == 0 ? uint8_t(x >> 24) : uint8_t((i / ch + y) & 0xFF);
        }
    return img;
}

// Writes big-endian, the byte order of PNG integers. The caller must leave four bytes from `at`
// on, and the chunk's CRC is not brought up to date.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}

}  // namespace

TEST(Png, RoundTripsExactly) {
    struct Case {
        int w, h, ch;
        bool libpngDefaults;
    };
    // The sizes include a single pixel, odd widths whose RGB rows are not a multiple of four bytes
    // (3 x 3 = 9), and a full HD picture.
    const Case cases[] = {{1, 1, 4, false}, {1, 1, 3, false}, {3, 5, 3, false}, {257, 13, 4, false},
                          {64, 64, 4, true}, {33, 17, 3, true}, {1920, 1080, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.ch) +
                     (c.libpngDefaults ? " libpng defaults" : " fast"));
        Image in = Pattern(c.w, c.h, c.ch, uint32_t(c.w * 31 + c.h));
        PngEncodeOptions opt;
        opt.libpngDefaults = c.libpngDefaults;
        std::string err;
        std::vector<uint8_t> bytes = EncodePng(in, opt, &err);
        ASSERT_FALSE(bytes.empty()) << err;
        PngInfo info;
        ASSERT_TRUE(ReadPngInfo(bytes.data(), bytes.size(), info, &err)) << err;
        EXPECT_EQ(info.width, c.w);
        EXPECT_EQ(info.height, c.h);
        // The info gives the channels stored in the file, whatever count a later decode asks for.
        EXPECT_EQ(info.channels, c.ch);
        Image out;
        // The channel count has to be passed: without it the decoder delivers four channels, and a
        // three-channel picture would not compare equal.
        ASSERT_TRUE(DecodePng(bytes, out, &err, c.ch)) << err;
        EXPECT_EQ(out.width, c.w);
        EXPECT_EQ(out.height, c.h);
        EXPECT_TRUE(out.pixels == in.pixels);
    }
}

TEST(Png, ConvertsChannelsOnDecode) {
    Image rgb = Pattern(9, 4, 3, 7);
    Image rgba;
    ASSERT_TRUE(DecodePng(EncodePng(rgb), rgba, nullptr, 4));
    ASSERT_EQ(rgba.channels, 4);
    for (int i = 0; i < 9 * 4; ++i) {
        EXPECT_EQ(rgba.pixels[size_t(i) * 4 + 0], rgb.pixels[size_t(i) * 3 + 0]);
        // RGB has no alpha, so the decoder must fill in opaque.
        EXPECT_EQ(rgba.pixels[size_t(i) * 4 + 3], 255);
    }
    Image back;
    ASSERT_TRUE(DecodePng(EncodePng(rgba), back, nullptr, 3));
    // The loop above looks at red and alpha only; this comparison covers green and blue too, as
    // adding and then dropping an opaque alpha loses nothing.
    EXPECT_TRUE(back.pixels == rgb.pixels);
}

TEST(Png, FastEncodingIsNotFarLargerThanLibpngDefaults) {
    Image in = Pattern(400, 300, 3, 11);
    PngEncodeOptions def;
    def.libpngDefaults = true;
    size_t fast = EncodePng(in).size(), small = EncodePng(in, def).size();
    // A failed encode returns no bytes, and a size of 0 would pass the ratio check below.
    EXPECT_GT(fast, 0u);
    EXPECT_LT(double(fast), double(small) * 2.0);
}

TEST(Png, RefusesDamagedInput) {
    const std::vector<uint8_t> good = EncodePng(Pattern(40, 30, 4, 3));
    // The edits below index bytes up to 79 without checking, so the file must be longer than that.
    ASSERT_GT(good.size(), 100u);
    struct Damage {
        const char* what;
        std::function<std::vector<uint8_t>()> make;
        const char* expect;  // a word the message must contain
    };
    // Turns an in-place edit into a maker that works on a fresh copy, so damages never add up. The
    // maker refers to `good`, which must outlive it.
    auto with = [&](std::function<void(std::vector<uint8_t>&)> f) {
        return [f, &good] {
            auto b = good;
            f(b);
            return b;
        };
    };
    // Offsets follow the PNG layout: signature in bytes 0 to 7, IHDR type at 12, width at 16,
    // height at 20, bit depth at 24, colour type at 25, header CRC from 29; the closing IEND chunk
    // takes 12 bytes. Edited header fields keep their old CRC, yet the expected words name the
    // field, so the decoder must report a bad field ahead of a bad checksum.
    const Damage damages[] = {
        {"empty", [] { return std::vector<uint8_t>{}; }, "not a PNG"},
        {"seven bytes", with([](auto& b) { b.resize(7); }), "not a PNG"},
        {"a JPEG", [] { return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1}; }, "not a PNG"},
        {"text", [] { std::string s = "hello, this is not a picture at all"; return std::vector<uint8_t>(s.begin(), s.end()); }, "not a PNG"},
        {"cut inside the header", with([](auto& b) { b.resize(20); }), "truncated"},
        {"cut in half", with([](auto& b) { b.resize(b.size() / 2); }), "truncated"},
        {"no IEND", with([](auto& b) { b.resize(b.size() - 12); }), "truncated"},
        {"first chunk not IHDR", with([](auto& b) { std::memcpy(&b[12], "IDAT", 4); }), "IHDR"},
        {"zero width", with([](auto& b) { Put32(b, 16, 0); }), "zero"},
        {"9000 pixels wide", with([](auto& b) { Put32(b, 16, 9000); }), "too large"},
        {"8193 pixels high", with([](auto& b) { Put32(b, 20, 8193); }), "too large"},
        {"4 billion pixels wide", with([](auto& b) { Put32(b, 16, 0xFFFFFFFFu); }), "too large"},
        {"8192 x 8192 claimed by a tiny file", with([](auto& b) { Put32(b, 16, 8192); Put32(b, 20, 8192); }), "PNG"},
        {"bad colour type", with([](auto& b) { b[25] = 5; }), "colour type"},
        {"bad bit depth", with([](auto& b) { b[24] = 3; }), "bit depth"},
        {"header CRC wrong", with([](auto& b) { b[29] ^= 0xFF; }), "damaged"},
        {"pixel data scrambled", with([](auto& b) { for (size_t i = 45; i < 80; ++i) b[i] ^= 0x5A; }), "damaged"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> bytes = d.make();
        Image out;
        out.width = 77;  // untouched on failure
        std::string err;
        EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), out, &err));
        EXPECT_NE(err.find(d.expect), std::string::npos) << err;
        EXPECT_EQ(out.width, 77);
    }
}

TEST(Png, RandomCorruptionNeverCrashes) {
    const std::vector<uint8_t> good = EncodePng(Pattern(24, 16, 3, 5));
    uint32_t x = 12345;
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        auto b = good;
        for (int k = 0; k < 1 + round % 4; ++k) {
            x = x * 1664525u + 1013904223u;
            // Flips one bit past the 8-byte signature; damage there would end every round at the
            // first check. The modulo keeps the index between 8 and the last byte.
            b[8 + (x >> 8) % (b.size() - 8)] ^= uint8_t(1u << (x % 8));
        }
        // Every fifth round also cuts the file, keeping the signature and losing at least one
        // byte.
        if (round % 5 == 0) b.resize(8 + (x >> 4) % (b.size() - 8));
        Image out;
        std::string err;
        if (!DecodePng(b, out, &err)) {
            ++refused;
            EXPECT_FALSE(err.empty());
        } else {
            // Damage that still decodes must leave a consistent image: the buffer has to fit the
            // reported size at the default four channels.
            EXPECT_EQ(out.pixels.size(), size_t(out.width) * size_t(out.height) * 4);
        }
    }
    EXPECT_GT(refused, 300);  // CRCs catch nearly every flip
}

TEST(Png, FilesAreWrittenAtomicallyAndReadBack) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gt_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    const std::string path = (dir / "ScreenShot.png").string();
    Image in = Pattern(50, 20, 3, 9);
    std::string err;
    ASSERT_TRUE(WritePngFile(path, in, {}, &err)) << err;
    // Writing over an existing file has to succeed as well, since the first write left one at this
    // path.
    ASSERT_TRUE(WritePngFile(path, in, {}, &err)) << err;  // replaces
    Image out;
    ASSERT_TRUE(ReadPngFile(path, out, &err, 3)) << err;
    EXPECT_TRUE(out.pixels == in.pixels);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++files;
    // Two writes to one path must leave one entry; a leftover temporary file would raise the
    // count.
    EXPECT_EQ(files, 1);  // no temporary left behind
    EXPECT_FALSE(ReadPngFile((dir / "none.png").string(), out, &err));
    EXPECT_NE(err.find("none.png"), std::string::npos);
    // A missing parent directory is an error and is not created on the way.
    EXPECT_FALSE(WritePngFile((dir / "no-such-dir" / "x.png").string(), in, {}, &err));
    fs::remove_all(dir);
}
