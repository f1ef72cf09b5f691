// PNG encode/decode (see png.h).
//
// Decoding: our own header check first (signature, IHDR shape, size limit), then libpng with a memory
// reader that raises a libpng error on a short read. libpng reports errors by longjmp, so each libpng
// phase runs in its own small function whose frame holds no C++ object with a destructor; memory is
// allocated between phases.
// Encoding: with libdeflate we filter rows ourselves ("Up": each byte minus the one above, cheap and good
// on pictures with flat areas), compress the whole stream in one call and write the four chunks; without
// it, libpng at the same level and filter.
#include "engine/render/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

#if GT_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace engine {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The checks every buffer goes through before libpng sees it.
bool CheckHeader(const uint8_t* data, size_t size, PngInfo& info, std::string* error) {
    if (!data || size < 8) return Fail(error, "not a PNG file: " + std::to_string(size) + " bytes, too short for a signature");
    if (std::memcmp(data, kSignature, 8) != 0) return Fail(error, "not a PNG file: wrong signature");
    if (size < 8 + 25) return Fail(error, "truncated PNG: the header chunk is incomplete");
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return Fail(error, "damaged PNG: the first chunk is not a valid IHDR");
    const uint32_t w = BigEndian32(data + 16), h = BigEndian32(data + 20);
    if (w == 0 || h == 0) return Fail(error, "damaged PNG: zero width or height");
    if (w > uint32_t(kMaxPngSide) || h > uint32_t(kMaxPngSide))
        return Fail(error, "PNG too large: " + std::to_string(w) + "x" + std::to_string(h) + " (the limit is " +
                               std::to_string(kMaxPngSide) + "x" + std::to_string(kMaxPngSide) + ")");
    const int depth = data[24], type = data[25];
    int ch = 0;
    switch (type) {
    case 0: ch = 1; break;
    case 2: ch = 3; break;
    case 3: ch = 3; break;
    case 4: ch = 2; break;
    case 6: ch = 4; break;
    default: return Fail(error, "damaged PNG: unknown colour type " + std::to_string(type));
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        return Fail(error, "damaged PNG: bit depth " + std::to_string(depth));
    info = {int(w), int(h), ch};
    return true;
}

struct ReadState {
    const uint8_t* data;
    size_t size;
    size_t pos;
    char message[256];
    png_structp png;
    png_infop info;
    int width, height, channels;
    size_t rowBytes;
    int wantChannels;
    png_bytep* rows;
};

void OnError(png_structp png, png_const_charp msg) {
    auto* s = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", msg ? msg : "unknown libpng error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<ReadState*>(png_get_io_ptr(png));
    if (n > s->size - s->pos) png_error(png, "truncated PNG: the data ends early");
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

// Phase 1: header, transforms to 8-bit RGB(A), the final row size.
bool ReadHeaderPhase(ReadState* s) {
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_set_read_fn(s->png, s, OnRead);
    png_set_user_limits(s->png, kMaxPngSide, kMaxPngSide);
    png_set_chunk_malloc_max(s->png, 64u << 20);
    png_read_info(s->png, s->info);
    const int type = png_get_color_type(s->png, s->info);
    const int depth = png_get_bit_depth(s->png, s->info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s->png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s->png);
    if (png_get_valid(s->png, s->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s->png);
    if (depth == 16) png_set_strip_16(s->png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s->png);
    if (s->wantChannels == 4)
        png_set_add_alpha(s->png, 0xFF, PNG_FILLER_AFTER);  // no-op where alpha exists
    else
        png_set_strip_alpha(s->png);
    png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);
    s->width = int(png_get_image_width(s->png, s->info));
    s->height = int(png_get_image_height(s->png, s->info));
    s->channels = png_get_channels(s->png, s->info);
    s->rowBytes = png_get_rowbytes(s->png, s->info);
    return true;
}

// Phase 2: the pixels and the rest of the file (a missing IEND counts as truncated).
bool ReadPixelsPhase(ReadState* s) {
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_read_image(s->png, s->rows);
    png_read_end(s->png, nullptr);
    return true;
}

struct WriteState {
    std::vector<uint8_t>* out;
    char message[256];
    png_structp png;
    png_infop info;
    const Image* image;
    png_bytep* rows;
    int level;
    bool defaults;
};

void OnWriteError(png_structp png, png_const_charp msg) {
    auto* s = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", msg ? msg : "unknown libpng error");
    png_longjmp(png, 1);
}

void OnWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* s = static_cast<WriteState*>(png_get_io_ptr(png));
    s->out->insert(s->out->end(), data, data + n);
}

void OnFlush(png_structp) {}

bool WritePhase(WriteState* s) {
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_set_write_fn(s->png, s, OnWrite, OnFlush);
    const Image& img = *s->image;
    png_set_IHDR(s->png, s->info, png_uint_32(img.width), png_uint_32(img.height), 8,
                 img.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s->defaults) {
        png_set_compression_level(s->png, s->level);
        png_set_filter(s->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_write_info(s->png, s->info);
    png_write_image(s->png, s->rows);
    png_write_end(s->png, nullptr);
    return true;
}

std::vector<uint8_t> EncodeWithLibpng(const Image& img, int level, bool defaults, std::string* error) {
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows(size_t(img.height));
    for (int y = 0; y < img.height; ++y) rows[size_t(y)] = const_cast<png_bytep>(img.Row(y));
    WriteState s{};
    s.out = &out;
    s.image = &img;
    s.rows = rows.data();
    s.level = level;
    s.defaults = defaults;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, OnWriteError, OnWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    bool ok = s.info && WritePhase(&s);
    png_destroy_write_struct(&s.png, &s.info);
    if (!ok) {
        if (error) *error = std::string("PNG encoding failed: ") + s.message;
        return {};
    }
    return out;
}

#if GT_HAVE_LIBDEFLATE
void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
    Put32(out, uint32_t(n));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    Put32(out, uint32_t(libdeflate_crc32(0, out.data() + start, n + 4)));
}

std::vector<uint8_t> EncodeWithLibdeflate(const Image& img, int level, std::string* error) {
    const size_t stride = size_t(img.stride());
    std::vector<uint8_t> filtered((stride + 1) * size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        uint8_t* d = filtered.data() + size_t(y) * (stride + 1);
        const uint8_t* row = img.Row(y);
        if (y == 0) {
            d[0] = 0;  // None: there is no row above
            std::memcpy(d + 1, row, stride);
        } else {
            d[0] = 2;  // Up
            const uint8_t* above = img.Row(y - 1);
            for (size_t i = 0; i < stride; ++i) d[1 + i] = uint8_t(row[i] - above[i]);
        }
    }
    libdeflate_compressor* c = libdeflate_alloc_compressor(std::clamp(level, 1, 12));
    if (!c) {
        if (error) *error = "PNG encoding failed: out of memory";
        return {};
    }
    // Not cleared: only the pages the compressed stream reaches become resident (the bound is the size of
    // the whole picture again: 18 MB for a 1440 x 3200 screenshot that compresses to a few).
    const size_t bound = libdeflate_zlib_compress_bound(c, filtered.size());
    std::unique_ptr<uint8_t[]> z(new uint8_t[bound]);
    size_t zn = libdeflate_zlib_compress(c, filtered.data(), filtered.size(), z.get(), bound);
    std::vector<uint8_t>().swap(filtered);
    libdeflate_free_compressor(c);
    if (zn == 0) {
        if (error) *error = "PNG encoding failed: compression overflow";
        return {};
    }
    std::vector<uint8_t> out;
    out.reserve(zn + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    uint8_t ihdr[13];
    const uint32_t w = uint32_t(img.width), h = uint32_t(img.height);
    const uint8_t wh[8] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                           uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h)};
    std::memcpy(ihdr, wh, 8);
    ihdr[8] = 8;                              // bit depth
    ihdr[9] = img.channels == 4 ? 6 : 2;      // RGBA or RGB
    ihdr[10] = ihdr[11] = ihdr[12] = 0;       // deflate, adaptive filtering, no interlace
    PutChunk(out, "IHDR", ihdr, 13);
    PutChunk(out, "IDAT", z.get(), zn);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}
#endif

}  // namespace

