// The level-end snapshot: a picture of what a camera sees, at a fixed size whatever the screen, kept as
// the file <persistent>/ScreenShot.png.
//
// CaptureScreen(came, r) renders `came` once into a target of r's size (truncated to whole pixels),
// reads the rect back and returns it as a texture (no mipmaps in this engine); the file is the picture
// as 24-bit RGB (no alpha). The PNG is
// encoded and written on the SnapshotWriter's worker thread, so the game thread pays only render and
// read-back; the file is replaced atomically (temporary file, then rename), so a reader sees the old
// picture or the new one, never a part. Writes run in request order and a newer picture supersedes an
// older one still waiting, so two level ends in a row leave the latest. The writer finishes pending
// writes when a scene ends and when the runtime ends, so a picture asked for is never lost to a quick
// scene change.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {
class Camera;
}

namespace game {

constexpr int kSnapshotWidth = 1920;
constexpr int kSnapshotHeight = 1080;
constexpr const char* kScreenShotName = "/ScreenShot.png";

class SnapshotWriter : public engine::Service {
public:
    explicit SnapshotWriter(engine::Runtime& runtime);
    ~SnapshotWriter() override;

    // Queues `picture` to be written as PNG to `path`; returns at once.
    void Write(std::string path, std::shared_ptr<const engine::Image> picture);
    // The same from a texture's own pixels, read (never changed) on the worker, so the game thread copies
    // nothing. The worker's reference is handed back and dropped on the game thread: a texture that was
    // drawn must not die on another thread.
    void Write(std::string path, engine::TextureRef texture);
    // Waits until every queued write is on disk.
    void Flush();
    int written() const;  // files written so far
    int failed() const;   // writes that failed (logged)

    void OnSceneEnding(engine::Scene&) override { Flush(); }
    void EndOfFrame() override;

private:
    struct Job {
        std::string path;
        std::shared_ptr<const engine::Image> picture;
        engine::TextureRef texture;
    };
    void Queue(Job job);
    void Run();
    void Process(Job job, std::unique_lock<std::mutex>& lock);  // lock held on entry and on return
    void DrainHere();     // where there is no worker: the queue, on the game thread
    void DropReleased();  // game thread

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<engine::TextureRef> released_;  // done with on the worker, dropped on the game thread
    bool busy_ = false;
    bool stop_ = false;
    int written_ = 0, failed_ = 0;
    std::thread worker_;
};

// The snapshot file of the persistent data folder.
std::string ScreenShotPath();

// The picture of `came` over `r` (pixels), as a texture; its PNG goes to ScreenShotPath() in the background.
// An empty rect gives a null texture (and a warning).
engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r);

// Readies the level-end snapshot of `came` (kSnapshotWidth x kSnapshotHeight) while the level finishes:
// the room's art is stretched to the snapshot's scale on a worker, so that the snapshot's frame copies it
// 1:1. Whatever changes in between is drawn as it is at the snapshot (never a stale stretch).
void PrepareSnapshot(engine::Camera& came);

}  // namespace game
