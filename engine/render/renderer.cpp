// Renderer: collects cameras and drawables, sorts, draws; render-to-target snapshots and read-back.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/dirty_regions.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting.h"

namespace engine {

namespace {

struct Item {
    SortKey key;
    Drawable* drawable;
};

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Every enabled drawable of the scene's visible objects in `space` (and the culling mask for cameras).
void Collect(const Scene& scene, DrawSpace space, unsigned mask, const Rect* view, std::vector<Item>& out,
             RenderStats& stats) {
    SortingLayers& layers = SortingLayers::Instance();
    for (const auto& obj : scene.objects()) {
        if (obj->isDestroyed() || !(mask & (1u << (unsigned(obj->layer) & 31u)))) continue;
        const auto& comps = obj->components();
        bool checkedActive = false;
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            auto* d = dynamic_cast<Drawable*>(c);
            if (!d || !c->enabled() || d->space() != space) continue;
            if (!checkedActive) {
                if (!obj->activeInHierarchy()) break;
                checkedActive = true;
            }
            Rect b;
            if (view && d->WorldBounds(b) && !Overlaps(b, *view)) {
                ++stats.culled;
                continue;
            }
            SortKey k;
            k.layer = layers.OrderOf(d->sortingLayerName);
            k.order = d->sortingOrder;
            k.z = obj->transform.position().z;
            k.seq = obj->creationSeq();
            k.sub = int(i);
            out.push_back({k, d});
        }
    }
}

bool ClearsWholeTarget(const Camera& c) {
    const Rect& v = c.viewport;
    return c.clearColor && c.backgroundColor.a >= 1 && v.x <= 0 && v.y <= 0 && v.x + v.w >= 1 && v.y + v.h >= 1;
}

void SortItems(std::vector<Item>& items) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return DrawsBefore(a.key, b.key); });
}

// Reads `rect` (lower-left origin; empty = all) of the current SDL target.
Image ReadBack(render_detail::Device& dev, int targetW, int targetH, PixelFormat format, PixelRect rect) {
    if (rect.Empty()) rect = {0, 0, targetW, targetH};
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.w, targetW), y1 = std::min(rect.y + rect.h, targetH);
    const int ch = format == PixelFormat::RGB24 ? 3 : 4;
    if (x1 <= x0 || y1 <= y0) return Image(0, 0, ch);
    Image img;
    // A picture made ahead by PrepareCapture (its pages already in), else a fresh one.
    if (ch == 4 && dev.TakePicture(x1 - x0, y1 - y0, img.pixels))
        img.width = x1 - x0, img.height = y1 - y0, img.channels = 4;
    else
        img = Image(x1 - x0, y1 - y0, ch);
    SDL_Rect sr{x0, targetH - y1, x1 - x0, y1 - y0};
    // Read the device's own format (a plain copy) and convert here: SDL's generic conversions cost
    // several times more for the snapshot's two million pixels. RGBA is read straight into the picture
    // and converted in place; RGB goes through the device's kept scratch.
    const size_t n = size_t(sr.w) * size_t(sr.h);
    uint32_t* raw = nullptr;
    if (ch == 4) {
        raw = reinterpret_cast<uint32_t*>(img.pixels.data());  // vector storage is suitably aligned
    } else {
        dev.readBack.resize(n);
        raw = dev.readBack.data();
    }
    if (SDL_RenderReadPixels(dev.renderer, &sr, SDL_PIXELFORMAT_ARGB8888, raw, sr.w * 4) != 0) {
        Log::Warning("render", std::string("read-back failed: ") + SDL_GetError());
        std::fill(img.pixels.begin(), img.pixels.end(), 0);
        return img;
    }
    uint8_t* d = img.pixels.data();
    if (ch == 3) {
        for (size_t i = 0; i < n; ++i, d += 3) {
            const uint32_t p = raw[i];
            d[0] = uint8_t(p >> 16), d[1] = uint8_t(p >> 8), d[2] = uint8_t(p);
        }
    } else {
        // ARGB8888 words -> R, G, B, A bytes: swap the red and blue bytes of each word (vectorizes).
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = raw[i];
            raw[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    return img;
}

}  // namespace

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {}

Renderer::~Renderer() = default;

void Renderer::Attach(Display* display) { display_ = display; }

Display& Renderer::display() {
    if (display_) return *display_;
    const int w = std::max(runtime_.screen.width, 1), h = std::max(runtime_.screen.height, 1);
    if (!ownDisplay_) {
        std::string error;
        ownDisplay_ = Display::CreateHeadless(w, h, &error);
        assert(ownDisplay_ && "Renderer: cannot create the headless display");
    } else if (ownDisplay_->width() != w || ownDisplay_->height() != h) {
        ownDisplay_->Resize(w, h);
    }
    return *ownDisplay_;
}

