#include "game/stories/story_pictures.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/render/art.h"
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
        // Drawn scaled up for the few frames until the sharp page is there: unsmoothed, a third cheaper.
        if (made_[0]->texture && made_[0] != engine::PlaceholderSprite()) made_[0]->texture->smooth = false;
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

engine::SpriteRef StoryPictures::Make(size_t i, float density) {
    std::string error;
    engine::SpriteRef s = cache_.LoadFile(names_[i], density, &error);
    if (!s) {
        engine::Log::Warning("stories", "story picture " + names_[i] + ": " + error + " (drawn as a placeholder)");
        return engine::PlaceholderSprite();
    }
    if (!s->texture) return s;
    MakeOpaque(*s->texture);
    if (engine::TextureRef spare = TakeSpare(s->texture->width(), s->texture->height())) {
        // Into a page let go earlier: its device copy is there already, so showing this one costs an
        // upload but no new device texture (tens of megabytes cleared at once on the drawing thread).
        const engine::Image& fresh = s->texture->image();
        std::copy(fresh.pixels.begin(), fresh.pixels.end(), spare->mutablePixels());
        spare->MarkDirty({0, 0, spare->width(), spare->height()});
        spare->name = s->texture->name;
        engine::SpriteRef again = engine::Sprite::Create(spare, s->rect, s->pivot, s->pixelsPerUnit);
        again->name = s->name;
        again->hasAnchor = s->hasAnchor;
        again->anchor = s->anchor;
        s = std::move(again);
    }
    (void)s->texture->opaque();  // decided here, off the drawing thread
    return s;
}

engine::TextureRef StoryPictures::TakeSpare(int w, int h) {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto it = released_.begin(); it != released_.end(); ++it) {
        // Spare once no sprite of a view holds it any more: then nothing can draw or upload it, and none can
        // get hold of it again but through this list.
        if (it->use_count() != 1 || (*it)->width() != w || (*it)->height() != h || (*it)->image().channels != 4) continue;
        engine::TextureRef t = std::move(*it);
        released_.erase(it);
        return t;
    }
    return nullptr;
}

void StoryPictures::Work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || (next_ < names_.size() && next_ <= showing_ + ahead_); });
        if (stop_) return;
        const size_t i = next_++;
        if (sharp_[i]) continue;
        making_ = int(i);
        lock.unlock();
        engine::SpriteRef s = Make(i, density_);
        lock.lock();
        making_ = -1;
        // The viewer may have turned past it meanwhile, or made it itself. A picture not kept goes back to
        // the spares: it may hold a device copy, which only the drawing thread may destroy.
        if (i >= showing_ && !sharp_[i]) made_[i] = std::move(s), sharp_[i] = true;
        else if (s && s->texture && s != engine::PlaceholderSprite()) released_.push_back(s->texture);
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
    engine::TextureRef dropped;  // destroyed here, on the drawing thread, after the lock
    std::lock_guard<std::mutex> lock(mu_);
    if (i >= made_.size()) return;
    if (made_[i] && made_[i]->texture && made_[i] != engine::PlaceholderSprite() && sharp_[i]) {
        released_.push_back(made_[i]->texture);
        if (released_.size() > kSpares) {
            dropped = std::move(released_.front());
            released_.erase(released_.begin());
        }
    }
    made_[i] = nullptr, sharp_[i] = false;
}

int StoryPictures::Held() {
    std::lock_guard<std::mutex> lock(mu_);
    int n = 0;
    for (auto& s : made_) n += s != nullptr;
    return n;
}

}  // namespace game
