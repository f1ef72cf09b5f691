// The make-up's painted pictures ("眉毛", "野生眉", "眼影", "高光", "眼线", "口红"), kept between visits in
// the picture store: each is a PNG at LevelDesign::Gallery::GetPath(name), the store's own path rule, so the
// files are the ones TextureManager writes and reads.
//
// Saving copies a surface's active layer on the game thread (one memcpy) and leaves the PNG encoding and
// the atomic file replacement to PictureWriter's worker, so leaving a paint step never stalls a frame. A
// newer picture of a name supersedes an older one still waiting. A load of a name whose write is still
// waiting takes the waiting pixels, so a step back and forth never sees an older file. Pending writes are
// finished when a scene ends and when the runtime ends: the next scene (or the next run) finds them.
//
// Loading tells a missing picture (normal before the first save) from a damaged one (not a PNG, cut short,
// unreadable): both leave the surface's layer as it was, and a damaged one is a warning naming the file.
// A picture of another size is scaled into the surface, as any picture put into a layer is.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/render/image.h"

namespace engine {
class PaintSurface;
}

namespace game {

class PictureWriter : public engine::Service {
public:
    explicit PictureWriter(engine::Runtime& runtime);
    ~PictureWriter() override;

    // Queues `picture` (RGBA) to be written as PNG to `path`; returns at once.
    void Write(std::string path, std::shared_ptr<const engine::Image> picture);
    // The picture still waiting to be written to `path`, or null.
    std::shared_ptr<const engine::Image> Pending(const std::string& path) const;
    // Waits until every queued write is on disk (or has failed, logged).
    void Flush();
    int written() const;
    int failed() const;

    void OnSceneEnding(engine::Scene&) override { Flush(); }
    void EndOfFrame() override;

private:
    struct Job {
        std::string path;
        std::shared_ptr<const engine::Image> picture;
    };
    void Run();
    void WriteNext(std::unique_lock<std::mutex>& lock);  // the queue's first job; lock held around it
    void DrainHere();                                     // where there is no worker: on the game thread

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    Job current_;  // being written: still "pending" for loads until it is on disk
    bool busy_ = false;
    bool stop_ = false;
    int written_ = 0, failed_ = 0;
    std::thread worker_;
};

namespace MakeUpPictures {

enum class Load { Missing, Loaded, Damaged };

// Stores the active layer of `surface` (its own width and height) as the picture `name`.
void Save(engine::PaintSurface& surface, const std::string& name);

// The stored picture `name` into layer 1 of `surface` when there is a readable one. `width` x `height` is
// the size the caller asks for; as with the picture store, the stored picture keeps its own size and the
// surface scales it. Missing and damaged leave the layer untouched (damaged: a warning).
Load LoadInto(engine::PaintSurface& surface, const std::string& name, int width, int height);

// The stored picture itself (for tests and tools): false when missing or damaged.
bool Read(const std::string& name, engine::Image& out, Load* why = nullptr);

}  // namespace MakeUpPictures

}  // namespace game