bool Renderer::Preload(Texture& texture, int maxPixels) {
    // The headless display (automation, benchmarks) draws as a window does, so it uploads in parts too.
    Display* d = display_ ? display_ : ownDisplay_.get();
    if (!d) return true;
    const int rows = std::max(1, maxPixels / std::max(1, texture.width()));
    return d->device().RealizeSome(texture, rows);
}

void Renderer::ReserveTextures(int w, int h, int count) {
    Display* d = display_ ? display_ : ownDisplay_.get();
    if (d && w > 0 && h > 0) d->device().Reserve(w, h, count);
}

void Renderer::ReleaseDeviceCopy(Texture& texture) { texture.SetNative(nullptr); }

DeviceMemory Renderer::deviceMemory() const {
    DeviceMemory m;
    const Display* d = display_ ? display_ : ownDisplay_.get();
    if (!d) return m;
    const render_detail::Device& dev = d->device();
    for (const Texture* t : dev.textures) {
        ++m.copies;
        m.copyBytes += int64_t(t->width()) * t->height() * 4;
    }
    m.stretchBytes = int64_t(dev.scaledBytes + dev.preparedBytes + dev.turnedBytes);
    m.scratchBytes = (int64_t(dev.scratchW) * dev.scratchH + int64_t(dev.captureW) * dev.captureH) * 4;
    m.spareBytes = int64_t(dev.spareBytes);
    return m;
}

