// Scaled copies without the renderer's temporary pictures. The software renderer draws a smooth scaled
// copy by copying the source rect into a fresh picture, stretching that into a second fresh picture of the
// destination's size and blending the result 1:1: two allocations, cleared and faulted in, per copy. Here
// the same routine stretches the device's own pixels (read in place) straight into a kept picture, which
// is then drawn 1:1 by tiles: the very pixels of the renderer's own scaled copy.
//
// A copy asked for at the same size in a second frame keeps its stretch (at most four sizes per texture,
// forgotten when the texture changes or goes, and when unused for two seconds of frames; all of them
// together under Device::kScaledBudget bytes): a wardrobe list of icons shown smaller than their art
// stretches each once. A texture marked `stretchKeptAtOnce` keeps the first size it is drawn at from that
// very frame (a stand-in enlarged over the whole screen: a second frame stretching it would be as long as
// the first). Any other scaled copy (a first frame's, an unprepared snapshot's) is stretched into one
// scratch picture the device keeps for the purpose.
//
// Pixelated (unsmoothed) copies are kept too, stretched by the renderer's own nearest-pixel routine, where
// that gives the renderer's very pixels: an opaque plain copy, which it stretches straight onto the
// target, and a copy over the edge of the whole target, which it stretches into a temporary picture of
// the copy's size and then copies 1:1 (so does a smooth one there).
//
// A capture's copies can be prepared: stretched ahead on the device's worker thread (a snapshot draws the
// whole room at its own scale, some twenty stretches that would otherwise all land on the game thread in
// the frame that takes it). The worker reads the source's device pixels where they are (on the software
// renderer a texture is a surface whose pixels stay put while it lives) and writes a locked streaming
// texture; everything that would change or free those pixels (an upload, the texture's end) goes through
// DropScaledCopies, which waits for the job first, so a stale or half-made stretch is never drawn.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/threads.h"
#include "engine/render/device.h"

namespace engine::render_detail {

namespace {
constexpr size_t kPerTexture = 4;

// Stretches `src` of the 32-bit surface `from` over the whole of `to` (bilinear or nearest pixel) and
// measures its tiles.
bool StretchSurface(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, bool smooth, TileCoverage& coverage) {
    SDL_Rect s = src;
    if ((smooth ? SDL_SoftStretchLinear(from, &s, to, nullptr) : SDL_SoftStretch(from, &s, to, nullptr)) != 0)
        return false;
    // ARGB8888 words keep alpha in their fourth byte in memory, as RGBA bytes do.
    coverage.Build(static_cast<const uint8_t*>(to->pixels), to->w, to->h, to->pitch);
    return true;
}

// Stretches `src` of a realized texture's device pixels (ARGB8888, read where they are) into `to`, by the
// routine the software renderer uses for its own scaled copies.
bool StretchFrom(SDL_Texture* source, const SDL_Rect& src, SDL_Surface* to, bool smooth, TileCoverage& coverage) {
    int w = 0, h = 0, pitch = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0) return false;
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = from && StretchSurface(from, src, to, smooth, coverage);
    if (from) SDL_FreeSurface(from);
    SDL_UnlockTexture(source);
    return ok;
}

// A w x h surface over the top-left corner of the streaming texture `into`, locked until FreeLocked.
SDL_Surface* LockedSurface(SDL_Texture* into, int w, int h) {
    SDL_Rect area{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(into, &area, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!to) SDL_UnlockTexture(into);
    return to;
}

void FreeLocked(SDL_Texture* into, SDL_Surface* to) {
    SDL_FreeSurface(to);
    SDL_UnlockTexture(into);
}

// Stretches `src` of `source` into the w x h top-left corner of the streaming texture `into` and measures
// its tiles; false on failure.
bool StretchInto(SDL_Texture* source, const SDL_Rect& src, SDL_Texture* into, int w, int h, bool smooth,
                 TileCoverage& coverage) {
    SDL_Surface* to = LockedSurface(into, w, h);
    if (!to) return false;
    const bool ok = StretchFrom(source, src, to, smooth, coverage);
    FreeLocked(into, to);
    return ok;
}

// A kept stretch of `src` of `source` at w x h; null on failure.
SDL_Texture* Stretch(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int w, int h, bool smooth,
                     TileCoverage& coverage) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex && !StretchInto(source, src, tex, w, h, smooth, coverage)) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    return tex;
}
}  // namespace

// Work for the device's worker; `done` and `ok` under the worker's lock.
struct WorkerJob {
    virtual ~WorkerJob() = default;
    virtual bool Run() = 0;
    bool done = false, ok = false;
};

