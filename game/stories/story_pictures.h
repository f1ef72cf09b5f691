// StoryPictures: the pictures of one story, rasterized just ahead of showing.
//
// A story picture fills the screen's height (3413 x 1920 pixels on a 1080 x 1920 phone, 26 MB, about a
// third of a second of one core to rasterize), so a story is never rasterized whole. Picture 0 is made at
// once as a preview at `previewScale` of its size (a quarter of the pixels at 0.5: the viewer's first
// frame comes that much sooner, drawn scaled up), and one worker thread makes picture 0 at full size and
// then the later ones in order, at most `ahead` pictures past the one shown, while the main thread goes on
// drawing. Sharp(i) is the full-size picture once made. Pictures the viewer has turned past are dropped
// (Release). The disk cache of the art serves pictures seen before.
// Get(i) waits for picture i if the worker has not finished it (only when pages turn faster than the
// worker rasterizes). A picture that cannot be made is the placeholder, with a warning naming it.
//
// The worker also decides each texture's opacity, so the first draw of a page skips that scan, and the
// object joins its worker when destroyed (a scene that ends mid-story waits at most for one picture).
// Pictures turned past are freed on the worker too (Dispose).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {
class ArtCache;
class Renderer;
}

namespace game {

class StoryPictures {
public:
    // `density` as the art cache takes it: the pictures' authored size times density is their pixel size.
    StoryPictures(const engine::ArtCache& cache, std::vector<std::string> names, float density, int ahead = 1,
                  float previewScale = 1);
    ~StoryPictures();
    StoryPictures(const StoryPictures&) = delete;
    StoryPictures& operator=(const StoryPictures&) = delete;

    size_t size() const { return names_.size(); }
    // Picture i (main thread); waits for the worker when it is not made yet. Null for i out of range.
    engine::SpriteRef Get(size_t i);
    // Picture i at full size, or null while only its preview (or nothing) is made; never waits.
    engine::SpriteRef Sharp(size_t i);
    // Whether picture i is made (without waiting).
    bool Ready(size_t i);
    // The viewer now shows picture i: the worker may go on up to i + ahead.
    void Showing(size_t i);
    // Drops picture i (it is made again if asked for later).
    void Release(size_t i);
    // Lets a picture the viewer no longer shows go: its device copy back to the renderer at once (main
    // thread), its pixels freed on the worker (tens of megabytes, milliseconds of the main thread), before
    // the worker's next picture. Only a picture held by `sprite` alone; any other is just let go here.
    void Dispose(engine::SpriteRef sprite, engine::Renderer& renderer);
    // Where there are no worker threads: makes the next picture the worker would have (one per call, on
    // this thread); the viewer calls it once a frame. Does nothing where a worker runs.
    void MakeNextHere();
    // Pictures held now (for tests and benchmarks).
    int Held();

private:
    engine::SpriteRef Make(size_t i, float density) const;
    void Work();

    const engine::ArtCache& cache_;
    std::vector<std::string> names_;
    float density_;
    size_t ahead_;

    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<engine::SpriteRef> made_;
    std::vector<engine::SpriteRef> disposals_;  // for the worker to free
    std::vector<bool> sharp_;
    size_t showing_ = 0;
    size_t next_ = 1;  // the next picture the worker makes
    int making_ = -1;  // the picture the worker is making now
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace game
