// Display and Device: SDL window/renderer ownership, texture upload, the event pump.
#include "engine/render/display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/device.h"

namespace engine {

namespace render_detail {

NativeTexture::~NativeTexture() {
    DropScaledCopies();
    DropTurnedCopies();
    if (device) device->textures.erase(owner);
    if (texture && !(device && device->KeepSpare(texture, w, h))) SDL_DestroyTexture(texture);
}

Device::~Device() {
    ReleaseTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
}

void Device::ReleaseTextures() {
    surveyValid = false;
    std::vector<Texture*> all(textures.begin(), textures.end());
    for (Texture* t : all) t->SetNative(nullptr);
    textures.clear();
    DropSpares();
    DropScratch();
    if (captureTarget) SDL_DestroyTexture(captureTarget);
    captureTarget = nullptr;
    captureW = captureH = 0;
}

SDL_Texture* Device::CaptureTarget(int w, int h) {
    if (captureTarget && captureW == w && captureH == h) return captureTarget;
    if (captureTarget) SDL_DestroyTexture(captureTarget);
    captureTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    captureW = captureTarget ? w : 0;
    captureH = captureTarget ? h : 0;
    return captureTarget;
}

namespace {
// Uploads `r` of the texture's RGBA bytes, converted to the device's ARGB8888 (the software renderer
// blends ARGB8888 onto ARGB8888 on its fast path; a foreign format would be converted at every draw).
bool Upload(SDL_Texture* tex, const Texture& t, PixelRect r) {
    void* dst = nullptr;
    int pitch = 0;
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (SDL_LockTexture(tex, &rect, &dst, &pitch) != 0) return false;
    const Image& img = t.image();
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // R, G, B, A bytes -> ARGB8888 words: swap the red and blue bytes of each word. A plain loop the
    // compiler vectorizes; SDL's general converter costs several times more on a scene's first frame.
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* from = img.At(r.x, r.y + y);
        uint8_t* to = static_cast<uint8_t*>(dst) + size_t(y) * size_t(pitch);
        for (int x = 0; x < r.w; ++x) {
            uint32_t p;
            std::memcpy(&p, from + size_t(x) * 4, 4);
            p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            std::memcpy(to + size_t(x) * 4, &p, 4);
        }
    }
#else
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, img.At(r.x, r.y), img.stride(), SDL_PIXELFORMAT_ARGB8888,
                      dst, pitch);
#endif
    SDL_UnlockTexture(tex);
    return true;
}
}  // namespace

bool ReadDeviceCopy(const NativeTexture& n, Image& out) {
    void* src = nullptr;
    int pitch = 0;
    if (!n.texture || SDL_LockTexture(n.texture, nullptr, &src, &pitch) != 0) return false;
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* from = static_cast<const uint8_t*>(src) + size_t(y) * size_t(pitch);
        uint8_t* to = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            uint32_t p;
            std::memcpy(&p, from + size_t(x) * 4, 4);
            p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);  // the upload's swap, undone
            std::memcpy(to + size_t(x) * 4, &p, 4);
        }
    }
    SDL_UnlockTexture(n.texture);
    return true;
}