// A prepared stretch in the making: surfaces over the source's device pixels and over the locked
// destination, made and freed on the game thread; between the two only the worker touches them.
struct StretchJob : WorkerJob {
    SDL_Texture* into = nullptr;
    SDL_Surface* from = nullptr;
    SDL_Surface* to = nullptr;
    SDL_Rect src{};
    TileCoverage coverage;
    bool Run() override { return StretchSurface(from, src, to, true, coverage); }  // smooth ones only
};

// A capture's picture, allocated and its pages faulted in on the worker: a fresh 8 MB picture costs the
// game thread two thousand page faults and a clearing pass otherwise.
struct PictureJob : WorkerJob {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    bool Run() override {
        pixels.assign(size_t(w) * size_t(h) * 4, 0);
        return true;
    }
};

// One thread making prepared stretches in the order asked for (where the build has no threads, each is
// made at once on the game thread).
class StretchWorker {
public:
    StretchWorker() {
        if constexpr (kWorkerThreads) thread_ = std::thread([this] { Run(); });
    }
    ~StretchWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            for (auto& job : queue_) job->done = true;  // never started: nothing to wait for
            queue_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Submit(std::shared_ptr<WorkerJob> job) {
        if (!thread_.joinable()) {
            job->ok = job->Run();
            job->done = true;
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    // Returns once the worker no longer touches the job's pixels: made, or taken off the queue unmade.
    void Finish(WorkerJob& job, bool needed) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!needed) {
            auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; });
            if (it != queue_.end()) {
                job.done = true;
                queue_.erase(it);
            }
        }
        done_.wait(lock, [&] { return job.done; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            std::shared_ptr<WorkerJob> job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            const bool ok = job->Run();
            lock.lock();
            job->ok = ok;
            job->done = true;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<WorkerJob>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

namespace {
// Waits for (or cancels) a prepared stretch's job and frees what it held; false when the stretch failed
// or was cancelled (its texture is then gone too).
bool Settle(Device& device, ScaledCopy& c, bool needed) {
    if (!c.job) return c.texture != nullptr;
    device.stretchWorker->Finish(*c.job, needed);
    FreeLocked(c.job->into, c.job->to);
    SDL_FreeSurface(c.job->from);
    const bool ok = c.job->ok;
    if (ok) c.coverage = std::move(c.job->coverage);
    c.job.reset();
    if (!ok && c.texture) {
        device.preparedBytes -= c.bytes();
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    return ok;
}

void DropPrepared(Device& device, ScaledCopy& c) {
    Settle(device, c, false);
    device.preparedBytes -= c.bytes();
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
}

bool SameCopy(const ScaledCopy& c, const SDL_Rect& src, int w, int h) {
    return c.w == w && c.h == h && c.src.x == src.x && c.src.y == src.y && c.src.w == src.w && c.src.h == src.h;
}
}  // namespace

void NativeTexture::DropScaledCopies() {
    for (ScaledCopy& c : scaled) {
        if (device) device->scaledBytes -= c.bytes();
        if (c.texture) SDL_DestroyTexture(c.texture);
    }
    scaled.clear();
    if (device)
        for (ScaledCopy& c : prepared) DropPrepared(*device, c);
    prepared.clear();
}

void Device::PrepareStretch(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this || !t.smooth || !t.dirtyRect().Empty() || w <= 0 || h <= 0) return;
    if (std::any_of(n->prepared.begin(), n->prepared.end(), [&](const ScaledCopy& c) { return SameCopy(c, src, w, h); }))
        return;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (preparedBytes + bytes > kPreparedBudget) return;
    auto job = std::make_shared<StretchJob>();
    job->src = src;
    // The source's pixels, read in place by the worker (see the top of this file).
    int sw = 0, sh = 0, pitch = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(n->texture, nullptr, nullptr, &sw, &sh) != 0 ||
        SDL_LockTexture(n->texture, nullptr, &pixels, &pitch) != 0)
        return;
    job->from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, sw, sh, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockTexture(n->texture);
    if (!job->from) return;
    job->into = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    job->to = job->into ? LockedSurface(job->into, w, h) : nullptr;
    if (!job->to) {
        if (job->into) SDL_DestroyTexture(job->into);
        SDL_FreeSurface(job->from);
        return;
    }
    ScaledCopy c;
    c.src = src, c.w = w, c.h = h, c.lastFrame = frame;
    c.texture = job->into;
    c.job = job;
    preparedBytes += bytes;
    n->prepared.push_back(std::move(c));
    if (!stretchWorker) stretchWorker = std::make_shared<StretchWorker>();
    stretchWorker->Submit(std::move(job));
}

ScaledCopy* Device::PreparedStretchOf(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this || n->prepared.empty()) return nullptr;
    auto it = std::find_if(n->prepared.begin(), n->prepared.end(),
                           [&](const ScaledCopy& c) { return SameCopy(c, src, w, h); });
    if (it == n->prepared.end()) return nullptr;
    if (!Settle(*this, *it, true)) {
        n->prepared.erase(it);
        return nullptr;
    }
    it->lastFrame = frame;
    return &*it;
}

