// Art: SVG rasterization (SDL_image's loader), the on-disk pixel cache, per-scene art sets.
//
// The authored size of a file is its root <svg> width/height (else its viewBox), in the 1080 x 1920
// layout's pixels; it is rasterized at that size times the density. A root attribute data-pivot="x y"
// sets the sprite's pivot (normalized, y up; default the centre), so feet can stand on a point. A root
// attribute data-anchor="x y" names the pivot as a point of the viewBox instead (user units, y down):
// pieces cropped out of one layout keep that layout's coordinates, and the sprite remembers the point.
// A folder asked for as "name@P" is the folder "name" drawn at P percent of its authored size (one
// rasterization per framing: a close-up and a full figure both stay 1:1 on screen).
// The disk cache key is a hash of the file's bytes and the loader's version, plus the output size:
// an edited file or a new screen size simply misses.
#include "engine/render/art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/cpus.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/render/packed_pixels.h"
#include "engine/render/renderer.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {


// The data root may hold anything under a cache name (a FIFO, a link to /dev/zero, a huge sparse file):
// reads take regular files up to the format's own limit only, and anything else is a miss.
constexpr size_t kMaxSvgBytes = size_t(8) << 20;

bool ReadAll(const std::string& path, std::string& out, size_t maxBytes, std::string* why = nullptr) {
    FileRead r = ReadRegularFile(path, maxBytes);
    if (!r.ok()) {
        if (why) *why = r.status == ReadStatus::Missing ? "cannot read " + path : r.error;
        return false;
    }
    out = std::move(r.data);
    return true;
}

// The value of attribute `name` inside the tag text, or "".
std::string Attribute(const std::string& tag, const std::string& name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                size_t end = tag.find(q, p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return "";
}

// A length in px ("120", "120px"); 0 for other units or junk.
float PxLength(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    std::string unit = end ? std::string(end) : "";
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               unit.end());
    if (!(unit.empty() || unit == "px") || !(f > 0)) return 0;
    return f;
}

bool ParseViewBox(std::string s, float& x, float& y, float& w, float& h) {
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    return bool(in >> x >> y >> w >> h) && w > 0 && h > 0;
}

struct SvgHeader {
    float width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    bool hasAnchor = false;
    Vec2 anchor{};
};

bool ParseHeader(const std::string& text, SvgHeader& h) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    std::string tag = text.substr(start, end - start);
    h.width = PxLength(Attribute(tag, "width"));
    h.height = PxLength(Attribute(tag, "height"));
    float vx = 0, vy = 0, vw = 0, vh = 0;
    const bool hasViewBox = ParseViewBox(Attribute(tag, "viewBox"), vx, vy, vw, vh);
    if ((h.width <= 0 || h.height <= 0) && hasViewBox) h.width = vw, h.height = vh;
    std::string pv = Attribute(tag, "data-pivot");
    if (!pv.empty()) {
        std::istringstream in(pv);
        float px = 0.5f, py = 0.5f;
        if (in >> px >> py) h.pivot = {px, py};
    }
    std::string an = Attribute(tag, "data-anchor");
    if (!an.empty() && hasViewBox) {
        std::istringstream in(an);
        float ax = 0, ay = 0;
        if (in >> ax >> ay) {
            h.hasAnchor = true;
            h.anchor = {ax, ay};
            h.pivot = {(ax - vx) / vw, 1 - (ay - vy) / vh};
        }
    }
    return h.width > 0 && h.height > 0;
}

// Rasterizer helpers yield to the game thread: a frame drawn during a background load must not wait for
// them. Linux gives each thread its own nice value; elsewhere this does nothing.
void LowerThreadPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
}

uint64_t Fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// ---- disk cache: "GTPX" u32 version, u32 w, u32 h, u32 packed size (0 = raw), pixels
constexpr uint32_t kCacheVersion = 1;

