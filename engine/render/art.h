// Art: SVG files, one per sprite, under <art root>/<folder>/<name>.svg (the art root is content/art).
// A folder is rasterized when its scene loads, on the loading worker, in parallel, at the screen's pixel
// density (screen height / 1920: the scenes are authored for 1080 x 1920 at 100 px per world unit), so
// sprites stay sharp on any screen while keeping their world size (pixelsPerUnit = 100 * density).
// Rasterized pixels are cached on disk under <cache dir>/art-<file hash>-<w>x<h>.px, so a second start
// skips the rasterizer.
//
// A missing or unreadable file gives a warning naming it and a magenta checker placeholder, never a
// crash: players see that something is missing and the log says what.
//
// Names are "<folder>/<name>" without ".svg" ("bath/ball"). A folder may be a path ("character/dogs") and
// may carry a framing, "<folder>@<percent>" ("character@40/head"): the same files at 40 % of their
// authored size, rasterized for that size (each framing is its own set). Every name asked for is remembered, so a test
// can build a scene and check that all of its art exists (requested() / missing()).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/sprite.h"

namespace engine {

class Renderer;

struct ArtSettings {
    std::string artRoot;   // content/art; empty: <GT content>/art unknown, every lookup is a placeholder
    std::string cacheDir;  // <data root>/cache; empty: no disk cache
    int threads = 0;       // rasterizer threads; 0: the usable CPUs (minus one off the main thread), at most 8
};

// The density art is rasterized at for a screen: the scale the scenes are shown at. A screen taller than
// the 1080 x 1920 design keeps the design's width (cameras and canvases fit the width), a wider one keeps its
// height, so the shown scale is the smaller of the two ratios; rasterizing at the height's ratio on a tall
// phone would spend memory on pixels that are only scaled down again.
inline float ArtDensity(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.f;
    const float byWidth = float(screenWidth) / 1080.f, byHeight = float(screenHeight) / 1920.f;
    return byWidth < byHeight ? byWidth : byHeight;
}

// Rasterizes one SVG file at `density` (thread-safe). False with *error when the file is missing or does
// not parse. The output size is the SVG's authored size times density, rounded, at least 1 x 1.
bool RasterizeSvgFile(const std::string& path, float density, Image& out, std::string* error = nullptr);
bool RasterizeSvg(const std::string& svgText, float density, Image& out, std::string* error = nullptr);

// The rasterized art of one folder. Made on any thread; read on the main thread.
class ArtSet {
public:
    ArtSet(std::string folder, float density) : folder_(std::move(folder)), density_(density) {}
    const std::string& folder() const { return folder_; }
    float density() const { return density_; }
    // The sprite of `name` (without folder), or null when the folder has no such file.
    SpriteRef Find(const std::string& name) const;
    std::vector<std::string> names() const;
    // The textures of its sprites, in the order of their names.
    std::vector<Texture*> textures() const;
    void Add(const std::string& name, SpriteRef sprite);
    double rasterMs = 0;    // time spent rasterizing (0 when everything came from the disk cache)
    int fromCache = 0;      // files read from the disk cache
    int rasterized = 0;     // files rasterized

private:
    std::string folder_;
    float density_;
    std::unordered_map<std::string, SpriteRef> sprites_;
};

// The process's art cache: folders by name, each owned by the scene that loaded it and released with it.
class ArtCache : public Service {
public:
    explicit ArtCache(Runtime& runtime);
    void Configure(ArtSettings settings);
    const ArtSettings& settings() const { return settings_; }

    // Thread-safe: rasterizes (or reads from the disk cache) every .svg of the folder, in parallel.
    // Call it from a scene's prepare step; a missing folder gives an empty set and a warning. A folder the
    // cache holds now at the same density (the scene being left used it too) is handed on as it is: the
    // next scene shares its textures instead of a second copy of them, already uploaded.
    std::shared_ptr<ArtSet> Prepare(const std::string& folder, float density) const;
    // Main thread: makes a prepared set available to Sprite(); it is dropped when the scene with
    // `ownerBuildIndex` ends (kProcessWide: kept for the whole process, for art of persistent objects).
    static constexpr int kProcessWide = -1000000;
    void Adopt(std::shared_ptr<ArtSet> set, int ownerBuildIndex);

    // "folder/name": the sprite, loading its folder at once (main thread) if no scene prepared it.
    // Unknown names give the placeholder, a warning naming the file, and an entry in missing().
    SpriteRef Sprite(const std::string& folderAndName);
    bool Has(const std::string& folderAndName);