ScaledCopy* Device::ScaledCopyOf(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this) return nullptr;
    auto it = std::find_if(n->scaled.begin(), n->scaled.end(), [&](const ScaledCopy& c) { return SameCopy(c, src, w, h); });
    // Seen for the first time: remembered only (a copy sliding over an edge asks a new size each frame),
    // unless the texture asks for its first size to be kept at once.
    const bool atOnce = t.stretchKeptAtOnce && n->scaled.empty();
    if (it == n->scaled.end()) {
        if (n->scaled.size() >= kPerTexture) {
            auto oldest = std::min_element(n->scaled.begin(), n->scaled.end(),
                                           [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastFrame < b.lastFrame; });
            scaledBytes -= oldest->bytes();
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            n->scaled.erase(oldest);
        }
        ScaledCopy c;
        c.src = src, c.w = w, c.h = h, c.lastFrame = frame;
        n->scaled.push_back(std::move(c));
        if (!atOnce) return nullptr;
        it = n->scaled.end() - 1;
    }
    ScaledCopy& c = *it;
    if (!c.texture && (c.lastFrame != frame || atOnce) && scaledBytes + size_t(w) * size_t(h) * 4 <= kScaledBudget) {
        c.texture = Stretch(renderer, n->texture, src, w, h, t.smooth, c.coverage);
        scaledBytes += c.bytes();
    }
    c.lastFrame = frame;
    return c.texture ? &c : nullptr;
}

SDL_Texture* Device::StretchOnce(Texture& t, const SDL_Rect& src, int w, int h) {
    NativeTexture* n = t.native();
    if (!n || n->device != this || !t.smooth) return nullptr;
    if (!EnsureScratch(w, h)) return nullptr;
    scratchUsed = frame;
    return StretchInto(n->texture, src, scratch, w, h, true, scratchCoverage) ? scratch : nullptr;
}

void Device::PreparePicture(int w, int h) {
    if (preparedPicture && preparedPicture->w == w && preparedPicture->h == h) return;
    if (!stretchWorker) stretchWorker = std::make_shared<StretchWorker>();
    if (preparedPicture) stretchWorker->Finish(*preparedPicture, false);
    preparedPicture = std::make_shared<PictureJob>();
    preparedPicture->w = w, preparedPicture->h = h;
    stretchWorker->Submit(preparedPicture);
}

bool Device::TakePicture(int w, int h, std::vector<uint8_t>& pixels) {
    if (!preparedPicture || preparedPicture->w != w || preparedPicture->h != h) return false;
    std::shared_ptr<PictureJob> job = std::move(preparedPicture);
    stretchWorker->Finish(*job, true);
    if (!job->ok) return false;
    pixels = std::move(job->pixels);
    return true;
}

void Device::FinishPreparedStretches() {
    if (preparedPicture) stretchWorker->Finish(*preparedPicture, true);
    for (Texture* t : textures) {
        NativeTexture* n = t->native();
        if (!n) continue;
        for (size_t i = n->prepared.size(); i-- > 0;)
            if (!Settle(*this, n->prepared[i], true)) n->prepared.erase(n->prepared.begin() + std::ptrdiff_t(i));
    }
}

bool Device::EnsureScratch(int w, int h) {
    if (w <= scratchW && h <= scratchH) return true;
    const int sw = std::max(w, scratchW), sh = std::max(h, scratchH);
    if (size_t(sw) * size_t(sh) > kScratchPixels) return false;  // rare giants: the renderer's way
    DropScratch();
    scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!scratch) return false;
    scratchW = sw, scratchH = sh;
    return true;
}

void Device::DropScratch() {
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchW = scratchH = 0;
}

void Device::SweepScaledCopies() {
    ++frame;
    if (scratch && frame - scratchUsed >= kKeptCopyUnusedFrames) DropScratch();
    if (frame % 30 != 0 || (scaledBytes == 0 && preparedBytes == 0)) return;
    for (Texture* t : textures) {
        NativeTexture* n = t->native();
        if (!n) continue;
        DropUnusedCopies(n->scaled, frame, scaledBytes);
        for (size_t i = n->prepared.size(); i-- > 0;) {
            ScaledCopy& c = n->prepared[i];
            if (frame - c.lastFrame < kPreparedFrames) continue;
            DropPrepared(*this, c);
            n->prepared.erase(n->prepared.begin() + std::ptrdiff_t(i));
        }
    }
}

}  // namespace engine::render_detail
