// Inside engine/render (never included by other modules): the SDL objects behind Display, Texture and
// DrawContext. A Device owns an SDL renderer and remembers which textures have a copy on it, so that
// destroying the device first releases those copies (SDL frees a renderer's textures with it, and a
// Texture must not keep a dangling pointer).
#pragma once

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "engine/render/texture.h"

namespace engine::render_detail {

struct Device;

struct NativeTexture {
    SDL_Texture* texture = nullptr;
    Device* device = nullptr;
    Texture* owner = nullptr;
    bool opaqueBlend = false;
    ~NativeTexture();
};

struct Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    std::unordered_set<Texture*> textures;
    // The off-screen target of the last snapshot and the read-back scratch, kept for the next snapshot:
    // making and freeing an 8 MB target and buffer per picture cost more than drawing the picture (the
    // fresh pages are faulted in and zeroed every time). The target goes with the device's textures.
    SDL_Texture* captureTarget = nullptr;
    int captureW = 0, captureH = 0;
    std::vector<uint32_t> readBack;

    ~Device();
    void ReleaseTextures();
    // A device copy of `texture` (its pixels not uploaded yet); null with a warning on failure.
    SDL_Texture* Create(Texture& texture);
    // Part of a big texture's first upload, ahead of its first draw: the device copy is created and at
    // most `maxRows` more rows of the waiting area are copied. True once nothing waits (false on failure).
    bool RealizeSome(Texture& texture, int maxRows);
    // The device copy of `texture`, created or refreshed (dirty rect) as needed; null on failure.
    SDL_Texture* Realize(Texture& texture);
    // A w x h render target for snapshots (the kept one when the size matches); null on failure.
    SDL_Texture* CaptureTarget(int w, int h);
    int width() const;
    int height() const;
};

}  // namespace engine::render_detail
