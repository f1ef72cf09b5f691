// Small builders for UI objects, so scene files read as layouts: an element at a place with a size, an
// image from the art, a text, a button. Positions and sizes are in canvas units (reference pixels of the
// 1080 x 1920 design); `anchor` is the normalized point of the parent the element hangs from (and its
// pivot), so {0.5, 1} is "top centre" and a position of {0, -120} sits 120 units below that edge.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Toggle;
class UiImage;
class UiText;
}  // namespace engine

namespace content::ui {

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{0, 0};
    engine::Vec2 size{0, 0};  // {0, 0}: the sprite's authored size (images), else 100 x 100
};

// The art sprite "folder/name" of the current runtime.
engine::SpriteRef Art(const std::string& folderAndName);

engine::GameObject& Element(engine::Transform& parent, const std::string& name, const Place& place);
// An element stretched over the whole parent.
engine::GameObject& Fill(engine::Transform& parent, const std::string& name);
engine::UiImage& Image(engine::Transform& parent, const std::string& name, const std::string& art, const Place& place);
engine::UiImage& Rect(engine::Transform& parent, const std::string& name, engine::Color color, const Place& place);
engine::UiText& Text(engine::Transform& parent, const std::string& name, const std::string& text, const Place& place,
                     float fontSize, engine::Color color = {1, 1, 1, 1}, bool bold = true);
// An image that is a button; `label` (optional) is drawn centred on it.
engine::Button& Button(engine::Transform& parent, const std::string& name, const std::string& art, const Place& place,
                       const std::string& label = "", float fontSize = 56, engine::Color labelColor = {1, 1, 1, 1});
// A switch drawn by two sprites (on / off).
engine::Toggle& Toggle(engine::Transform& parent, const std::string& name, const std::string& onArt,
                       const std::string& offArt, const Place& place);

// Palette shared by every screen, so the game reads as one.
namespace colors {
constexpr engine::Color kInk{0.36f, 0.22f, 0.42f, 1};      // dark plum: texts on light panels
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1, 0.97f, 0.9f, 1};
constexpr engine::Color kPink{0.96f, 0.42f, 0.62f, 1};
constexpr engine::Color kGold{1, 0.78f, 0.2f, 1};
}  // namespace colors

}  // namespace content::ui
