// The picture store: what the player painted (brows, eye shadow, highlighter, nail designs) kept as PNG
// files between visits.
//
// Path rule: a picture's path is the persistent folder's path text followed at once by the picture name,
// with no separator and no extension: with the persistent folder <root>/files, the picture "眼影" is the
// file <root>/files眼影, beside that folder. Pictures already stored are found again only under this rule.
//
// LevelDesign::Gallery does the file work; TextureManager copies a paint layer into a picture and back.
// Saving encodes synchronously on the game thread (callers save at the end of a paint step) and replaces
// the file atomically. Loading a name never saved gives null; a stored file that is not a PNG still gives a
// texture of the requested size, fully transparent, plus a warning, so a caller that puts it into a paint
// layer shows nothing wrong and nothing crashes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/texture.h"

namespace game {

namespace LevelDesign {

class Gallery {
  public:
    // The process-wide size pair, (1, 1) by default; nothing reads it.
    static std::pair<int32_t, int32_t>& Size();

    static std::string GetPath(const std::string& fileName);
    static std::string GetCurrentFilename();  // "level-<DataManager::Level()>.png"
    // Encodes `texture` as PNG into the picture path of `fileName`, replacing any earlier file.
    static bool SaveImage(const engine::Texture& texture, const std::string& fileName);
    // The stored picture at its own size whatever `width` x `height` asks; null when there is no file, or
    // (with a warning) when it is not a regular file or is larger than max(asked, 512) on either side.
    static engine::TextureRef LoadImage(const std::string& fileName, int width, int height);
};

}  // namespace LevelDesign

class TextureManager {
  public:
    // Stores the lower-left `width` x `height` pixels of `renderTexture` as the picture `fileName`
    // (parts of the rect outside the texture are transparent).
    static bool TextureSave(const std::string& fileName, const engine::Texture& renderTexture, int width,
                            int height);
    static engine::TextureRef TextureLoad(const std::string& fileName, int width, int height);
};

}  // namespace game
