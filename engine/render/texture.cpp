// Texture: CPU pixels plus a lazily made device copy (see texture.h and device.h).
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

#include "engine/render/coverage.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/packed_pixels.h"

namespace engine {

namespace {
// Cuts a rect to a w x h picture; a rect wholly outside gives the default one. In a 10 x 10
// picture {-2, 0, 5, 4} becomes {0, 0, 3, 4}.
PixelRect Clip(PixelRect r, int w, int h) {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
// The bounding box of both, including untouched pixels between them. Empty rects are passed over
// first, or their zero origin would pull the box to the top left corner.
PixelRect Union(PixelRect a, PixelRect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// Textures are made on workers too.
std::atomic<int64_t> gLiveCount{0}, gLiveBytes{0}, gPackedBytes{0};
// Relaxed order is enough: the ids only have to differ, and fetch_add ensures that across threads.
std::atomic<uint64_t> gNextId{1};
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(gNextId.fetch_add(1, std::memory_order_relaxed)) {
    // Bytes are counted from image_, since the parameter has been moved from.
    gLiveCount.fetch_add(1, std::memory_order_relaxed);
    gLiveBytes.fetch_add(int64_t(image_.pixels.size()), std::memory_order_relaxed);
}

Texture::~Texture() {
    native_.reset();
    DropPacked();
    gLiveCount.fetch_sub(1, std::memory_order_relaxed);
    // Adds up even after the CPU copy was let go: the vector is then empty and its bytes were
    // already subtracted.
    gLiveBytes.fetch_sub(int64_t(image_.pixels.size()), std::memory_order_relaxed);
}

LiveTextures Texture::Live() {
    return {gLiveCount.load(std::memory_order_relaxed), gLiveBytes.load(std::memory_order_relaxed),
            gPackedBytes.load(std::memory_order_relaxed)};
}

std::shared_ptr<Texture> Texture::Create(int w, int h, const uint8_t* rgba, int stride) {
    assert(w > 0 && h > 0 && "Texture::Create: size must be positive");
    Image img(w, h, 4);
    if (!rgba) {
        auto t = std::shared_ptr<Texture>(new Texture(std::move(img)));
        // A transparent picture has only empty tiles, so they are recorded without scanning
        // pixels.
        t->coverage_ = std::make_unique<TileCoverage>();
        t->coverage_->SetEmpty(w, h);
        return t;
    }
    const int rowBytes = w * 4;
    if (stride <= 0) stride = rowBytes;
    // Copied row by row because the source stride may be larger than w * 4, as with padded surface
    // rows.
    for (int y = 0; y < h; ++y) std::memcpy(img.Row(y), rgba + size_t(y) * size_t(stride), size_t(rowBytes));
    return std::shared_ptr<Texture>(new Texture(std::move(img)));
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    assert(!image.Empty() && "Texture::FromImage: empty image");
    // Update and RestoreCpuCopy count four bytes per pixel, so other layouts are converted before
    // construction.
    if (image.channels != 4) image = image.Converted(4);
    return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

const Image& Texture::image() const {
    if (cpuReleased_) RestoreCpuCopy();
    return image_;
}

uint8_t* Texture::mutablePixels() {
    // Must come before DropPacked, which may discard the very pixels the copy is restored from.
    if (cpuReleased_) RestoreCpuCopy();
    releaseCpuCopyWhenUploaded = false;  // painted into: the painter keeps working on the CPU copy
    ++version_;
    DropPacked();                        // and the packed pixels no longer match
    return image_.pixels.data();
}

void Texture::DropPacked() {
    gPackedBytes.fetch_sub(int64_t(packed_.size()), std::memory_order_relaxed);
    // Swapping with a new vector frees the memory; clear() would keep the capacity allocated.
    std::vector<uint8_t>().swap(packed_);
}

void Texture::KeepPacked(std::vector<uint8_t> packed, bool letPixelsGo) {
    DropPacked();
    if (packed.empty()) return;
    packed_ = std::move(packed);
    gPackedBytes.fetch_add(int64_t(packed_.size()), std::memory_order_relaxed);
    if (letPixelsGo) LetPixelsGoToPacked();
}

void Texture::LetPixelsGoToPacked() {
    if (packed_.empty() || cpuReleased_) return;
    DropCpuPixels();
}

void Texture::ReleaseCpuCopy() {
    // A pending dirty rect means the device copy lacks pixels that the CPU copy still holds, so
    // nothing is let go until it is empty.
    if (!releaseCpuCopyWhenUploaded || cpuReleased_ || !native_ || !dirty_.Empty()) return;
    DropCpuPixels();
}

void Texture::DropCpuPixels() {
    (void)coverage();  // the tiles are measured from the CPU copy: now, not after bringing it back
    gLiveBytes.fetch_sub(int64_t(image_.pixels.size()), std::memory_order_relaxed);
    // Only the pixel bytes go. image_ keeps its width and height, which width(), height() and
    // RestoreCpuCopy still need.
    std::vector<uint8_t>().swap(image_.pixels);
    cpuReleased_ = true;
}

void Texture::RestoreCpuCopy() const {
    image_.pixels.assign(size_t(image_.width) * size_t(image_.height) * 4, 0);
    // Packed pixels come first, so a texture that has them can be restored without a device copy.
    const bool restored = !packed_.empty() ? UnpackPixels(packed_.data(), packed_.size(), image_)
                                           : native_ && render_detail::ReadDeviceCopy(*native_, image_);
    if (!restored)
        Log::Warning("render", "the pixels of \"" + name + "\" could not be brought back");
    // Counted whether or not the restore worked, since the buffer is allocated again either way
    // and will be subtracted later.
    gLiveBytes.fetch_add(int64_t(image_.pixels.size()), std::memory_order_relaxed);
    cpuReleased_ = false;
}

void Texture::Update(PixelRect rect, const uint8_t* rgba, int stride) {
    PixelRect c = Clip(rect, width(), height());
    if (c.Empty() || !rgba) return;
    mutablePixels();  // the CPU copy is written below
    // The default stride uses the unclipped width, because the source rows span the whole of rect.
    if (stride <= 0) stride = rect.w * 4;
    for (int y = 0; y < c.h; ++y) {
        // Skips the source rows and pixels that clipping cut off: with rect.x = -2, c.x is 0 and
        // each row starts 8 bytes in.
        const uint8_t* src = rgba + size_t(y + c.y - rect.y) * size_t(stride) + size_t(c.x - rect.x) * 4;
        std::memcpy(image_.At(c.x, c.y + y), src, size_t(c.w) * 4);
    }
    MarkDirty(c);
}

void Texture::MarkDirty(PixelRect rect) {
    PixelRect c = Clip(rect, width(), height());
    if (c.Empty()) return;
    if (cpuReleased_) RestoreCpuCopy();  // the next upload and the tiles read the CPU copy
    ++version_;
    DropPacked();                        // changed pixels: the packed ones are stale
    // Two separate areas, as they are emptied at different times: dirty_ through ClearDirty,
    // coverageDirty_ when coverage() measures again.
    dirty_ = Union(dirty_, c);
    coverageDirty_ = Union(coverageDirty_, c);
}

const TileCoverage& Texture::coverage() const {
    // The first call measures the whole picture, later ones only the changed area. image() may
    // bring the CPU copy back for this.
    if (!coverage_) {
        coverage_ = std::make_unique<TileCoverage>();
        coverage_->Build(image());
        coverageDirty_ = {};
    } else if (!coverageDirty_.Empty()) {
        coverage_->Refresh(image(), coverageDirty_);
        coverageDirty_ = {};
    }
    return *coverage_;
}

bool Texture::opaque() const { return coverage().allOpaque(); }

// Leaves the version and the packed pixels alone, since the picture itself is unchanged.
void Texture::MarkUploadPending(PixelRect rect) {
    PixelRect c = Clip(rect, width(), height());
    if (!c.Empty()) dirty_ = Union(dirty_, c);
}

void Texture::SetNative(std::unique_ptr<render_detail::NativeTexture> n) {
    // The device copy goes: unless the pixels are kept packed, it is the only copy of them.
    if (cpuReleased_ && native_ && packed_.empty()) RestoreCpuCopy();
    // Replaced last, because the restore above may read from the old device copy.
    native_ = std::move(n);
}

}  // namespace engine
