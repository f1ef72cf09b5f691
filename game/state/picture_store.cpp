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

namespace {
constexpr int kPictureSide = 512;  // the paint layers' size: the largest picture any scene keeps
}  // namespace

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
    // Only regular files of a PNG's plausible size are read; anything else warns and counts as missing.
    const std::optional<std::string> bytes = engine::ReadFile(path, engine::kMaxPngFileBytes);
    if (!bytes) return nullptr;
    // A picture bigger than any use (a small file can claim 8192 x 8192: 256 MB decoded) is refused from
    // its header, before decoding, as a missing one is. Callers ask for their layer's size; the pictures
    // the scenes keep are 512 x 512, so that much is always allowed.
    engine::PngInfo info;
    std::string error;
    if (engine::ReadPngInfo(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), info, nullptr)) {
        const int maxW = std::max(width, kPictureSide), maxH = std::max(height, kPictureSide);
        if (info.width > maxW || info.height > maxH) {
            engine::Log::Warning("state", "the picture " + path + " is " + std::to_string(info.width) + " x " +
                                              std::to_string(info.height) + ", larger than the " +
                                              std::to_string(maxW) + " x " + std::to_string(maxH) +
                                              " it is loaded for; leaving it unused");
            return nullptr;
        }
    }
    engine::Image image;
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