SDL_Texture* Device::Create(Texture& t) {
    SDL_Texture* tex = TakeSpare(t.width(), t.height());
    if (!tex)
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.width(),
                                t.height());
    if (!tex) {
        Log::Warning("render", "cannot create a " + std::to_string(t.width()) + "x" + std::to_string(t.height()) +
                                   " texture \"" + t.name + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto native = std::make_unique<NativeTexture>();
    native->texture = tex;
    native->device = this;
    native->owner = &t;
    native->w = t.width();
    native->h = t.height();
    textures.insert(&t);
    t.SetNative(std::move(native));
    return tex;
}

SDL_Texture* Device::Realize(Texture& t) {
    NativeTexture* n = t.native();
    if (n && n->device != this) {  // drawn before on another device: start again here
        t.SetNative(nullptr);
        n = nullptr;
    }
    if (!n) {
        SDL_Texture* tex = Create(t);
        if (!tex) return nullptr;
        const bool uploaded = Upload(tex, t, {0, 0, t.width(), t.height()});
        t.ClearDirty();
        if (uploaded && software()) t.ReleaseCpuCopy();
        return tex;
    }
    if (!t.dirtyRect().Empty()) {
        n->DropScaledCopies();  // stretched and turned from the old pixels
        n->DropTurnedCopies();
        Upload(n->texture, t, t.dirtyRect());
        t.ClearDirty();
    }
    if (software()) t.ReleaseCpuCopy();  // read back meanwhile (image()): let go again
    return n->texture;
}

bool Device::RealizeSome(Texture& t, int maxRows) {
    NativeTexture* n = t.native();
    if (!n || n->device != this) {
        if (n) t.SetNative(nullptr);
        if (!Create(t)) return false;
        t.MarkUploadPending({0, 0, t.width(), t.height()});
        return false;  // creating it is this call's share
    }
    PixelRect d = t.dirtyRect();
    if (d.Empty()) return true;
    n->DropScaledCopies();  // stretched from the old pixels (and the worker may still be reading them)
    const int rows = std::max(1, std::min(maxRows, d.h));
    if (!Upload(n->texture, t, {d.x, d.y, d.w, rows})) return false;
    t.ClearDirty();
    if (rows < d.h) t.MarkUploadPending({d.x, d.y + rows, d.w, d.h - rows});
    else if (software()) t.ReleaseCpuCopy();
    return rows == d.h;
}

bool Device::BindFramebuffer() {
    // Asking for the window's surface after a resize frees the old framebuffer: nothing may draw into
    // the old view from here on.
    SDL_Surface* window_surface = window ? SDL_GetWindowSurface(window) : nullptr;
    const SDL_PixelFormat* f = window_surface ? window_surface->format : nullptr;
    SDL_Surface* view = nullptr;
    // The byte above blue is the framebuffer's padding (or its alpha): blending leaves it at 253..255.
    if (f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu)
        view = SDL_CreateRGBSurfaceWithFormatFrom(window_surface->pixels, window_surface->w, window_surface->h, 32,
                                                  window_surface->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = view ? SDL_CreateSoftwareRenderer(view) : nullptr;
    if (!r && view) SDL_FreeSurface(view);
    if (!r && !framebuffer) return false;  // nothing bound yet: the caller takes SDL's window renderer
    ReleaseTextures();  // bound to the old renderer: uploaded again at their next draw
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    presentRects.clear();
    presentAll = true;
    software_ = -1;
    if (!r) {  // was bound, cannot be any more: SDL's own software renderer for the window
        surface = nullptr;
        framebuffer = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        return renderer != nullptr;
    }
    renderer = r;
    surface = view;
    framebuffer = true;
    return true;
}

bool Device::software() {
    if (software_ < 0 && renderer) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software_ == 1;
}

int Device::width() const {
    if (surface) return surface->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int Device::height() const {
    if (surface) return surface->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

}  // namespace render_detail

Display::Display() : device_(std::make_unique<render_detail::Device>()) {}

Display::~Display() {
    device_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // SDL counts subsystem users
}

std::unique_ptr<Display> Display::CreateHeadless(int width, int height, std::string* error) {
    assert(width > 0 && height > 0 && "Display::CreateHeadless: size must be positive");
    std::unique_ptr<Display> d(new Display());
    auto& dev = d->device();
    dev.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (dev.surface) dev.renderer = SDL_CreateSoftwareRenderer(dev.surface);
    if (!dev.renderer) {
        std::string e = std::string("cannot create the software renderer: ") + SDL_GetError();
        Log::Warning("render", e);
        if (error) *error = e;
        return nullptr;
    }
    return d;
}

bool IsSoftwareOpenGl(const std::string& glRenderer) {
    std::string lower;
    for (char c : glRenderer) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER string of the renderer's current OpenGL context, or "" when it draws without OpenGL.
std::string OpenGlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// The GL_RENDERER string of the OpenGL a window would get, found in a short-lived child process: a CPU
// rasterizer, once loaded, keeps tens of megabytes and a thread per core in the process for good, even
// after its context is gone, so the game itself never touches OpenGL just to learn that it should not.
// "" when there is no OpenGL or the probe fails (the caller then tries the accelerated renderer itself).
std::string ProbeOpenGlRenderer() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (child == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
                if (SDL_GL_CreateContext(w) != nullptr) {
                    using GetString = const unsigned char* (*)(unsigned int);
                    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                    constexpr unsigned int kGlRenderer = 0x1F01;
                    if (const unsigned char* n = getString ? getString(kGlRenderer) : nullptr)
                        name = reinterpret_cast<const char*>(n);
                }
            }
        }
        if (!name.empty() && write(fds[1], name.data(), name.size()) < 0) _exit(1);
        _exit(0);  // no clean-up: the child shares nothing it must release, and SDL's would touch the display
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    // Bounded: a wedged display server must not keep the game from starting.
    const Uint64 start = SDL_GetTicks64();
    pollfd pfd{fds[0], POLLIN, 0};
    while (SDL_GetTicks64() - start < 5000) {
        if (poll(&pfd, 1, 100) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    close(fds[0]);
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return out;
#else
    return "";
#endif
}

}  // namespace

std::unique_ptr<Display> Display::CreateWindow(const std::string& title, int width, int height, std::string* error,
                                               RendererChoice choice) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Display> {
        std::string e = what + ": " + SDL_GetError();
        Log::Warning("render", e);
        if (error) *error = e;
        return nullptr;
    };
    // Before SDL's video starts here: the probe's child must open a display connection of its own.
    const std::string probed = choice == RendererChoice::Auto ? ProbeOpenGlRenderer() : "";
    // Touch is read as touch; SDL's synthesized mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        auto r = fail("cannot start SDL video");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return r;
    }
    std::unique_ptr<Display> d(new Display());
    d->ownsVideo_ = true;
    auto& dev = d->device();
    dev.window = OpenWindow(title, width, height);
    if (!dev.window) return fail("cannot open the window");

    std::string why;
    if (choice == RendererChoice::Software) {
        why = "asked for software";
    } else if (IsSoftwareOpenGl(probed)) {
        why = "the only OpenGL is \"" + probed + "\", a CPU rasterizer";
    } else {
        dev.renderer = SDL_CreateRenderer(
            dev.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        const std::string gl = dev.renderer ? OpenGlRendererOf(dev.renderer) : "";
        if (!dev.renderer)
            why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        else if (choice == RendererChoice::Gpu)
            why = "asked for the GPU" + (gl.empty() ? std::string() : " (" + gl + ")");
        else
            why = "GPU" + (gl.empty() ? std::string() : " (" + gl + ")");
    }
    if (!dev.renderer) {
        // Straight into the window's own framebuffer: without this hint SDL would present the software
        // picture through an OpenGL texture, which is the very cost being avoided.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!dev.BindFramebuffer())
            dev.renderer = SDL_CreateRenderer(dev.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!dev.renderer) return fail("cannot create a renderer");
    Log::Info("render", "window renderer: " + d->rendererName() + " (" + why + ")");
    return d;
}

bool Display::headless() const { return device_->window == nullptr; }
int Display::width() const { return device_->width(); }
int Display::height() const { return device_->height(); }

std::string Display::rendererName() const {
    SDL_RendererInfo info{};
    if (device_->renderer && SDL_GetRendererInfo(device_->renderer, &info) == 0 && info.name) return info.name;
    return "none";
}

void Display::Resize(int width, int height) {
    assert(width > 0 && height > 0 && "Display::Resize: size must be positive");
    auto& dev = *device_;
    if (dev.window) {
        SDL_SetWindowSize(dev.window, width, height);
        return;
    }
    if (dev.surface && dev.surface->w == width && dev.surface->h == height) return;
    // A software renderer is bound to its surface: textures are re-uploaded to the new one on first draw.
    dev.ReleaseTextures();
    SDL_DestroyRenderer(dev.renderer);
    SDL_FreeSurface(dev.surface);
    dev.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    dev.renderer = dev.surface ? SDL_CreateSoftwareRenderer(dev.surface) : nullptr;
    assert(dev.renderer && "Display::Resize: cannot recreate the software renderer");
}

void Display::ToggleFullscreen() {
    if (!device_->window) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(device_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Display::Present() {
    auto& dev = *device_;
    presented_.clear();
    if (!dev.window) return;
    if (!dev.framebuffer) {
        SDL_RenderPresent(dev.renderer);
        presented_.push_back({0, 0, dev.width(), dev.height()});
        return;
    }
    // Only what was drawn since the last present goes to the display (all of it after an expose).
    if (dev.presentAll) {
        SDL_UpdateWindowSurface(dev.window);
        presented_.push_back({0, 0, dev.width(), dev.height()});
    } else if (!dev.presentRects.empty()) {
        SDL_UpdateWindowSurfaceRects(dev.window, dev.presentRects.data(), int(dev.presentRects.size()));
        for (const SDL_Rect& r : dev.presentRects) presented_.push_back({r.x, r.y, r.w, r.h});
    }
    dev.presentRects.clear();
    dev.presentAll = false;
}

void Display::PumpEvents(Runtime& runtime) {
    auto& dev = *device_;
    if (!dev.window) return;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(dev.window, &winW, &winH);
    const int outW = dev.width(), outH = dev.height();
    // Window points -> screen pixels (they differ on high-density displays), origin lower left.
    auto toScreen = [&](float x, float y) {
        float sx = float(outW) / float(std::max(winW, 1)), sy = float(outH) / float(std::max(winH, 1));
        return Vec2{(x + 0.5f) * sx, outH - (y + 0.5f) * sy};
    };
    const SDL_FingerID noFinger = -1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dev.presentAll = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The framebuffer is made anew at the new size: draw into that one.
                if (dev.framebuffer && !dev.BindFramebuffer()) {
                    Log::Warning("render", std::string("cannot draw into the resized window: ") + SDL_GetError());
                    quit_ = true;
                    break;
                }
                runtime.screen.width = dev.width();
                runtime.screen.height = dev.height();
                runtime.screen.safeArea = {0, 0, float(runtime.screen.width), float(runtime.screen.height)};
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            runtime.input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                 toScreen(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            runtime.input.Queue({PointerAction::Move, toScreen(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the primary pointer until it lifts; other fingers are ignored.
            if (e.type == SDL_FINGERDOWN && finger_ == noFinger) finger_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != finger_) break;
            Vec2 p{e.tfinger.x * outW, (1 - e.tfinger.y) * outH};
            PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                              : e.type == SDL_FINGERUP ? PointerAction::Up
                                                       : PointerAction::Move;
            runtime.input.Queue({a, p});
            if (e.type == SDL_FINGERUP) finger_ = noFinger;
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_F12 && onScreenshot) onScreenshot();
            if (e.key.keysym.sym == SDLK_F3 && onToggleStats) onToggleStats();
            break;
        default: break;
        }
    }
}

}  // namespace engine
