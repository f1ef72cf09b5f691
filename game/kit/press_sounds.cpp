/*
 * Decides whether a click needs the stock sound by comparing the length of the audio's played list
 * before and after the click's own handlers. World taps skip that comparison and always play a
 * sound.
 */
#include "game/kit/press_sounds.h"

#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_manager.h"

namespace game {

PressSounds::PressSounds(engine::Runtime& rt) : rt_(rt) {
    auto& ui = rt.Get<engine::UiManager>();
    ui.onClickBegin = [this](engine::Selectable&) { before_ = rt_.Get<engine::Audio>().played().size(); };
    ui.onClickEnd = [this](engine::Selectable&) {
        auto& audio = rt_.Get<engine::Audio>();
        if (audio.played().size() != before_) return;
        audio.Play("Effects", sound);
        ++answered_;
    };
}

PressSounds::~PressSounds() = default;

void PressSounds::Tapped(engine::GameObject& obj, const std::string& soundName) {
    obj.runtime().Get<engine::Audio>().Play("Effects", soundName.empty() ? "press" : soundName);
    // A squash that always comes back to the object's own scale: a tap during one adds none.
    const std::string key = "press@" + std::to_string(reinterpret_cast<uintptr_t>(&obj));
    // Returning during a squash keeps `rest` from being read at a half-shrunk scale, which would
    // leave the object smaller. A scale of 1 dips to 0.88 and returns, 0.08 s each way.
    if (engine::Tweens::IsTweening(key)) return;
    const engine::Vec3 rest = obj.transform.localScale;
    engine::Tweens::Scale(obj, {rest.x * 0.88f, rest.y * 0.88f, rest.z}, 0.08f)
        .SetId(key)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
