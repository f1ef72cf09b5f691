// Texture: CPU pixels plus a lazily made device copy (see texture.h and device.h).
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/coverage.h"
#include "engine/render/device.h"

namespace engine {

namespace {
PixelRect Clip(PixelRect r, int w, int h) {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
PixelRect Union(PixelRect a, PixelRect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)) {}

Texture::~Texture() { native_.reset(); }

std::shared_ptr<Texture> Texture::Create(int w, int h, const uint8_t* rgba, int stride) {
    assert(w > 0 && h > 0 && "Texture::Create: size must be positive");
    Image img(w, h, 4);
    if (!rgba) {
        auto t = std::shared_ptr<Texture>(new Texture(std::move(img)));
        t->coverage_ = std::make_unique<TileCoverage>();
        t->coverage_->SetEmpty(w, h);
        return t;
    }
    const int rowBytes = w * 4;
    if (stride <= 0) stride = rowBytes;
    for (int y = 0; y < h; ++y) std::memcpy(img.Row(y), rgba + size_t(y) * size_t(stride), size_t(rowBytes));
    return std::shared_ptr<Texture>(new Texture(std::move(img)));
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    assert(!image.Empty() && "Texture::FromImage: empty image");
    if (image.channels != 4) image = image.Converted(4);
    return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

void Texture::Update(PixelRect rect, const uint8_t* rgba, int stride) {
    PixelRect c = Clip(rect, width(), height());
    if (c.Empty() || !rgba) return;
    if (stride <= 0) stride = rect.w * 4;
    for (int y = 0; y < c.h; ++y) {
        const uint8_t* src = rgba + size_t(y + c.y - rect.y) * size_t(stride) + size_t(c.x - rect.x) * 4;
        std::memcpy(image_.At(c.x, c.y + y), src, size_t(c.w) * 4);
    }
    MarkDirty(c);
}

void Texture::MarkDirty(PixelRect rect) {
    PixelRect c = Clip(rect, width(), height());
    if (c.Empty()) return;
    dirty_ = Union(dirty_, c);
    coverageDirty_ = Union(coverageDirty_, c);
}

const TileCoverage& Texture::coverage() const {
    if (!coverage_) {
        coverage_ = std::make_unique<TileCoverage>();
        coverage_->Build(image_);
        coverageDirty_ = {};
    } else if (!coverageDirty_.Empty()) {
        coverage_->Refresh(image_, coverageDirty_);
        coverageDirty_ = {};
    }
    return *coverage_;
}

bool Texture::opaque() const { return coverage().allOpaque(); }

void Texture::MarkUploadPending(PixelRect rect) {
    PixelRect c = Clip(rect, width(), height());
    if (!c.Empty()) dirty_ = Union(dirty_, c);
}

void Texture::SetNative(std::unique_ptr<render_detail::NativeTexture> n) { native_ = std::move(n); }

}  // namespace engine
