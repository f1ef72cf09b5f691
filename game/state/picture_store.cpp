#include "game/state/picture_store.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/storage/storage.h"
#include "game/state/data_manager.h"
#include "game/state/process.h"

namespace game {

namespace LevelDesign {

std::pair<int32_t, int32_t>& Gallery::Size() { return Process::Current().gallerySize; }

std::string Gallery::GetPath(const std::string& fileName) {
    return Process::Current().paths().persistent + fileName;
}

std::string Gallery::GetCurrentFilename() { return "level-" + std::to_string(DataManager::Level()) + ".png"; }

bool Gallery::SaveImage(const engine::Texture& texture, const std::string& fileName) {
    const std::string path = GetPath(fileName);
    std::string error;
    if (!engine::WritePngFile(path, texture.image(), {}, &error)) {
        engine::Log::Warning("state", "could not save the picture " + path + " (" + error + ")");
        return false;
    }
    return true;
}

engine::TextureRef Gallery::LoadImage(const std::string& fileName, int width, int height) {
    const std::string path = GetPath(fileName);
    const std::optional<std::string> bytes = engine::ReadFile(path);
    if (!bytes) return nullptr;
    engine::Image image;
    std::string error;
    if (engine::DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), image, &error, 4))
        return engine::Texture::FromImage(std::move(image));
    engine::Log::Warning("state", "the picture " + path + " is not a readable PNG (" + error +
                                      "); using an empty picture instead");
    const int w = std::clamp(width, 1, engine::kMaxPngSide);
    const int h = std::clamp(height, 1, engine::kMaxPngSide);
    return engine::Texture::Create(w, h);
}

}  // namespace LevelDesign

bool TextureManager::TextureSave(const std::string& fileName, const engine::Texture& renderTexture, int width,
                                 int height) {
    // Render textures here are CPU pictures, so "make it the active target and read back" is a plain copy.
    // The rect is counted from the lower-left corner; our rows run top first, so it is the bottom rows.
    const int w = std::clamp(width, 1, engine::kMaxPngSide);
    const int h = std::clamp(height, 1, engine::kMaxPngSide);
    engine::Image picture(w, h, 4);  // zero: transparent where the rect leaves the texture
    const engine::Image& src = renderTexture.image();
    const int copyW = std::min(w, src.width);
    for (int y = 0; y < h; ++y) {
        const int srcY = src.height - h + y;
        if (srcY < 0 || srcY >= src.height || copyW <= 0) continue;
        std::memcpy(picture.Row(y), src.Row(srcY), size_t(copyW) * 4);
    }
    auto texture = engine::Texture::FromImage(std::move(picture));
    return LevelDesign::Gallery::SaveImage(*texture, fileName);
}

engine::TextureRef TextureManager::TextureLoad(const std::string& fileName, int width, int height) {
    return LevelDesign::Gallery::LoadImage(fileName, width, height);
}

}  // namespace game