// `packed`, when asked for, gets the file's packed pixels (empty for a raw entry).
bool ReadCache(const std::string& path, int w, int h, Image& out, std::vector<uint8_t>* packed) {
    const size_t raw = size_t(w) * size_t(h) * 4;
    FileRead file = ReadRegularFile(path, 20 + raw);
    if (file.status == ReadStatus::NotRegular || file.status == ReadStatus::TooLarge)
        Log::Warning("render", file.error + "; rasterizing the art again");
    if (!file.ok()) return false;
    const std::string& bytes = file.data;
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "GTPX", 4) != 0) return false;
    uint32_t head[4];
    std::memcpy(head, bytes.data() + 4, 16);
    if (head[0] != kCacheVersion || int(head[1]) != w || int(head[2]) != h) return false;
    Image img(w, h, 4);
    const char* body = bytes.data() + 20;
    const size_t bodySize = bytes.size() - 20;
    if (head[3] == 0) {
        if (bodySize != raw) return false;
        std::memcpy(img.pixels.data(), body, raw);
    } else {
        if (bodySize != head[3]) return false;
        if (!UnpackPixels(reinterpret_cast<const uint8_t*>(body), bodySize, img)) return false;
        if (packed) packed->assign(body, body + bodySize);
    }
    out = std::move(img);
    return true;
}

// Writes the entry, packed where the build can; `packed` gets the packed pixels (empty when raw).
void WriteCache(const std::string& path, const Image& img, std::vector<uint8_t>& packed) {
    std::string data = "GTPX";
    uint32_t head[4] = {kCacheVersion, uint32_t(img.width), uint32_t(img.height), 0};
    if (PackPixels(img, packed)) head[3] = uint32_t(packed.size());
    else packed.clear();
    data.append(reinterpret_cast<const char*>(head), sizeof head);
    if (head[3])
        data.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    else
        data.append(reinterpret_cast<const char*>(img.pixels.data()), img.pixels.size());
    // A cache that cannot be written only costs time; the one atomic write leaves no stray file behind a kill.
    WriteFileAtomic(path, data, nullptr, FileReport::Quiet);
}

bool RasterizeAt(const std::string& text, int w, int h, Image& out, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return Fail(error, SDL_GetError());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return Fail(error, std::string("the SVG loader refused it: ") + IMG_GetError());
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        SDL_FreeSurface(s);
        return Fail(error, SDL_GetError());
    }
    Image img(rgba->w, rgba->h, 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.Row(y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(img.stride()));
    SDL_UnlockSurface(rgba);
    if (rgba != s) SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    out = std::move(img);
    return true;
}

void OutputSize(const SvgHeader& h, float density, int& w, int& hh) {
    w = std::max(1, int(std::lround(h.width * density)));
    hh = std::max(1, int(std::lround(h.height * density)));
}

// What a loaded texture keeps of its pixels besides the CPU copy.
enum class Packing {
    None,            // nothing: the CPU copy (and later the device copy) only
    Keep,            // the packed pixels too, so that its copies can be let go and made again
    KeepAndLetGo,    // the packed pixels only, until it is uploaded (art prepared ahead of its scene)
};

