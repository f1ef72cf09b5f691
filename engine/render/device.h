// Inside engine/render (never included by other modules): the SDL objects behind Display, Texture and
// DrawContext. A Device owns an SDL renderer and remembers which textures have a copy on it, so that
// destroying the device first releases those copies (SDL frees a renderer's textures with it, and a
// Texture must not keep a dangling pointer).
#pragma once

#include <SDL.h>

#include <unordered_set>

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

    ~Device();
    void ReleaseTextures();
    // The device copy of `texture`, created or refreshed (dirty rect) as needed; null on failure.
    SDL_Texture* Realize(Texture& texture);
    int width() const;
    int height() const;
};

}  // namespace engine::render_detail
