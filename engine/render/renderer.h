// The Renderer service: draws the frame. Render() draws the cameras of the active and persistent scenes in
// increasing depth (ties: creation order), each into its viewport: clear with its background colour, then
// every enabled Drawable on a visible object whose layer is in the camera's culling mask and whose bounds
// meet the view, sorted by sorting.h's rule. Screen overlays (UI canvases) follow, over all cameras.
//
// It draws into a Display. The app attaches the window's; without one the renderer makes a headless
// display (software renderer on an off-screen surface) of the screen size the first time it draws, so
// tests and automation get the same pixels on every machine.
//
// Snapshots: RenderCameraToImage renders one camera once into a target of any size (the level-end
// picture is 1920 x 1080 on any screen) and reads back a rect of it.
#pragma once

#include <memory>

#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"

namespace engine {

class Display;
class Texture;

struct RenderStats {
    int cameras = 0;
    int drawables = 0;   // drawn
    int culled = 0;      // skipped by bounds
    int drawCalls = 0;
    int tiledCopies = 0;    // 1:1 copies drawn by tiles
    int keptStretches = 0;  // scaled copies drawn from a kept stretch
    int onceStretches = 0;  // scaled copies stretched into the scratch
    int preparedStretches = 0;  // scaled copies drawn from a stretch prepared ahead (PrepareCapture)
    int turnedCopies = 0;   // turned, mirrored or tinted copies by pictures the engine samples (kept or scratch)
    size_t keptTurnedBytes = 0;  // the kept turned pictures' pixels, all textures
    int64_t redrawnPixels = 0;   // drawn again this frame: the whole screen, or where it changed (SetIncremental)
    int redrawnRects = 0;
    // An overlay that may cover the screen (Drawable::mayCoverScreen) covered all of it with an opaque
    // fill: nothing below it was drawn.
    bool screenCovered = false;
};

// What the drawing device holds in memory besides the textures' CPU pixels.
struct DeviceMemory {
    int copies = 0;            // textures with a device copy
    int64_t copyBytes = 0;     // their pixels
    int64_t stretchBytes = 0;  // kept and prepared stretches of scaled copies, kept turned pictures
    int64_t scratchBytes = 0;  // the scratch of one-off stretches and the snapshot target
    int64_t spareBytes = 0;    // device copies let go, kept for the next texture of their size
};

class Renderer : public Service {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer() override;

    // Draws into `display` (not owned; null detaches). Detach before destroying the display.
    void Attach(Display* display);
    Display& display();
    bool hasDisplay() const { return display_ != nullptr; }

    // Draws the whole frame into the display's screen (the window's back buffer, or the headless surface).
    void Render();
    void Render(Runtime&) { Render(); }

    // Renders `camera` once into a w x h target and reads back `rect` (screen coordinates of the target:
    // origin lower left; empty rect = all) as RGB24 or RGBA32 rows, top row first. The camera's aspect
    // follows the target while it renders; the screen is untouched.
    Image RenderCameraToImage(Camera& camera, int w, int h, PixelFormat format = PixelFormat::RGB24,
                              PixelRect rect = {});
    // Readies a coming RenderCameraToImage of `camera` at w x h without drawing anything: the smooth
    // scaled copies it would ask for as the scene stands are stretched ahead on a worker, so that the
    // capture copies them 1:1 (a snapshot at another scale than the screen's pays for its stretches
    // here, off the game thread), and the picture it reads back into is allocated there too. What changes
    // meanwhile is stretched at capture as before: a copy whose picture changed or that is drawn at
    // another size finds nothing prepared. Software renderer only.
    void PrepareCapture(Camera& camera, int w, int h);
    // Waits until what PrepareCapture asked for is made (benchmarks and tests).
    void FinishPreparing();
    // The last rendered frame of the screen, or a rect of it (origin lower left).
    Image ReadScreen(PixelFormat format = PixelFormat::RGBA32, PixelRect rect = {});
    // Renders the current frame at the screen size and reads it back (automation `screenshot`, F12).
    Image Screenshot(PixelFormat format = PixelFormat::RGBA32);

