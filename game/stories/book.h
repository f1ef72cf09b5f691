// Book: the album book lying in the hub. A tap on its collider while the hub takes taps ends the story
// teaching the first time (isteachStory set and saved, the teaching canvas switched off) and opens the
// popup "Photo album".
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class Book : public engine::Behaviour {
public:
    static constexpr const char* kAlbumPopup = "Photo album";

    engine::PolygonCollider2D* p2d = nullptr;

    Book();
    const char* TypeName() const override { return "Book"; }
    void Update() override;
};

}  // namespace game
