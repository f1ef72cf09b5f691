#include "game/kit/snapshot.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "game/state/process.h"

namespace game {

SnapshotWriter::SnapshotWriter(engine::Runtime&) {
    if constexpr (engine::kWorkerThreads) worker_ = std::thread([this] { Run(); });
}

SnapshotWriter::~SnapshotWriter() {
    if (!worker_.joinable()) {
        DrainHere();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();  // the worker drains the queue before it stops: a requested picture is never lost
}

void SnapshotWriter::EndOfFrame() {
    // Without a worker the pictures are encoded here, after the frame that asked for them was drawn.
    if (!worker_.joinable()) DrainHere();
    DropReleased();
}

void SnapshotWriter::DrainHere() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        Process(std::move(job), lock);
    }
}

void SnapshotWriter::Write(std::string path, std::shared_ptr<const engine::Image> picture) {
    Queue({std::move(path), std::move(picture), nullptr});
}

void SnapshotWriter::Write(std::string path, engine::TextureRef texture) {
    Queue({std::move(path), nullptr, std::move(texture)});
}

void SnapshotWriter::Queue(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A waiting write of the same file is superseded: only the newest picture matters.
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->path == job.path) {
                if (it->texture) released_.push_back(std::move(it->texture));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SnapshotWriter::Flush() {
    if (!worker_.joinable()) DrainHere();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    DropReleased();
}

void SnapshotWriter::DropReleased() {
    std::vector<engine::TextureRef> drop;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        drop.swap(released_);
    }
}

int SnapshotWriter::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

int SnapshotWriter::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void SnapshotWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stop_) break;
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        Process(std::move(job), lock);
    }
    idle_.notify_all();
}

void SnapshotWriter::Process(Job job, std::unique_lock<std::mutex>& lock) {
    {
        busy_ = true;
        lock.unlock();
        std::string error;
        // The picture has no alpha: the file is 24-bit RGB whatever the source's format.
        const engine::Image& src = job.texture ? job.texture->image() : *job.picture;
        const bool ok = src.channels == 3 ? engine::WritePngFile(job.path, src, {}, &error)
                                          : engine::WritePngFile(job.path, src.Converted(3), {}, &error);
        if (!ok) engine::Log::Warning("kit", "the level snapshot was not written to " + job.path + ": " + error);
        lock.lock();
        if (job.texture) released_.push_back(std::move(job.texture));
        busy_ = false;
        ok ? ++written_ : ++failed_;
        if (jobs_.empty()) idle_.notify_all();
    }
}

std::string ScreenShotPath() { return Process::Current().paths().persistent + kScreenShotName; }

void PrepareSnapshot(engine::Camera& came) {
    came.runtime().Get<engine::Renderer>().PrepareCapture(came, kSnapshotWidth, kSnapshotHeight);
}

engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r) {
    const int w = int(r.w), h = int(r.h);
    if (w <= 0 || h <= 0) {
        engine::Log::Warning("kit", "a snapshot of an empty rect was asked for");
        return nullptr;
    }
    engine::Runtime& rt = came.runtime();
    // The target is exactly the rect's size: the rect read back is the whole of it from (x, y). It is
    // read as RGBA, the textures' own format, and moved into the texture: the game thread copies and
    // converts nothing; the writer makes the 24-bit RGB file from the texture's pixels on its thread.
    auto picture = std::make_unique<engine::Image>(rt.Get<engine::Renderer>().RenderCameraToImage(
        came, w, h, engine::PixelFormat::RGBA32, {int(r.x), int(r.y), w, h}));
    if (picture->Empty()) {
        engine::Log::Warning("kit", "the snapshot came back empty");
        return nullptr;
    }
    engine::TextureRef texture = engine::Texture::FromImage(std::move(*picture));
    rt.Get<SnapshotWriter>().Write(ScreenShotPath(), texture);
    return texture;
}

}  // namespace game