    // Uploads part of a big texture before its first draw, so that no single frame pays for all of it
    // (a full-screen picture is tens of megabytes): at most `maxPixels` pixels per call (main thread).
    // True once the texture is ready to draw; true at once before any display exists (nothing to upload
    // to: the first draw uploads it).
    bool Preload(Texture& texture, int maxPixels);

    // Makes `count` device copies of w x h ahead, kept for the next textures of exactly that size (a
    // fresh full-screen one costs a frame: the software renderer zeroes tens of megabytes of new pages).
    // For a frame that is long anyway (a scene's first), ahead of pictures made later. Kept about two
    // seconds unused, within 60 MB of kept copies; nothing before any display exists.
    void ReserveTextures(int w, int h, int count);

    // Gives the texture's device copy back now (kept as a spare for the next texture of its size, see
    // ReserveTextures), so that the texture itself may then be destroyed on any thread: freeing a
    // full-screen picture's pixels costs the main thread milliseconds. Main thread; drawing it again
    // makes a new device copy. A texture whose CPU copy was let go gets it back first (read from the
    // device copy), so only give back what was kept on the CPU too (a painted-into picture), or art whose
    // pixels are kept packed (Texture::restorable: nothing is read back, the next draw unpacks them).
    void ReleaseDeviceCopy(Texture& texture);

    const RenderStats& lastStats() const { return stats_; }
    // This frame was drawn (Render) with the screen covered (RenderStats::screenCovered): false when the
    // frame was not drawn at all (headless runs draw only for screenshots).
    bool screenCoveredThisFrame() const { return stats_.screenCovered && drewThisFrame(); }
    bool drewThisFrame() const { return renderedFrame_ == runtime_.time.frameCount; }
    // What the attached (or own headless) display's device holds now; all zero before it exists.
    DeviceMemory deviceMemory() const;
    // The same for the last RenderCameraToImage (which leaves lastStats() to the screen's frame).
    const RenderStats& lastCaptureStats() const { return captureStats_; }

    // 1:1 copies go by the texture's tiles (empty ones skipped, opaque ones unblended); the same pixels
    // as whole-picture copies, which `false` restores so that tests and benchmarks can compare the two.
    void SetTiledCopies(bool on) { tiledCopies_ = on; }
    // Where the screen still holds the previous frame (the software renderer's window framebuffer, the
    // headless surface), draw only the parts that changed since and show only those (Display::Present):
    // the very pixels of a whole frame (dirty_regions.h). Off by default: whole frames.
    void SetIncremental(bool on) { incremental_ = on; }
    // Draws the whole frame even where nothing changed; with SetIncremental on, the next frame is drawn
    // from this one (a reference frame for tests, a screen whose pixels were lost).
    void RenderWhole() {
        whole_ = true;
        Render();
        whole_ = false;
    }

private:
    // With `plan`, nothing is drawn: the stretches the copies would ask for are listed instead.
    // With `survey`, nothing is drawn either: the copies and fills are listed (dirty_regions.h).
    void DrawCamera(Camera& camera, int targetW, int targetH, std::vector<DrawContext::Stretch>* plan = nullptr,
                    std::vector<render_detail::DrawOp>* survey = nullptr);
    // Draws overlays[first..] (the screen overlays in draw order), or lists them into `survey`.
    void DrawOverlays(int targetW, int targetH, const std::vector<Drawable*>& overlays, size_t first,
                      std::vector<render_detail::DrawOp>* survey = nullptr);

    Runtime& runtime_;
    Display* display_ = nullptr;
    std::unique_ptr<Display> ownDisplay_;
    RenderStats stats_, captureStats_;
    bool tiledCopies_ = true;
    bool incremental_ = false;
    bool whole_ = false;  // RenderWhole
    const std::vector<PixelRect>* redraw_ = nullptr;  // the rects drawn again in this frame, null: all of it
    // What each clear of a surveyed frame fills, in drawing order (the screen's, then the cameras').
    std::vector<std::vector<PixelRect>> clearFills_;
    size_t nextClear_ = 0;
    bool useClearFills_ = false;
    const std::vector<PixelRect>& NextClearFills();
    uint64_t renderedFrame_ = ~uint64_t(0);  // the frame count of the last Render
};

}  // namespace engine
