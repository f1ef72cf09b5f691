/*
 * Creates UI objects under a given parent, in the current runtime, and returns references to them
 * for further tuning. Image, Rect and Text begin with Element, which applies the Place; Button and
 * Toggle begin with Image and add their component to the same object. Sprites are looked up by
 * name through Art.
 */
#include "content/scenes/ui_kit.h"

#include "engine/render/art.h"
#include "engine/ui/ui.h"
#include "game/kit/press_sounds.h"

namespace content::ui {

engine::SpriteRef Art(const std::string& folderAndName) {
    return engine::Runtime::Current().Get<engine::ArtCache>().Sprite(folderAndName);
}

engine::GameObject& Element(engine::Transform& parent, const std::string& name, const Place& place) {
    engine::GameObject& go = engine::CreateUiObject(engine::Runtime::Current(), name, &parent);
    auto* rect = engine::RectOf(go);
    rect->AnchorAt(place.anchor);
    rect->SetAnchoredPosition(place.position);
    // One missing side discards both: a size of {300, 0} gives 100 x 100, not 300 x 100.
    rect->SetSize(place.size.x > 0 && place.size.y > 0 ? place.size : engine::Vec2{100, 100});
    return go;
}

engine::GameObject& Fill(engine::Transform& parent, const std::string& name) {
    engine::GameObject& go = engine::CreateUiObject(engine::Runtime::Current(), name, &parent);
    engine::RectOf(go)->Stretch();
    return go;
}

engine::UiImage& Image(engine::Transform& parent, const std::string& name, const std::string& art, const Place& place) {
    engine::GameObject& go = Element(parent, name, place);
    auto& img = go.AddComponent<engine::UiImage>(Art(art));
    // The same test as in Element, so its 100 x 100 fallback is replaced here. It needs the
    // component to exist first, since the size comes from its sprite.
    if (place.size.x <= 0 || place.size.y <= 0) img.SetNativeSize();
    return img;
}

engine::UiImage& Rect(engine::Transform& parent, const std::string& name, engine::Color color, const Place& place) {
    engine::GameObject& go = Element(parent, name, place);
    // There is no sprite to take a size from, so a Place without one stays 100 x 100.
    auto& img = go.AddComponent<engine::UiImage>();
    img.color = color;
    return img;
}

engine::UiText& Text(engine::Transform& parent, const std::string& name, const std::string& text, const Place& place,
                     float fontSize, engine::Color color, bool bold) {
    engine::GameObject& go = Element(parent, name, place);
    auto& t = go.AddComponent<engine::UiText>(text);
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.raycastTarget = false;  // labels never steal a touch from the button under them
    return t;
}

engine::Button& Button(engine::Transform& parent, const std::string& name, const std::string& art, const Place& place,
                       const std::string& label, float fontSize, engine::Color labelColor) {
    engine::UiImage& img = Image(parent, name, art, place);
    auto& button = img.gameObject().AddComponent<engine::Button>();
    // The result is unused; the request itself is what brings the service into play.
    img.gameObject().runtime().Get<game::PressSounds>();  // every click answered (press_sounds.h)
    if (!label.empty()) {
        engine::GameObject& holder = img.gameObject();
        // The label takes the button's size, which is final only once Image has applied a native
        // size.
        engine::UiText& t = Text(holder.transform, "Label", label, {{0.5f, 0.5f}, {0, 4}, engine::RectOf(holder)->size()},
                                 fontSize, labelColor);
        t.wrap = false;
    }
    return button;
}

engine::Toggle& Toggle(engine::Transform& parent, const std::string& name, const std::string& onArt,
                       const std::string& offArt, const Place& place) {
    engine::UiImage& img = Image(parent, name, onArt, place);
    auto& toggle = img.gameObject().AddComponent<engine::Toggle>();
    img.gameObject().runtime().Get<game::PressSounds>();
    // The toggle works on this one image. It was built with the "on" sprite, so without a given
    // size the "on" art sets the dimensions for both states.
    toggle.target = &img;
    toggle.onSprite = Art(onArt);
    toggle.offSprite = Art(offArt);
    return toggle;
}

}  // namespace content::ui