    // Thread-safe: one file "folder/name" at `density` (from the disk cache or the rasterizer), for art
    // too big to rasterize a whole folder of at once (story pictures: one page each, made just ahead of
    // showing). Not held by the cache; null with *error when the file is missing or unusable.
    SpriteRef LoadFile(const std::string& folderAndName, float density, std::string* error = nullptr) const;
    // The pixel size LoadFile would give `folderAndName` at `density`, from the file's root alone (nothing
    // rasterized); false when the file is missing or has no size.
    bool PixelSizeOf(const std::string& folderAndName, float density, int& w, int& h) const;

    // Every name asked for through Sprite()/Has(), in first-asked order; the ones that were missing.
    const std::vector<std::string>& requested() const { return requested_; }
    const std::vector<std::string>& missing() const { return missing_; }
    void ClearRequests() { requested_.clear(); missing_.clear(); }

    // The folders currently held.
    std::vector<std::string> loadedFolders() const;

    void OnSceneEnding(Scene& scene) override;
    void OnSceneActivated(Scene& scene) override;
    // Main thread, at the end of every frame: art prepared by a background load (its scene held back
    // behind a fade) is made into device copies and uploaded, a budget of pixels a frame, in frames drawn
    // with the screen covered (Renderer::screenCoveredThisFrame: the fade at black), before its scene
    // starts or after, while the fade is still black: the scene's first frames do not create and upload
    // all of it at once, and the scene being left holds its own copies alone while it shows. Covered
    // before the coming scene starts (a load slower than the fade), the art only the leaving scene holds
    // lets its device copies go first. A started scene not covered draws (and uploads) the rest itself.
    void EndOfFrame() override;
    // A background load's art is prepared and not all of it uploaded yet (a fade-in waits at black for it).
    // Art a scene prepared on the main thread (the first one) keeps its CPU pixels for the first frame
    // drawn after it is adopted; what that frame did not upload then keeps only its packed pixels.
    bool HasComingArt() const;
    // Pixels of coming art made ready per frame: creating a fresh device copy counts its whole size (the
    // software renderer zeroes it), an upload the rows it copies. About 6 ms of one core at the most: a
    // covered frame draws next to nothing else.
    static constexpr int kComingPixelsPerFrame = 2000000;

private:
    void LetLeavingDeviceCopiesGo(Renderer& renderer);
    // Art held on the CPU that the frame just drawn did not upload (a set prepared on the main thread:
    // the first scene's, drawn at once without unpacking) keeps only its packed pixels from then on.
    void LetUndrawnPixelsGo();
    bool unpackedToLetGo_ = false;
    struct Held {
        std::shared_ptr<ArtSet> set;
        int owner;
    };
    Runtime& runtime_;
    std::thread::id mainThread_;  // the thread that made the cache: the frame loop's
    ArtSettings settings_;
    std::unordered_map<std::string, Held> folders_;  // written on the main thread under heldMutex_
    mutable std::mutex heldMutex_;                  // for Prepare's look-up from a loading worker
    // Sets prepared off the main thread and not adopted yet: handed over by the worker, then uploaded a
    // part per frame (textures before `next` are ready).
    struct Coming {
        std::weak_ptr<ArtSet> set;
        std::vector<Texture*> textures;  // the set's, listed on the first visit (alive while the set is)
        bool listed = false;
        bool adopted = false;  // its scene has started (behind a cover still, or drawing it itself)
        size_t next = 0;
    };
    mutable std::mutex comingMu_;
    mutable std::vector<std::weak_ptr<ArtSet>> handedOver_;  // by workers, under comingMu_
    // Folders a background load was handed on as they are (held now, wanted by the coming scene too):
    // their device copies stay. Until the next scene activates; under comingMu_.
    mutable std::vector<std::weak_ptr<ArtSet>> sharedWithComing_;
    std::vector<Coming> coming_;
    std::vector<std::string> requested_, missing_;
    SpriteRef placeholder_;
};

// The magenta/black checker drawn where art is missing (1 x 1 world unit).
SpriteRef PlaceholderSprite();

// ---- lint -------------------------------------------------------------------------------------------
// What SDL_image's SVG loader cannot draw: <text>, <use>, <pattern>, <image>, clipPath, mask, filter, and
// linear gradients with unitless bounding-box coordinates (drawn as one flat colour). Also a root
// data-anchor that cannot place the piece: without a viewBox, unreadable, outside the viewBox, or given
// together with data-pivot (two pivots that may disagree).
struct ArtLintIssue {
    std::string file;
    int line = 0;
    std::string message;
};
std::vector<ArtLintIssue> LintSvg(const std::string& svgText, const std::string& fileName = "");
// Every .svg below `root`, recursively.
std::vector<ArtLintIssue> LintArtFolder(const std::string& root);

}  // namespace engine