bool ReadPngInfo(const uint8_t* data, size_t size, PngInfo& info, std::string* error) {
    return CheckHeader(data, size, info, error);
}

bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error, int channels) {
    if (channels != 3 && channels != 4) return Fail(error, "DecodePng: channels must be 3 or 4");
    PngInfo info;
    if (!CheckHeader(data, size, info, error)) return false;
    ReadState s{};
    s.data = data;
    s.size = size;
    s.wantChannels = channels;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnError, OnWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        png_destroy_read_struct(&s.png, nullptr, nullptr);
        return Fail(error, "PNG decoding failed: out of memory");
    }
    bool ok = ReadHeaderPhase(&s);
    if (ok && (s.channels != channels || s.rowBytes != size_t(s.width) * size_t(channels))) {
        std::snprintf(s.message, sizeof s.message, "unsupported pixel layout");
        ok = false;
    }
    // Deflate cannot shrink data more than about 1032:1, so a file too small for its claimed size is cut
    // short: refuse it before allocating what the header asks for.
    if (ok && double(size) * 1032.0 < double(s.height) * double(s.rowBytes + 1)) {
        png_destroy_read_struct(&s.png, &s.info, nullptr);
        return Fail(error, "truncated PNG: " + std::to_string(size) + " bytes cannot hold " + std::to_string(s.width) +
                               "x" + std::to_string(s.height) + " pixels");
    }
    Image img;
    std::vector<png_bytep> rows;
    if (ok) {
        img = Image(s.width, s.height, channels);
        rows.resize(size_t(s.height));
        for (int y = 0; y < s.height; ++y) rows[size_t(y)] = img.Row(y);
        s.rows = rows.data();
        ok = ReadPixelsPhase(&s);
    }
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    if (!ok) {
        std::string msg = s.message;
        if (msg.rfind("truncated", 0) == 0 || msg.rfind("damaged", 0) == 0) return Fail(error, msg);
        return Fail(error, "damaged PNG: " + msg);
    }
    out = std::move(img);
    return true;
}

