// Inside engine/render (never included by other modules): the SDL objects behind Display, Texture and
// DrawContext. A Device owns an SDL renderer and remembers which textures have a copy on it, so that
// destroying the device first releases those copies (SDL frees a renderer's textures with it, and a
// Texture must not keep a dangling pointer).
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/dirty_regions.h"
#include "engine/render/texture.h"

namespace engine::render_detail {

struct Device;
struct StretchJob;
struct PictureJob;
class StretchWorker;

// A texture drawn again and again at one scaled size, kept stretched at that size (scaled_copies.cpp).
// A prepared one is stretched ahead for a capture; until its job is done the worker writes its pixels.
struct ScaledCopy {
    SDL_Rect src{};
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // null while only seen once
    TileCoverage coverage;
    uint64_t lastFrame = 0;
    std::shared_ptr<StretchJob> job;  // prepared stretches: being made on the worker
    size_t bytes() const { return texture ? size_t(w) * size_t(h) * 4 : 0; }
};

// A texture's picture turned to one angle (to the half degree) and kept (turned_copies.cpp).
struct TurnedCopy {
    SDL_Rect src{};
    double w = 0, h = 0;            // the quad's size in target pixels
    double pivotX = 0, pivotY = 0;  // the pivot from the quad's top-left corner
    int halfDegrees = 0;
    bool flipX = false, flipY = false;
    uint32_t tint = 0xFFFFFF;       // 0xRRGGBB multiplied into the picture
    SDL_Rect at{};                  // the picture, from the whole pixel the pivot sits on
    SDL_Texture* texture = nullptr;  // null while only asked for once
    TileCoverage coverage;
    uint64_t lastFrame = 0;
    size_t bytes() const { return texture ? size_t(at.w) * size_t(at.h) * 4 : 0; }
};

// Kept stretched and turned copies are forgotten after this many frames without a draw.
constexpr uint64_t kKeptCopyUnusedFrames = 120;

// Forgets the copies of `copies` not drawn for kKeptCopyUnusedFrames, taking their bytes off `bytes`.
template <typename Copy>
void DropUnusedCopies(std::vector<Copy>& copies, uint64_t frame, size_t& bytes) {
    for (size_t i = copies.size(); i-- > 0;) {
        Copy& c = copies[i];
        if (frame - c.lastFrame < kKeptCopyUnusedFrames) continue;
        bytes -= c.bytes();
        if (c.texture) SDL_DestroyTexture(c.texture);
        copies.erase(copies.begin() + std::ptrdiff_t(i));
    }
}

struct NativeTexture {
    SDL_Texture* texture = nullptr;
    Device* device = nullptr;
    Texture* owner = nullptr;
    int w = 0, h = 0;
    bool opaqueBlend = false;
    std::vector<ScaledCopy> scaled;
    std::vector<ScaledCopy> prepared;  // stretched ahead for a capture (Device::PrepareStretch)
    std::vector<TurnedCopy> turned;
    ~NativeTexture();
    // Forgets the kept and prepared stretches (waiting for a prepared one the worker is still making):
    // before the device pixels change or go.
    void DropScaledCopies();
    void DropTurnedCopies();
};

// Reads the device copy back into `out` (its size already set; RGBA bytes); false when it cannot.
bool ReadDeviceCopy(const NativeTexture& native, Image& out);

struct Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The software renderer's target when it is ours: the headless surface, or (with a window) the
    // window's framebuffer seen as ARGB8888 (BindFramebuffer).
    SDL_Surface* surface = nullptr;
    bool framebuffer = false;  // `surface` is the window's framebuffer: Display::Present shows parts of it
    // Draws into the window's own framebuffer through a surface of the textures' format over its pixels:
    // SDL's window renderer would copy every opaque pixel into the framebuffer's alpha-less format one at a
    // time, where the same format is a plain memory copy. False (nothing changed) when the framebuffer's
    // pixels are not 32-bit RGB in that order. Again after a resize (the textures are uploaded anew).
    bool BindFramebuffer();
    // The target keeps what was drawn from frame to frame (only the software renderer's own surfaces are
    // known to).
    bool KeepsPixels() const { return surface != nullptr; }
    // The last frame's ops (Renderer::SetIncremental), valid while the target still shows that frame.
    std::vector<DrawOp> survey;
    bool surveyValid = false;
    int surveyW = 0, surveyH = 0;
    // What was drawn since the last present (target pixels, rows down); all of it after an expose.
    std::vector<SDL_Rect> presentRects;
    bool presentAll = true;
    std::unordered_set<Texture*> textures;
    // The off-screen target of the last snapshot and the read-back scratch, kept for the next snapshot:
    // making and freeing an 8 MB target and buffer per picture cost more than drawing the picture (the
    // fresh pages are faulted in and zeroed every time). The target goes with the device's textures.
    SDL_Texture* captureTarget = nullptr;
    int captureW = 0, captureH = 0;
    std::vector<uint32_t> readBack;
    // 1:1 copies skip empty tiles and copy opaque ones unblended (coverage.h), on the software renderer
    // (a GPU blends a whole copy for next to nothing); off only to compare.
    bool tiledCopies = true;
    bool software();  // SDL's software renderer (the headless one, or the window without a GPU)
    std::vector<CoverageRun> runs;  // scratch of DrawContext's tiled copies
    // Scaled copies kept stretched, on the software renderer (see scaled_copies.cpp): the frame count
    // that tells a repeated copy from a passing one, and the bytes held, under a budget.
    uint64_t frame = 0;
    size_t scaledBytes = 0;
    static constexpr size_t kScaledBudget = size_t(16) << 20;
    // The kept stretched copy of `src` of `texture` at w x h (bilinear, or nearest pixel for a pixelated
    // texture), made on its second frame of use (the first for a texture marked stretchKeptAtOnce); null
    // when there is none (yet, or over the budget). The caller checks that it gives the renderer's pixels.
    ScaledCopy* ScaledCopyOf(Texture& texture, const SDL_Rect& src, int w, int h);
    // Any other smooth scaled copy: `src` of `texture` stretched to w x h into the top-left corner of the
    // kept scratch texture (tiles in scratchCoverage); null when it cannot (then the renderer's own way).
    SDL_Texture* StretchOnce(Texture& texture, const SDL_Rect& src, int w, int h);
    // Turned or mirrored copies (turned_copies.cpp) of `src` of a texture over the quad `q` (target pixels,
    // rows down).
    struct TurnedQuad {
        double left, top, w, h;  // the unturned quad
        double cx, cy;           // the point it turns about
        double degrees;          // counter-clockwise on screen
        bool flipX, flipY;       // mirrored inside the quad
    };
    // The kept picture for q's angle to the half degree with `tint` (0xRRGGBB) multiplied in, made now if
    // need be, placed from the pivot's whole pixel (`at`: where it goes); null when it is too large, over
    // the budget, or asked for the first time.
    const TurnedCopy* TurnedCopyOf(Texture& texture, const SDL_Rect& src, const TurnedQuad& q, uint32_t tint,
                                   SDL_Rect& at);
    size_t turnedBytes = 0;
    static constexpr size_t kTurnedBudget = size_t(8) << 20;
    // Any other: sampled at its exact angle into the top-left corner of the scratch over the part of its
    // turned bounds inside `area` (the target and the clip); `at` is where that part goes (empty when
    // nothing shows). False when it cannot (then the renderer's own way).
    bool TurnOnce(Texture& texture, const SDL_Rect& src, const TurnedQuad& q, const SDL_Rect& area, SDL_Rect& at);
    // Forgets the kept turned pictures no frame has used for a while.
    void SweepTurnedCopies();
    // The scratch, at least w x h; false when that would pass kScratchPixels or cannot be made.
    bool EnsureScratch(int w, int h);
    SDL_Texture* scratch = nullptr;
    int scratchW = 0, scratchH = 0;
    uint64_t scratchUsed = 0;
    TileCoverage scratchCoverage;
    static constexpr size_t kScratchPixels = size_t(2560) * 1440;  // 14 MB at most, dropped when unused
    void DropScratch();
    // Stretches ahead, on the device's worker, the copy of `src` of `texture` at w x h that a coming
    // capture will ask for (a snapshot draws the room at another scale than the screen): the capture then
    // copies it 1:1. Kept until the texture's pixels change or it goes unused for kPreparedFrames frames,
    // all of them under kPreparedBudget bytes; nothing when one is kept already.
    void PrepareStretch(Texture& texture, const SDL_Rect& src, int w, int h);
    // The prepared stretch of that copy, once the worker has made it (waited for when still in the
    // making); null when there is none.
    ScaledCopy* PreparedStretchOf(Texture& texture, const SDL_Rect& src, int w, int h);
    // Waits for every prepared stretch (and the prepared picture) still in the making.
    void FinishPreparedStretches();
    size_t preparedBytes = 0;
    static constexpr size_t kPreparedBudget = size_t(32) << 20;
    static constexpr uint64_t kPreparedFrames = 1800;  // half a minute: a level's last step
    std::shared_ptr<StretchWorker> stretchWorker;  // started with the first prepared stretch
    // A w x h RGBA picture for a coming capture's read-back, made on the worker (one at a time); a
    // capture of that size takes it (TakePicture: true) instead of a fresh one.
    void PreparePicture(int w, int h);
    bool TakePicture(int w, int h, std::vector<uint8_t>& pixels);
    std::shared_ptr<PictureJob> preparedPicture;
    // Called once per frame: forgets the stretched copies (and the scratch) no frame has used for a while.
    void SweepScaledCopies();