// One file: the sprite, from the disk cache or the rasterizer. Null (and *error) when unusable. `scale` is
// the framing: the raster (and so the world size) shrinks or grows, the pixels per unit stay the screen's.
SpriteRef LoadOne(const std::string& path, const std::string& artName, float density, float scale,
                  const std::string& cacheDir, bool& fromCache, std::string* error, Packing packing) {
    std::string text;
    std::string why;
    if (!ReadAll(path, text, kMaxSvgBytes, &why)) {
        Fail(error, why);
        return nullptr;
    }
    SvgHeader head;
    if (!ParseHeader(text, head)) {
        Fail(error, path + ": no <svg> root with a size (width/height or viewBox)");
        return nullptr;
    }
    int w = 0, h = 0;
    OutputSize(head, density * scale, w, h);
    Image img;
    std::vector<uint8_t> packed;
    std::string cachePath;
    fromCache = false;
    if (!cacheDir.empty()) {
        static const std::string loader = "sdl_image-" + std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." +
                                          std::to_string(SDL_IMAGE_MINOR_VERSION) + "." +
                                          std::to_string(SDL_IMAGE_PATCHLEVEL);
        cachePath = cacheDir + "/art-" + Hex(Fnv1a(text, Fnv1a(loader))) + "-" + std::to_string(w) + "x" +
                    std::to_string(h) + ".px";
        fromCache = ReadCache(cachePath, w, h, img, packing == Packing::None ? nullptr : &packed);
    }
    if (!fromCache) {
        std::string e;
        if (!RasterizeAt(text, w, h, img, &e)) {
            Fail(error, path + ": " + e);
            return nullptr;
        }
        if (!cachePath.empty()) WriteCache(cachePath, img, packed);
    }
    if (packing == Packing::None) packed.clear();
    else if (packed.empty()) PackPixels(img, packed);  // no cache, or a raw entry
    auto tex = Texture::FromImage(std::move(img));
    tex->PrepareCoverage();  // here on the worker, not at the first draw
    tex->name = artName;
    tex->releaseCpuCopyWhenUploaded = true;  // art is drawn, not painted into
    tex->KeepPacked(std::move(packed), packing == Packing::KeepAndLetGo);
    auto sprite = Sprite::Create(tex, head.pivot, 100.f * density);
    sprite->name = artName;
    sprite->hasAnchor = head.hasAnchor;
    sprite->anchor = head.anchor;
    return sprite;
}

}  // namespace

bool RasterizeSvg(const std::string& svgText, float density, Image& out, std::string* error) {
    SvgHeader head;
    if (!ParseHeader(svgText, head)) return Fail(error, "no <svg> root with a size (width/height or viewBox)");
    int w = 0, h = 0;
    OutputSize(head, density, w, h);
    return RasterizeAt(svgText, w, h, out, error);
}

bool RasterizeSvgFile(const std::string& path, float density, Image& out, std::string* error) {
    std::string text;
    std::string why;
    if (!ReadAll(path, text, kMaxSvgBytes, &why)) return Fail(error, why);
    std::string e;
    if (!RasterizeSvg(text, density, out, &e)) return Fail(error, path + ": " + e);
    return true;
}

// ---- ArtSet -----------------------------------------------------------------------------------------

SpriteRef ArtSet::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> ArtSet::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sprites_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Texture*> ArtSet::textures() const {
    std::vector<Texture*> out;
    for (const std::string& name : names())
        if (const SpriteRef& s = sprites_.at(name); s && s->texture) out.push_back(s->texture.get());
    return out;
}

void ArtSet::Add(const std::string& name, SpriteRef sprite) { sprites_[name] = std::move(sprite); }

// ---- placeholder ------------------------------------------------------------------------------------

SpriteRef PlaceholderSprite() {
    static const SpriteRef sprite = [] {
        Image img(64, 64, 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                uint8_t* p = img.At(x, y);
                p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
            }
        auto s = Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 64, "missing");
        s->texture->smooth = false;
        return s;
    }();
    return sprite;
}

// ---- ArtCache ---------------------------------------------------------------------------------------

ArtCache::ArtCache(Runtime& runtime) : runtime_(runtime), mainThread_(std::this_thread::get_id()) {}

void ArtCache::Configure(ArtSettings settings) { settings_ = std::move(settings); }

static bool SplitFraming(const std::string& folder, std::string& base, float& scale) {
    base = folder;
    scale = 1;
    size_t at = folder.rfind('@');
    if (at == std::string::npos) return true;
    base = folder.substr(0, at);
    char* end = nullptr;
    const std::string pct = folder.substr(at + 1);
    const float p = std::strtof(pct.c_str(), &end);
    if (pct.empty() || *end != '\0' || !(p >= 5 && p <= 800)) return false;
    scale = p / 100.f;
    return true;
}