std::vector<uint8_t> EncodePng(const Image& image, const PngEncodeOptions& options, std::string* error) {
    if (image.Empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels)) {
        if (error) *error = "EncodePng: empty or malformed image";
        return {};
    }
    if (options.libpngDefaults) return EncodeWithLibpng(image, 6, true, error);
#if GT_HAVE_LIBDEFLATE
    return EncodeWithLibdeflate(image, options.level, error);
#else
    return EncodeWithLibpng(image, std::clamp(options.level, 1, 9), false, error);
#endif
}

bool WritePngFile(const std::string& path, const Image& image, const PngEncodeOptions& options, std::string* error) {
    std::vector<uint8_t> bytes = EncodePng(image, options, error);
    if (bytes.empty()) return false;
    // The one atomic write of the engine: its temporary name is unique per writer (two workers may write the
    // same picture at once) and known to the start-up clean-up, so a kill mid-write leaves nothing for good.
    return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                           FileReport::Quiet);
}

bool ReadPngFile(const std::string& path, Image& out, std::string* error, int channels) {
    FileRead file = ReadRegularFile(path, kMaxPngFileBytes);
    if (!file.ok()) return Fail(error, file.status == ReadStatus::Missing ? "cannot open " + path : file.error);
    std::string e;
    if (!DecodePng(reinterpret_cast<const uint8_t*>(file.data.data()), file.data.size(), out, &e, channels))
        return Fail(error, path + ": " + e);
    return true;
}

}  // namespace engine
