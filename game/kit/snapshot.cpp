#include "game/kit/snapshot.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "game/state/process.h"

namespace game {

SnapshotWriter::SnapshotWriter(engine::Runtime&) : worker_([this] { Run(); }) {}

SnapshotWriter::~SnapshotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();  // the worker drains the queue before it stops: a requested picture is never lost
}

void SnapshotWriter::Write(std::string path, std::shared_ptr<const engine::Image> picture) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A waiting write of the same file is superseded: only the newest picture matters.
        std::erase_if(jobs_, [&](const Job& j) { return j.path == path; });
        jobs_.push_back({std::move(path), std::move(picture)});
    }
    wake_.notify_one();
}

void SnapshotWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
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
        busy_ = true;
        lock.unlock();
        std::string error;
        // The picture has no alpha: the file is 24-bit RGB whatever the read-back's format.
        const bool ok = job.picture->channels == 3
                            ? engine::WritePngFile(job.path, *job.picture, {}, &error)
                            : engine::WritePngFile(job.path, job.picture->Converted(3), {}, &error);
        if (!ok) engine::Log::Warning("kit", "the level snapshot was not written to " + job.path + ": " + error);
        lock.lock();
        busy_ = false;
        ok ? ++written_ : ++failed_;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

std::string ScreenShotPath() { return Process::Current().paths().persistent + kScreenShotName; }

engine::TextureRef CaptureScreen(engine::Camera& came, engine::Rect r) {
    const int w = int(r.w), h = int(r.h);
    if (w <= 0 || h <= 0) {
        engine::Log::Warning("kit", "a snapshot of an empty rect was asked for");
        return nullptr;
    }
    engine::Runtime& rt = came.runtime();
    // The target is exactly the rect's size: the rect read back is the whole of it from (x, y). It is
    // read as RGBA, the textures' own format, so the game thread copies it once and converts nothing;
    // the writer makes the 24-bit RGB file from it on its own thread.
    auto picture = std::make_shared<engine::Image>(rt.Get<engine::Renderer>().RenderCameraToImage(
        came, w, h, engine::PixelFormat::RGBA32, {int(r.x), int(r.y), w, h}));
    if (picture->Empty()) {
        engine::Log::Warning("kit", "the snapshot came back empty");
        return nullptr;
    }
    auto texture = engine::Texture::Create(picture->width, picture->height, picture->pixels.data());
    rt.Get<SnapshotWriter>().Write(ScreenShotPath(), std::move(picture));
    return texture;
}

}  // namespace game