std::shared_ptr<ArtSet> ArtCache::Prepare(const std::string& folder, float density) const {
    {
        std::lock_guard lock(heldMutex_);
        auto it = folders_.find(folder);
        if (it != folders_.end() && it->second.set->density() == density) {
            if (std::this_thread::get_id() != mainThread_) {  // a background load's: shown on both sides of it
                std::lock_guard<std::mutex> coming(comingMu_);
                sharedWithComing_.push_back(it->second.set);
            }
            return it->second.set;
        }
    }
    auto set = std::make_shared<ArtSet>(folder, density);
    std::string base;
    float scale = 1;
    if (!SplitFraming(folder, base, scale)) {
        Log::Warning("render", "bad art framing \"" + folder + "\": expected <folder>@<percent 5..800>");
        return set;
    }
    const std::string dir = settings_.artRoot + "/" + base;
    std::vector<fs::path> files;
    std::error_code ec;
    if (settings_.artRoot.empty() || !fs::is_directory(dir, ec)) {
        Log::Warning("render", "art folder missing: " + dir);
        return set;
    }
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (!settings_.cacheDir.empty()) fs::create_directories(settings_.cacheDir, ec);

    std::vector<SpriteRef> sprites(files.size());
    std::vector<std::string> errors(files.size());
    std::vector<char> cached(files.size(), 0);
    std::atomic<size_t> next{0};
    // Called on the main thread (the first scene), the caller waits and every CPU may rasterize; called by
    // a background load, the main thread keeps drawing frames, so it keeps a CPU of its own.
    const bool onMainThread = std::this_thread::get_id() == mainThread_;
    // Every set keeps its pixels packed too, so that a leaving scene's device copies can go while the
    // screen is covered; a background load's keeps only those until its scene needs them (the scene being
    // left still holds its own).
    const Packing packing = onMainThread ? Packing::Keep : Packing::KeepAndLetGo;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            bool fromCache = false;
            std::string name = folder + "/" + files[i].stem().string();
            sprites[i] = LoadOne(files[i].string(), name, density, scale, settings_.cacheDir, fromCache, &errors[i],
                                 packing);
            cached[i] = fromCache;
        }
    };
    // By default leave one core to the main thread, which keeps rendering frames meanwhile.
    unsigned threads = settings_.threads > 0 ? unsigned(settings_.threads)
                       : onMainThread        ? unsigned(std::min(8, UsableCpuCount()))
                                             : unsigned(WorkerThreadCount(8));
    threads = std::min<unsigned>(threads, unsigned(files.size()));
    if constexpr (!kWorkerThreads) threads = 1;  // the calling thread rasterizes alone
    auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back([&] {
            LowerThreadPriority();
            work();
        });
    work();
    for (auto& t : pool) t.join();
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    for (size_t i = 0; i < files.size(); ++i) {
        if (!sprites[i]) {
            Log::Warning("render", "unreadable art: " + errors[i]);
            continue;
        }
        set->Add(files[i].stem().string(), sprites[i]);
        if (cached[i]) ++set->fromCache; else ++set->rasterized;
    }
    set->rasterMs = set->rasterized ? ms : 0;
    if (!onMainThread) {  // a background load's: its device copies are made ahead, a part per frame
        std::lock_guard<std::mutex> lock(comingMu_);
        handedOver_.push_back(set);
    }
    return set;
}

void ArtCache::Adopt(std::shared_ptr<ArtSet> set, int ownerBuildIndex) {
    if (!set) return;
    // Still uploaded while its scene starts behind the cover; else at its first draw, as for any texture.
    auto same = [&](const std::weak_ptr<ArtSet>& w) { return !w.owner_before(set) && !set.owner_before(w); };
    {
        std::lock_guard<std::mutex> lock(comingMu_);
        for (auto it = handedOver_.begin(); it != handedOver_.end();) {
            if (!same(*it)) {
                ++it;
                continue;
            }
            Coming c;
            c.set = std::move(*it);
            c.adopted = true;
            coming_.push_back(std::move(c));
            it = handedOver_.erase(it);
        }
    }
    for (Coming& c : coming_)
        if (same(c.set)) c.adopted = true;
    unpackedToLetGo_ = true;  // a set prepared on the main thread holds its pixels until a frame is drawn
    std::string folder = set->folder();
    std::lock_guard lock(heldMutex_);
    Held& held = folders_[folder];
    // Handed on to a scene (Prepare) while held for the whole process: it stays the process's.
    if (held.set == set && held.owner == kProcessWide) return;
    held = {std::move(set), ownerBuildIndex};
}

