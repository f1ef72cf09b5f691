// Hand: the manicured hand, the nail half of the outfit model. Its three nail groups (all nails, nails
// 1-3-5, nails 2-4) are independent: any combination may be worn. A design is a child of the group's
// holder named after the design, and that name is what the record stores for the group.
//
// The one hand of a scene is Hand::Instance(): it registers when its object is created, even while the
// behaviour is still off (the manicure level switches it on for its design step). Initnail runs the first
// time the behaviour is on (its Start) and shows what the record names. Dress / unDress change one group,
// save at once and switch the hand on; parts 0..6 are the girl's and change no design here.
#pragma once

#include <string>

#include "game/dressing/my_enum.h"
#include "game/state/singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class Hand : public Misc::Singleton<Hand> {
public:
    engine::GameObject* 美甲allTransForm = nullptr;
    engine::GameObject* 美甲135TransForm = nullptr;
    engine::GameObject* 美甲24TransForm = nullptr;
    std::string 美甲all, 美甲135, 美甲24;

    Hand();
    const char* TypeName() const override { return "Hand"; }
    void Start() override;

    void Dress(const std::string& itemName, Part part);
    void unDress(Part part);
    void Initnail();

    // The own name field and the holder of a nail group (null for the girl's parts).
    std::string* NameOf(Part part);
    engine::GameObject* HolderOf(Part part) const;
};

}  // namespace game
