#include "game/stories/story_pictures.h"

#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace game {

namespace {
// A story picture is a whole frame, but its authored width times the density is seldom a whole number of
// pixels: the last column is only partly covered. Left so, the whole picture is drawn blended, several
// times slower in software than the copy of an opaque one; the column's colour is right, only its
// coverage is partial, so it is made fully opaque.
void MakeOpaque(engine::Texture& texture) {
    if (texture.image().channels != 4) return;
    uint8_t* p = texture.mutablePixels();
    const size_t n = size_t(texture.width()) * size_t(texture.height());
    bool changed = false;
    for (size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255) p[i * 4 + 3] = 255, changed = true;
    if (changed) texture.MarkDirty({0, 0, texture.width(), texture.height()});
}
}  // namespace

StoryPictures::StoryPictures(const engine::ArtCache& cache, std::vector<std::string> names, float density, int ahead,
                             float previewScale)
    : cache_(cache), names_(std::move(names)), density_(density), ahead_(size_t(ahead < 0 ? 0 : ahead)),
      made_(names_.size()), sharp_(names_.size(), false) {
    if (names_.empty()) return;
    if (previewScale > 0 && previewScale < 1) {
        made_[0] = Make(0, density_ * previewScale);
        // Drawn scaled up, still, for the few frames until the sharp page is there: the renderer keeps its
        // enlargement from the first frame on, so those frames cost what a sharp page's does, smooth as it
        // is (unsmoothed, its outlines showed stairs that the sharp page then took away).
        if (made_[0]->texture && made_[0] != engine::PlaceholderSprite()) made_[0]->texture->stretchKeptAtOnce = true;
        next_ = 0;  // the worker's first job: picture 0 at full size (begun after the preview, which would
                    // otherwise share the two cores of a small phone with it and come later)
    } else {
        made_[0] = Make(0, density_);
        sharp_[0] = true;
    }
    if (engine::kWorkerThreads && next_ < names_.size()) worker_ = std::thread([this] { Work(); });
}

StoryPictures::~StoryPictures() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

engine::SpriteRef StoryPictures::Make(size_t i, float density) const {
    std::string error;
    engine::SpriteRef s = cache_.LoadFile(names_[i], density, &error);
    if (!s) {
        engine::Log::Warning("stories", "story picture " + names_[i] + ": " + error + " (drawn as a placeholder)");
        return engine::PlaceholderSprite();
    }
    if (!s->texture) return s;
    MakeOpaque(*s->texture);
    (void)s->texture->opaque();  // decided here, off the drawing thread
    return s;
}

void StoryPictures::Work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        cv_.wait(lock, [this] {
            return stop_ || !disposals_.empty() || (next_ < names_.size() && next_ <= showing_ + ahead_);
        });
        if (!disposals_.empty()) {
            std::vector<engine::SpriteRef> gone;
            gone.swap(disposals_);
            lock.unlock();
            gone.clear();
            lock.lock();
            continue;
        }
        if (stop_) return;
        const size_t i = next_++;
        if (sharp_[i]) continue;
        making_ = int(i);
        lock.unlock();
        engine::SpriteRef s = Make(i, density_);
        lock.lock();
        making_ = -1;
        // The viewer may have turned past it meanwhile, or made it itself.
        if (i >= showing_ && !sharp_[i]) made_[i] = std::move(s), sharp_[i] = true;
        cv_.notify_all();
    }
}

engine::SpriteRef StoryPictures::Get(size_t i) {
    if (i >= names_.size()) return nullptr;
    std::unique_lock<std::mutex> lock(mu_);
    if (made_[i]) return made_[i];
    cv_.wait(lock, [&] { return making_ != int(i); });
    if (made_[i]) return made_[i];
    // Not made and not under way (asked for ahead of the worker, or released earlier): make it here, and
    // keep the worker from making it again.
    if (i == next_) ++next_;
    lock.unlock();
    engine::SpriteRef s = Make(i, density_);
    lock.lock();
    if (!made_[i]) made_[i] = std::move(s), sharp_[i] = true;
    return made_[i];
}

engine::SpriteRef StoryPictures::Sharp(size_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    return i < made_.size() && sharp_[i] ? made_[i] : nullptr;
}

void StoryPictures::MakeNextHere() {
    if (worker_.joinable()) return;
    std::unique_lock<std::mutex> lock(mu_);
    if (!(next_ < names_.size() && next_ <= showing_ + ahead_)) return;
    const size_t i = next_++;
    if (sharp_[i]) return;
    lock.unlock();
    engine::SpriteRef s = Make(i, density_);
    lock.lock();
    if (i >= showing_ && !sharp_[i]) made_[i] = std::move(s), sharp_[i] = true;
}

bool StoryPictures::Ready(size_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    return i < made_.size() && made_[i];
}

void StoryPictures::Showing(size_t i) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (i > showing_) showing_ = i;
    }
    cv_.notify_all();
}

void StoryPictures::Release(size_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    if (i < made_.size()) made_[i] = nullptr, sharp_[i] = false;
}

void StoryPictures::Dispose(engine::SpriteRef sprite, engine::Renderer& renderer) {
    if (!sprite || sprite.use_count() != 1 || !sprite->texture || sprite->texture.use_count() != 1) return;
    renderer.ReleaseDeviceCopy(*sprite->texture);
    if (!worker_.joinable()) return;  // freed here, as the caller let it go
    {
        std::lock_guard<std::mutex> lock(mu_);
        disposals_.push_back(std::move(sprite));
    }
    cv_.notify_all();
}

int StoryPictures::Held() {
    std::lock_guard<std::mutex> lock(mu_);
    int n = 0;
    for (auto& s : made_) n += s != nullptr;
    return n;
}

}  // namespace game