void ArtCache::EndOfFrame() {
    {
        std::lock_guard<std::mutex> lock(comingMu_);
        for (auto& w : handedOver_) {
            Coming c;
            c.set = std::move(w);
            coming_.push_back(std::move(c));
        }
        handedOver_.clear();
    }
    Renderer* renderer = runtime_.TryGet<Renderer>();
    if (unpackedToLetGo_ && renderer && renderer->drewThisFrame()) LetUndrawnPixelsGo();
    // Not beside the preparation itself: on two cores the frames it shares them with are the change's
    // longest already.
    if (coming_.empty() || runtime_.isPreparingInBackground()) return;
    // Only while the screen is covered (the game's fade at black): until then the scene being left shows
    // and holds its device copies, which the coming ones would join, and a started scene that shows draws
    // what is left of its art itself. Covered before the coming scene starts, the leaving scene's own art
    // lets its device copies go first (its pixels stay packed: drawn again, it is made again from them).
    if (renderer && !renderer->screenCoveredThisFrame()) {
        std::lock_guard<std::mutex> lock(comingMu_);
        std::erase_if(coming_, [](const Coming& c) { return c.adopted; });
        return;
    }
    if (renderer && runtime_.isLoading()) LetLeavingDeviceCopiesGo(*renderer);
    int budget = kComingPixelsPerFrame;
    for (auto it = coming_.begin(); it != coming_.end() && budget > 0;) {
        std::shared_ptr<ArtSet> set = it->set.lock();
        if (!set || !renderer) {  // the load was given up (or nothing draws)
            it = coming_.erase(it);
            continue;
        }
        if (!it->listed) {
            it->textures = set->textures();
            it->listed = true;
        }
        while (it->next < it->textures.size() && budget > 0) {
            Texture& t = *it->textures[it->next];
            const bool fresh = t.native() == nullptr;
            const PixelRect waiting = t.dirtyRect();
            const bool ready = renderer->Preload(t, budget);
            budget -= fresh ? t.width() * t.height() : std::min(budget, waiting.w * waiting.h);
            if (ready) ++it->next;
        }
        if (it->next >= it->textures.size())
            it = coming_.erase(it);
        else
            ++it;
    }
}

void ArtCache::LetUndrawnPixelsGo() {
    unpackedToLetGo_ = false;
    for (auto& [folder, held] : folders_)
        for (Texture* t : held.set->textures())
            if (!t->native()) t->LetPixelsGoToPacked();
}

void ArtCache::LetLeavingDeviceCopiesGo(Renderer& renderer) {
    std::lock_guard<std::mutex> lock(comingMu_);
    auto coming = [&](const std::shared_ptr<ArtSet>& set) {
        return std::any_of(coming_.begin(), coming_.end(), [&](const Coming& c) { return c.set.lock() == set; }) ||
               std::any_of(sharedWithComing_.begin(), sharedWithComing_.end(),
                           [&](const std::weak_ptr<ArtSet>& w) { return w.lock() == set; });
    };
    for (auto& [folder, held] : folders_) {
        // Art of persistent objects still shows; a folder handed on to the coming scene is shared with it.
        if (held.owner == kProcessWide || coming(held.set)) continue;
        for (Texture* t : held.set->textures())
            if (t->native() && t->restorable()) renderer.ReleaseDeviceCopy(*t);
    }
}