void Renderer::Render() {
    Display& d = display();
    auto& dev = d.device();
    if (dev.tiledCopies != tiledCopies_) dev.surveyValid = false;  // the previous frame was drawn otherwise
    dev.tiledCopies = tiledCopies_;
    dev.SweepScaledCopies();
    dev.SweepSpares();
    dev.SweepTurnedCopies();
    stats_ = {};
    renderedFrame_ = runtime_.time.frameCount;
    SDL_SetRenderTarget(dev.renderer, nullptr);
    SDL_RenderSetViewport(dev.renderer, nullptr);
    SDL_RenderSetClipRect(dev.renderer, nullptr);
    const int w = dev.width(), h = dev.height();
    const PixelRect whole{0, 0, w, h};

    std::vector<Item> items;
    for (Scene* s : {&runtime_.activeScene(), &runtime_.persistentScene()})
        Collect(*s, DrawSpace::ScreenOverlay, ~0u, nullptr, items, stats_);
    SortItems(items);
    std::vector<Drawable*> overlays;
    overlays.reserve(items.size());
    for (const Item& it : items) overlays.push_back(it.drawable);
    // Overlays that may cover the whole screen (a fade) are walked first without drawing, the top one
    // first: while one covers it with an opaque fill, nothing below it is drawn (and nothing below it
    // needs its pictures on the device).
    size_t firstOverlay = 0;
    for (size_t i = overlays.size(); i-- > 0;) {
        if (!overlays[i]->mayCoverScreen) continue;
        std::vector<DrawContext::Stretch> nothing;
        DrawContext probe(dev, nullptr, w, h, 1, 0, 0, true);
        probe.PlanInto(&nothing);
        overlays[i]->Draw(probe);
        if (probe.coveringFills() > 0) {
            firstOverlay = i;
            stats_.screenCovered = true;
            break;
        }
    }

    std::vector<Camera*> cameras;
    if (!stats_.screenCovered)
        for (Scene* s : {&runtime_.activeScene(), &runtime_.persistentScene()})
            for (Camera* c : s->FindAll<Camera>(false))
                if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Black where no camera draws; skipped when the first camera clears the whole screen anyway (a
    // full-screen fill is a measurable share of a software frame), or when an overlay covers it all.
    const bool clearFirst = !stats_.screenCovered && (cameras.empty() || !ClearsWholeTarget(*cameras.front()));
    const bool covered = stats_.screenCovered;

    // Drawn again only where it changed, when the target still holds the previous frame (dirty_regions.h).
    std::vector<PixelRect> redraw{whole};
    if (incremental_ && dev.KeepsPixels()) {
        std::vector<render_detail::DrawOp> ops;
        if (clearFirst) ops.push_back(render_detail::ClearOp(whole, 0xFF));  // opaque black
        for (Camera* c : cameras) DrawCamera(*c, w, h, nullptr, &ops);
        DrawOverlays(w, h, overlays, firstOverlay, &ops);
        RenderStats surveyed = stats_;
        surveyed.screenCovered = covered;
        if (dev.surveyValid && dev.surveyW == w && dev.surveyH == h && !whole_)
            redraw = render_detail::RegionsToRedraw(dev.survey, ops, w, h);
        dev.survey.swap(ops);
        dev.surveyValid = true;
        dev.surveyW = w, dev.surveyH = h;
        stats_ = {};
        stats_.screenCovered = covered;
        if (redraw.empty()) {
            stats_ = surveyed;
            stats_.keptTurnedBytes = dev.turnedBytes;
            return;  // nothing changed: nothing drawn, nothing to show
        }
    } else {
        dev.surveyValid = false;
    }
    const bool partly = !(redraw.size() == 1 && redraw.front() == whole);
    for (const PixelRect& r : redraw) {
        if (dev.framebuffer) dev.presentRects.push_back({r.x, r.y, r.w, r.h});
        stats_.redrawnPixels += int64_t(r.w) * r.h;
    }
    stats_.redrawnRects = int(redraw.size());
    redraw_ = partly ? &redraw : nullptr;
    // Where the frame was surveyed, clears fill only what a picture drawn over them leaves showing (a
    // scene's opaque background hides its camera's clear altogether).
    clearFills_.clear();
    nextClear_ = 0;
    if (dev.surveyValid)
        for (size_t i = 0; i < dev.survey.size(); ++i)
            if (dev.survey[i].clear) clearFills_.push_back(render_detail::ClearsThatShow(dev.survey, i, redraw));
    useClearFills_ = dev.surveyValid;
    if (clearFirst) {
        SDL_SetRenderDrawColor(dev.renderer, 0, 0, 0, 255);
        if (useClearFills_) {
            SDL_SetRenderDrawBlendMode(dev.renderer, SDL_BLENDMODE_NONE);
            for (const PixelRect& r : NextClearFills()) {
                const SDL_Rect sr{r.x, r.y, r.w, r.h};
                SDL_RenderFillRect(dev.renderer, &sr);
            }
        } else {
            SDL_RenderClear(dev.renderer);
        }
    }
    for (Camera* c : cameras) DrawCamera(*c, w, h);
    SDL_RenderSetViewport(dev.renderer, nullptr);
    DrawOverlays(w, h, overlays, firstOverlay);
    redraw_ = nullptr;
    useClearFills_ = false;
    stats_.keptTurnedBytes = dev.turnedBytes;
}

const std::vector<PixelRect>& Renderer::NextClearFills() {
    static const std::vector<PixelRect> none;
    return nextClear_ < clearFills_.size() ? clearFills_[nextClear_++] : none;
}

void Renderer::DrawCamera(Camera& camera, int targetW, int targetH, std::vector<DrawContext::Stretch>* plan,
                          std::vector<render_detail::DrawOp>* survey) {
    auto& dev = display().device();
    const Rect& v = camera.viewport;
    int vx0 = int(std::lround(std::clamp(v.x, 0.f, 1.f) * targetW));
    int vy0 = int(std::lround(std::clamp(v.y, 0.f, 1.f) * targetH));
    int vx1 = int(std::lround(std::clamp(v.x + v.w, 0.f, 1.f) * targetW));
    int vy1 = int(std::lround(std::clamp(v.y + v.h, 0.f, 1.f) * targetH));
    const int vw = vx1 - vx0, vh = vy1 - vy0;
    if (vw <= 0 || vh <= 0 || camera.orthographicSize <= 0) return;
    ++stats_.cameras;
    SDL_Rect vp{vx0, targetH - vy1, vw, vh};
    if (!plan && !survey) SDL_RenderSetViewport(dev.renderer, &vp);
    if (camera.clearColor && !plan) {
        const Color& bg = camera.backgroundColor;
        const uint32_t color = uint32_t(Color::Byte(bg.r)) << 24 | uint32_t(Color::Byte(bg.g)) << 16 |
                               uint32_t(Color::Byte(bg.b)) << 8 | Color::Byte(bg.a);
        if (survey) {
            survey->push_back(render_detail::ClearOp({vp.x, vp.y, vw, vh}, color));
        } else {
            SDL_SetRenderDrawBlendMode(dev.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(dev.renderer, Color::Byte(bg.r), Color::Byte(bg.g), Color::Byte(bg.b),
                                   Color::Byte(bg.a));
            if (useClearFills_) {
                for (const PixelRect& c : NextClearFills()) {
                    const SDL_Rect inViewport{c.x - vp.x, c.y - vp.y, c.w, c.h};
                    SDL_RenderFillRect(dev.renderer, &inViewport);
                }
            } else {
                SDL_Rect all{0, 0, vw, vh};
                SDL_RenderFillRect(dev.renderer, &all);
            }
        }
    }

    // World -> viewport pixels: the orthographic size is half the view height.
    const float scale = vh / (2 * camera.orthographicSize);
    const Vec3 cp = camera.transform().position();
    DrawContext ctx(dev, &camera, vw, vh, scale, vw / 2.f - cp.x * scale, vh / 2.f - cp.y * scale,
                    vw == targetW && vh == targetH);
    ctx.PlanInto(plan);
    ctx.SurveyInto(survey);
    if (!plan && !survey) ctx.RedrawOnly(redraw_);
    ctx.SetOrigin(vp.x, vp.y);
    const Rect view = ctx.visibleArea();

    std::vector<Item> items;
    for (Scene* s : {&runtime_.activeScene(), &runtime_.persistentScene()})
        Collect(*s, DrawSpace::World, camera.cullingMask, &view, items, stats_);
    SortItems(items);
    for (Item& it : items) it.drawable->Draw(ctx);
    stats_.drawables += int(items.size());
    stats_.drawCalls += ctx.drawCalls();
    stats_.tiledCopies += ctx.tiledCopies();
    stats_.keptStretches += ctx.keptStretches();
    stats_.onceStretches += ctx.onceStretches();
    stats_.preparedStretches += ctx.preparedStretches();
    stats_.turnedCopies += ctx.turnedCopies();
}

void Renderer::DrawOverlays(int targetW, int targetH, const std::vector<Drawable*>& overlays, size_t first,
                            std::vector<render_detail::DrawOp>* survey) {
    auto& dev = display().device();
    if (first >= overlays.size()) return;
    DrawContext ctx(dev, nullptr, targetW, targetH, 1, 0, 0, true);
    ctx.SurveyInto(survey);
    if (!survey) ctx.RedrawOnly(redraw_);
    for (size_t i = first; i < overlays.size(); ++i) overlays[i]->Draw(ctx);
    stats_.drawables += int(overlays.size() - first);
    stats_.drawCalls += ctx.drawCalls();
    stats_.tiledCopies += ctx.tiledCopies();
    stats_.keptStretches += ctx.keptStretches();
    stats_.onceStretches += ctx.onceStretches();
    stats_.preparedStretches += ctx.preparedStretches();
    stats_.turnedCopies += ctx.turnedCopies();
}

void Renderer::PrepareCapture(Camera& camera, int w, int h) {
    assert(w > 0 && h > 0 && "PrepareCapture: size must be positive");
    auto& dev = display().device();
    dev.tiledCopies = tiledCopies_;
    if (!tiledCopies_ || !dev.software()) return;  // elsewhere captures draw the renderer's own copies
    std::vector<DrawContext::Stretch> plan;
    camera.SetTargetSize(w, h);  // the geometry the capture will have
    RenderStats keep = stats_;
    DrawCamera(camera, w, h, &plan);
    stats_ = keep;
    camera.SetTargetSize(0, 0);
    for (const DrawContext::Stretch& p : plan)
        dev.PrepareStretch(*p.texture, {p.src.x, p.src.y, p.src.w, p.src.h}, p.w, p.h);
    dev.PreparePicture(w, h);
}

void Renderer::FinishPreparing() {
    if (Display* d = display_ ? display_ : ownDisplay_.get()) d->device().FinishPreparedStretches();
}

Image Renderer::RenderCameraToImage(Camera& camera, int w, int h, PixelFormat format, PixelRect rect) {
    assert(w > 0 && h > 0 && "RenderCameraToImage: size must be positive");
    auto& dev = display().device();
    dev.tiledCopies = tiledCopies_;
    SDL_Texture* target = dev.CaptureTarget(w, h);
    if (!target) {
        Log::Warning("render", std::string("cannot create a render target: ") + SDL_GetError());
        return Image(0, 0, format == PixelFormat::RGB24 ? 3 : 4);
    }
    SDL_SetRenderTarget(dev.renderer, target);
    SDL_RenderSetViewport(dev.renderer, nullptr);
    if (!ClearsWholeTarget(camera)) {
        SDL_SetRenderDrawColor(dev.renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(dev.renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(dev.renderer);
    }
    camera.SetTargetSize(w, h);  // game code asking the camera meanwhile sees the target's aspect
    RenderStats keep = stats_;
    stats_ = {};
    DrawCamera(camera, w, h);
    captureStats_ = stats_;
    stats_ = keep;
    camera.SetTargetSize(0, 0);
    SDL_RenderSetViewport(dev.renderer, nullptr);
    Image img = ReadBack(dev, w, h, format, rect);
    SDL_SetRenderTarget(dev.renderer, nullptr);
    return img;
}

Image Renderer::ReadScreen(PixelFormat format, PixelRect rect) {
    auto& dev = display().device();
    SDL_SetRenderTarget(dev.renderer, nullptr);
    SDL_RenderSetViewport(dev.renderer, nullptr);
    Image img = ReadBack(dev, dev.width(), dev.height(), format, rect);
    // The screen is opaque: blending leaves alpha a step below 255 in places, which means nothing there
    // and would make screenshots look partly transparent.
    if (img.channels == 4)
        for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

Image Renderer::Screenshot(PixelFormat format) {
    Render();
    return ReadScreen(format);
}

}  // namespace engine
