/*
 * Moves PNG writing off the game thread: Save copies a surface's layer, Write queues it under its
 * file path, and a worker thread, or EndOfFrame where there is none, encodes it. The queue, the
 * job in progress and the counters are shared under one mutex, which is released during the
 * encoding. Read asks the writer for waiting pixels before it opens the file, so a picture can be
 * loaded again right after it was saved.
 */
#include "game/makeup/makeup_pictures.h"

#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/paint/paint_surface.h"
#include "engine/render/png.h"
#include "engine/storage/storage.h"
#include "game/state/picture_store.h"

namespace game {

// ---- PictureWriter ----------------------------------------------------------------------------------

PictureWriter::PictureWriter(engine::Runtime&) {
    // worker_ is the last member declared, so the mutex, the conditions and the queue exist before
    // Run uses them. Where no thread starts, worker_ stays unjoinable, and other methods test that
    // to write on the calling thread.
    if constexpr (engine::kWorkerThreads) worker_ = std::thread([this] { Run(); });
}

PictureWriter::~PictureWriter() {
    if (!worker_.joinable()) {
        DrainHere();
        return;
    }
    {
        // Set under the mutex, so the worker cannot check its condition, miss the notification and
        // then sleep for good.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();  // the worker drains the queue first: a saved picture is never lost to the app closing
}

void PictureWriter::Write(std::string path, std::shared_ptr<const engine::Image> picture) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With A1 and B1 waiting, writing A2 leaves B1, A2. A job already being written has left
        // the queue and is not touched; its path is then written a second time, so the newest
        // picture is written last.
        for (auto it = jobs_.begin(); it != jobs_.end();)
            it = it->path == path ? jobs_.erase(it) : it + 1;
        jobs_.push_back({std::move(path), std::move(picture)});
    }
    wake_.notify_one();
}

std::shared_ptr<const engine::Image> PictureWriter::Pending(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The queue is searched before current_, because a queued picture of the same path is newer
    // than the one being written.
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it)
        if (it->path == path) return it->picture;
    if (busy_ && current_.path == path) return current_.picture;
    return nullptr;
}

void PictureWriter::EndOfFrame() {
    // Without a worker the pictures are encoded here, after the frame that saved them was drawn.
    if (!worker_.joinable()) DrainHere();
}

void PictureWriter::DrainHere() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!jobs_.empty()) WriteNext(lock);
}

void PictureWriter::Flush() {
    if (!worker_.joinable()) DrainHere();
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since WriteNext removes a job before its file is written;
    // busy_ covers that gap.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

int PictureWriter::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

int PictureWriter::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void PictureWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stop_) break;
            continue;
        }
        WriteNext(lock);
    }
    idle_.notify_all();
}

// Needs a non-empty queue and the lock held, and returns with it held again. current_ is read
// unlocked during the encoding, which works because only the writing thread changes it. A failed
// write is counted and dropped, not retried.
void PictureWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    current_ = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string error;
    const bool ok = engine::WritePngFile(current_.path, *current_.picture, {}, &error);
    if (!ok) engine::Log::Warning("makeup", "could not save the picture " + current_.path + " (" + error + ")");
    lock.lock();
    current_ = {};
    busy_ = false;
    ok ? ++written_ : ++failed_;
    if (jobs_.empty()) idle_.notify_all();
}

// ---- saving and loading -----------------------------------------------------------------------------

namespace MakeUpPictures {

void Save(engine::PaintSurface& surface, const std::string& name) {
    // The whole active layer at its own size: what TextureSave stores when given the layer's size.
    auto copy = std::make_shared<const engine::Image>(surface.ActiveLayerPixels());
    surface.runtime().Get<PictureWriter>().Write(LevelDesign::Gallery::GetPath(name), std::move(copy));
}

bool Read(const std::string& name, engine::Image& out, Load* why) {
    auto said = [why](Load l) {
        if (why) *why = l;
        return l == Load::Loaded;
    };
    const std::string path = LevelDesign::Gallery::GetPath(name);
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) {
        if (auto pending = rt->Get<PictureWriter>().Pending(path)) {
            out = *pending;
            return said(Load::Loaded);
        }
    }
    const std::optional<std::string> bytes = engine::ReadFile(path);
    if (!bytes) return said(Load::Missing);
    std::string error;
    if (!engine::DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), out, &error, 4)) {
        engine::Log::Warning("makeup", "the saved picture " + path + " is damaged (" + error +
                                           "); the face keeps its scene picture");
        return said(Load::Damaged);
    }
    return said(Load::Loaded);
}

Load LoadInto(engine::PaintSurface& surface, const std::string& name, int width, int height) {
    (void)width;   // the stored picture keeps its own size whatever is asked (as in the picture store);
    (void)height;  // the surface scales it into its layer
    engine::Image picture;
    Load result = Load::Missing;
    if (Read(name, picture, &result)) surface.PutPicture(picture, 1);
    return result;
}

}  // namespace MakeUpPictures

}  // namespace game