bool ArtCache::HasComingArt() const {
    std::lock_guard<std::mutex> lock(comingMu_);
    return !handedOver_.empty() || !coming_.empty();
}

SpriteRef ArtCache::Sprite(const std::string& folderAndName) {
    if (std::find(requested_.begin(), requested_.end(), folderAndName) == requested_.end())
        requested_.push_back(folderAndName);
    size_t slash = folderAndName.rfind('/');
    std::string folder = slash == std::string::npos ? "" : folderAndName.substr(0, slash);
    std::string name = slash == std::string::npos ? folderAndName : folderAndName.substr(slash + 1);
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
        Log::Info("render", "art folder \"" + folder + "\" was not prepared with its scene: loading it now");
        Adopt(Prepare(folder, ArtDensity(runtime_.screen.width, runtime_.screen.height)), runtime_.activeScene().buildIndex());
        it = folders_.find(folder);
    }
    if (SpriteRef s = it->second.set->Find(name)) return s;
    if (std::find(missing_.begin(), missing_.end(), folderAndName) == missing_.end()) {
        missing_.push_back(folderAndName);
        Log::Warning("render", "missing art: " + settings_.artRoot + "/" + folderAndName + ".svg (drawn as a placeholder)");
    }
    return PlaceholderSprite();
}

bool ArtCache::Has(const std::string& folderAndName) {
    if (std::find(requested_.begin(), requested_.end(), folderAndName) == requested_.end())
        requested_.push_back(folderAndName);
    size_t slash = folderAndName.rfind('/');
    std::string folder = slash == std::string::npos ? "" : folderAndName.substr(0, slash);
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
        Adopt(Prepare(folder, ArtDensity(runtime_.screen.width, runtime_.screen.height)), runtime_.activeScene().buildIndex());
        it = folders_.find(folder);
    }
    return it->second.set->Find(folderAndName.substr(slash == std::string::npos ? 0 : slash + 1)) != nullptr;
}

SpriteRef ArtCache::LoadFile(const std::string& folderAndName, float density, std::string* error) const {
    if (settings_.artRoot.empty()) {
        Fail(error, "no art root configured");
        return nullptr;
    }
    if (folderAndName.empty() || folderAndName.find("..") != std::string::npos || folderAndName.front() == '/') {
        Fail(error, "not an art name: \"" + folderAndName + "\"");
        return nullptr;
    }
    if (!settings_.cacheDir.empty()) {
        std::error_code ec;
        fs::create_directories(settings_.cacheDir, ec);
    }
    bool fromCache = false;
    return LoadOne(settings_.artRoot + "/" + folderAndName + ".svg", folderAndName, density, 1.f, settings_.cacheDir,
                   fromCache, error, Packing::None);
}

bool ArtCache::PixelSizeOf(const std::string& folderAndName, float density, int& w, int& h) const {
    if (settings_.artRoot.empty() || folderAndName.empty() || folderAndName.find("..") != std::string::npos ||
        folderAndName.front() == '/')
        return false;
    std::string text;
    SvgHeader head;
    if (!ReadAll(settings_.artRoot + "/" + folderAndName + ".svg", text, kMaxSvgBytes, nullptr) ||
        !ParseHeader(text, head))
        return false;
    OutputSize(head, density, w, h);
    return true;
}

std::vector<std::string> ArtCache::loadedFolders() const {
    std::vector<std::string> out;
    for (auto& [k, v] : folders_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

void ArtCache::OnSceneActivated(Scene&) {
    std::lock_guard<std::mutex> lock(comingMu_);
    sharedWithComing_.clear();
}

void ArtCache::OnSceneEnding(Scene& scene) {
    if (scene.isPersistent()) return;  // its objects live on; so does the art held for them
    std::lock_guard lock(heldMutex_);
    for (auto it = folders_.begin(); it != folders_.end();)
        it = it->second.owner == scene.buildIndex() ? folders_.erase(it) : std::next(it);
}

}  // namespace engine