    // Device copies of big textures that were let go, kept for the next texture of the same size: a fresh
    // full-screen device copy costs the frame that makes it (the software renderer zeroes its new surface,
    // tens of megabytes of fresh pages), a kept one nothing. Only whole-picture uploads fill one, so no old
    // pixel is ever shown; spares unused for a while, and those past the budget, are destroyed.
    struct Spare {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t since = 0;  // the frame it was let go in
    };
    std::vector<Spare> spares;
    size_t spareBytes = 0;
    static constexpr int kSpareMinPixels = 1 << 20;          // smaller ones are cheap to make
    static constexpr size_t kSpareBudget = size_t(60) << 20;  // two full-screen story pages at 1080 x 1920
    int spareHits = 0;                                        // device copies taken from the spares
    // The sizes asked for ahead (Reserve), each for ten seconds after it was last asked for or taken:
    // only device copies of these sizes are kept when let go, so a scene that leaves does not keep its
    // big backgrounds beside the next scene's art.
    struct WantedSize {
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };
    std::vector<WantedSize> wantedSizes;
    // Takes `texture` (w x h) as a spare; false when it is not worth keeping (the caller destroys it): too
    // small, past the budget, or of a size nobody asked for.
    bool KeepSpare(SDL_Texture* texture, int w, int h);
    // Makes spares of w x h until `count` of them are kept (within the budget).
    void Reserve(int w, int h, int count);
    // A spare of exactly w x h, or null.
    SDL_Texture* TakeSpare(int w, int h);
    WantedSize* Wanted(int w, int h);
    void DropSpares();
    // Called once per frame: destroys the spares no texture has taken for a while.
    void SweepSpares();

    ~Device();
    void ReleaseTextures();
    // A device copy of `texture` (its pixels not uploaded yet: a spare still holds its old ones); null with
    // a warning on failure.
    SDL_Texture* Create(Texture& texture);
    // Part of a big texture's first upload, ahead of its first draw: the device copy is created and at
    // most `maxRows` more rows of the waiting area are copied. True once nothing waits (false on failure).
    bool RealizeSome(Texture& texture, int maxRows);
    // The device copy of `texture`, created or refreshed (dirty rect) as needed; null on failure.
    SDL_Texture* Realize(Texture& texture);
    // A w x h render target for snapshots (the kept one when the size matches); null on failure.
    SDL_Texture* CaptureTarget(int w, int h);
    int width() const;
    int height() const;

private:
    int software_ = -1;  // unknown until asked
};

}  // namespace engine::render_detail
