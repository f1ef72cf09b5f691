// Textures: a picture the renderer can draw. A Texture keeps its pixels on the CPU (RGBA, top row first)
// and uploads them to the drawing device when it is first drawn and again after an Update, so it can be
// created on any thread (art is rasterized on workers) and painted into by scratch/paint layers without
// SDL. Only drawing (which realizes the device copy) and destroying a drawn texture belong to the main
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

namespace render_detail { struct NativeTexture; }
class TileCoverage;

// Every texture alive in the process and the bytes of their CPU pixels (scene ends and round trips are
// checked against it).
struct LiveTextures {
    int64_t count = 0;
    int64_t pixelBytes = 0;
    int64_t packedBytes = 0;  // pixels kept packed (KeepPacked)
};

class Texture {
public:
    // A w x h texture from RGBA pixels (top row first, `stride` bytes per row; 0 = w * 4), or fully
    // transparent when `rgba` is null.
    static std::shared_ptr<Texture> Create(int w, int h, const uint8_t* rgba = nullptr, int stride = 0);
    // Takes the picture (RGB pictures get alpha 255).
    static std::shared_ptr<Texture> FromImage(Image image);

    ~Texture();
    static LiveTextures Live();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // The CPU copy, always RGBA. Brought back from the device copy first if it was let go of (main
    // thread); such a copy lasts until the texture is next drawn: copy what you need.
    const Image& image() const;

    // Replaces the pixels of `rect` (top-left origin, clipped to the texture) with `rgba` rows of `stride`
    // bytes (0 = rect.w * 4). The device copy is refreshed before the next draw.
    void Update(PixelRect rect, const uint8_t* rgba, int stride = 0);
    // Direct access for painters: write into mutablePixels(), then MarkDirty the rect you touched. A
    // texture written into keeps its CPU copy from then on.
    uint8_t* mutablePixels();
    void MarkDirty(PixelRect rect);

    // Art that is only ever drawn: once the software renderer's device copy (plain memory too) holds
    // all of it, the CPU copy is let go of instead of keeping the picture twice; image() brings it back.
    bool releaseCpuCopyWhenUploaded = false;
    bool cpuCopyReleased() const { return cpuReleased_; }

    // Keeps `packed` (PackPixels of exactly this texture's pixels) for as long as the pixels are not
    // written: a CPU copy that was let go comes back from it, and the device copy may go too
    // (Renderer::ReleaseDeviceCopy) and is made from it again at the next draw, the very pixels. With
    // `letPixelsGo` the CPU copy goes now (the tiles are measured first): art prepared ahead of its scene
    // then holds a few percent of its size until it is uploaded.
    void KeepPacked(std::vector<uint8_t> packed, bool letPixelsGo);
    // Lets the CPU copy go now when the packed pixels can bring it back (nothing otherwise).
    void LetPixelsGoToPacked();
    bool restorable() const { return !packed_.empty(); }

    // Smooth (bilinear) or pixelated scaling. Smooth by default.
    bool smooth = true;
    // Drawn scaled, standing still, from its first frame on (a stand-in enlarged over the screen until the
    // real picture is there): the software renderer keeps the stretch of the first size it is drawn at from
    // that frame on, instead of stretching it again every frame until a second frame asks for it.
    bool stretchKeptAtOnce = false;
    std::string name;  // for logs and Inspect ("bath/ball")

    // True when every pixel has alpha 255 (draws without blending, far cheaper in software).
    bool opaque() const;
    // Which tiles are empty, opaque or mixed (coverage.h); tiles under changed pixels are measured again
    // here (main thread, like drawing).
    const TileCoverage& coverage() const;
    // Measures the tiles now, on the thread that made the texture (art workers), so that the first draw
    // does not pay for it.
    void PrepareCoverage() const { (void)coverage(); }

    // Internal: a number no other texture of the process has, and one that moves on whenever the pixels
    // may have changed (Update, mutablePixels, MarkDirty): a frame drawn again only where it changed
    // tells an unchanged picture by the two.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // Internal: the device copy and the area waiting for upload.
    render_detail::NativeTexture* native() const { return native_.get(); }
    PixelRect dirtyRect() const { return dirty_; }
    void ClearDirty() { dirty_ = {}; }
    // The device copy still lacks `rect` though the pixels did not change (a first upload in parts): the
    // tiles' coverage stays measured.
    void MarkUploadPending(PixelRect rect);
    void SetNative(std::unique_ptr<render_detail::NativeTexture> n);
    // The device copy holds everything now: lets the CPU copy go if the texture allows it.
    void ReleaseCpuCopy();

private:
    explicit Texture(Image image);
    void RestoreCpuCopy() const;
    // Lets the CPU pixels go (their tiles measured first): the device copy or the packed pixels hold them.
    void DropCpuPixels();
    mutable Image image_;
    mutable bool cpuReleased_ = false;
    uint64_t id_ = 0;
    uint64_t version_ = 0;
    PixelRect dirty_{};
    mutable std::unique_ptr<TileCoverage> coverage_;
    mutable PixelRect coverageDirty_{};  // changed since the tiles were measured
    std::unique_ptr<render_detail::NativeTexture> native_;
    std::vector<uint8_t> packed_;
    void DropPacked();
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace engine
