// A small pet yard for the behaviour tests: the kit's world (scratch data root, real preferences, the
// sound recipes, a main camera at the authored size) with a PetManager over four walking points, two
// pets with their colliders, rigs, animators, coins and the four bubbles each (need bubbles on layer 8),
// the bowls and the beds. The pets start at points 0 and 3; their bubbles wait switched off.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/pets/pets.h"
#include "tests/game/kit/kit_fixture.h"

namespace petstest {

using engine::Vec2;
using engine::Vec3;

// The four walking points, a drink and an eat spot per pet, one bed each, the drag band.
inline const Vec3 kPoints[4] = {{-3, -2, 0}, {3, -2, 0}, {-3, -5, 0}, {3, -5, 0}};
// The water bowl lies left of its spot and the food bowl right of its own, so the two needs make
// the pet face in opposite directions.
inline const Vec3 kDrinkSpot{-1.5f, -6.5f, 0};
inline const Vec3 kWaterBowl{-2.5f, -6.8f, 0};
inline const Vec3 kEatSpot{1.5f, -6.5f, 0};
inline const Vec3 kFoodBowl{2.5f, -6.8f, 0};
// Indexed by pet. Each bed serves both as the place where a sleeper starts and as the goal of the
// sleep bubble's walk, so the two must agree.
inline const Vec3 kBeds[2] = {{-3.5f, 3, 0}, {3.5f, 3, 0}};
// Both edges lie outside the band: a drag to exactly this height is refused, as is one to exactly
// kButtom.
constexpr float kTop = 1.f;
constexpr float kButtom = -8.f;

// Supplies the state names and the two bools without any tracks. Tests can then read which state a
// pet is in without art, and nothing moves the rig's pieces. "DogIdle" comes first because the
// first state is the default.
inline std::shared_ptr<const engine::AnimatorController> DogController() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* s : {"DogIdle", "DogWalk 0", "DogPull", "DogEat", "DogSleep", "DogWalk"}) c->states.push_back({s, {}});
    c->bools = {"Pull", "Walk"};
    return c;
}

// Plain pointers to the components of one pet, filled in by Yard's constructor. They own nothing
// and are valid as long as the world that made the objects.
struct PetParts {
    game::Pet* pet = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* eye = nullptr;
    engine::SpriteRenderer* leg = nullptr;
    game::DrinkBubble* drink = nullptr;
    game::EatBubble* eat = nullptr;
    game::SleepBubble* sleep = nullptr;
    game::CountDownBubble* countdown = nullptr;
    game::FlyToUI* coin = nullptr;
    engine::UiText* timeText = nullptr;
    engine::ProgressBar* bar = nullptr;
    engine::Button* rvButton = nullptr;
};

// Create it after the world, and change the record before creating it, because ownership and sleep
// are taken over when the pets start. Intervals can still be set afterwards, before time is run.
class Yard {
public:
    explicit Yard(kittest::KitWorld& w) : w_(w) {
        engine::Runtime& rt = w.rt();
        // The whole yard is made inside one build section, closed at the end of the constructor,
        // because the pets, bubbles and manager refer to each other and their fields are filled in
        // step by step.
        rt.BeginBuild();
        engine::GameObject& canvas = engine::CreateCanvas(rt, "Canvas");
        engine::GameObject& money = engine::CreateUiObject(rt, "money", &canvas.transform);
        engine::RectOf(money)->AnchorAt({0, 1});
        engine::RectOf(money)->SetAnchoredPosition({200, -100});
        for (int i = 0; i < 4; ++i) points[i] = &Point("Point" + std::to_string(i), kPoints[i]);
        top = &Point("top", {0, kTop, 0});
        buttom = &Point("buttom", {0, kButtom, 0});
        engine::Transform& water = Point("waterBowl", kWaterBowl);
        engine::Transform& food = Point("foodBowl", kFoodBowl);
        engine::Transform& drinkSpot = Point("drinkLoaction", kDrinkSpot);
        engine::Transform& eatSpot = Point("eatLocation", kEatSpot);
        for (int i = 0; i < 2; ++i) {
            PetParts& p = pets[i];
            const std::string n = std::to_string(i + 1);
            engine::GameObject& go = rt.CreateObject("Pet" + n);
            // Pet 1 starts on point 0 and pet 2 on point 3. The same pair appears in
            // currentPointIndex below and in the manager's isStayList; change one and the other
            // two must follow, or a pet stands on a point that counts as free.
            go.transform.localPosition = kPoints[i == 0 ? 0 : 3];
            auto& box = go.AddComponent<engine::BoxCollider2D>();
            box.size = {2, 1.5f};
            go.AddComponent<engine::Animator>().controller = DogController();
            engine::GameObject& rig = rt.CreateObject("rig", &go.transform);
            p.body = &rig.AddComponent<engine::SpriteRenderer>();
            engine::GameObject& eye = rt.CreateObject("eye", &rig.transform);
            p.eye = &eye.AddComponent<engine::SpriteRenderer>();
            engine::GameObject& leg = rt.CreateObject("leg", &rig.transform);
            p.leg = &leg.AddComponent<engine::SpriteRenderer>();
            engine::GameObject& bubbles = rt.CreateObject("Bubbles", &go.transform);
            // Bubbles hang 1.6 above the pet and move with it, because this holder is the pet's
            // child.
            bubbles.transform.localPosition = {0, 1.6f, 0};

            p.pet = &go.AddComponent<game::Pet>();
            // Counted from 1, as in the record's pet1 and pet2, while the pets array counts from
            // 0.
            p.pet->index = i + 1;
            p.pet->animator = go.GetComponent<engine::Animator>();
            p.pet->b2d = &box;
            p.pet->rig = &rig.transform;
            p.pet->top = top;
            p.pet->buttom = buttom;
            p.pet->currentPointIndex = i == 0 ? 0 : 3;
            // Where a pet already asleep in the record is put. The sleep bubble below gets a
            // separate object at the same place for its walk.
            p.pet->sleepPosition = &Point("sleepPosition" + n, kBeds[i]);

            p.drink = &Bubble<game::DrinkBubble>(bubbles, "drinkBubble");
            p.drink->drinkLoaction = &drinkSpot;
            p.drink->toolLocation = &water;
            p.eat = &Bubble<game::EatBubble>(bubbles, "eatBubble");
            p.eat->eatLocation = &eatSpot;
            p.eat->toolLocation = &food;
            p.sleep = &Bubble<game::SleepBubble>(bubbles, "sleepBubble");
            p.sleep->sleepLocation = &Point("sleepLocation" + n, kBeds[i]);
            // A bed has no separate tool beside it, so the spot to walk to and the thing to turn
            // to are the same transform.
            p.sleep->toolLocation = p.sleep->sleepLocation;

            engine::GameObject& cd = rt.CreateObject("countDownBubble", &bubbles.transform);
            cd.AddComponent<engine::BoxCollider2D>().size = {1.6f, 1.2f};
            p.countdown = &cd.AddComponent<game::CountDownBubble>();
            p.countdown->Pet = p.pet;
            p.countdown->b2d = cd.GetComponent<engine::BoxCollider2D>();
            engine::GameObject& text = engine::CreateUiObject(rt, "timeText", &canvas.transform);
            p.timeText = &text.AddComponent<engine::UiText>();
            engine::GameObject& bar = engine::CreateUiObject(rt, "Progressor", &canvas.transform);
            p.bar = &bar.AddComponent<engine::ProgressBar>();
            engine::GameObject& rv = engine::CreateUiObject(rt, "rvButton", &canvas.transform);
            p.rvButton = &rv.AddComponent<engine::Button>();
            p.countdown->timeText = p.timeText;
            p.countdown->Progressor = p.bar;
            p.countdown->rvButton = p.rvButton;
            // Switched off after its fields are set; it comes on when a pet falls asleep or starts
            // asleep.
            cd.SetActive(false);
            p.sleep->countDownBubble = p.countdown;

            p.pet->eatBubble = &p.eat->gameObject();
            p.pet->drinkBubble = &p.drink->gameObject();
            p.pet->sleepBubble = &p.sleep->gameObject();
            p.pet->countDownBubble = &cd;

            engine::GameObject& coin = engine::CreateUiObject(rt, "coin", &canvas.transform);
            engine::RectOf(coin)->SetAnchoredPosition({0, -150});
            // Scale zero keeps the coin without size while no payment is flying.
            coin.transform.localScale = {0, 0, 0};
            p.coin = &coin.AddComponent<game::FlyToUI>();
            p.coin->target = engine::RectOf(money);
            p.pet->coin = p.coin;
        }
        engine::GameObject& yard = rt.CreateObject("PetManager");
        manager = &yard.AddComponent<game::PetManager>();
        // One flag per walking point, true while a pet holds it or is on its way to it. Points 0
        // and 3 are the pets' starting places.
        manager->isStayList = {true, false, false, true};
        // Filled in the order of kPoints, so an index means the same point in PointList,
        // isStayList, kPoints and currentPointIndex.
        for (auto* t : points) manager->PointList.push_back(t);
        // Just body and eye are handed over. The leg stays out on purpose of the depth test, which
        // checks that it takes over the body's layer.
        manager->pet1 = pets[0].body;
        manager->pet1eye = pets[0].eye;
        manager->pet2 = pets[1].body;
        manager->pet2eye = pets[1].eye;
        engine::GameObject& home = engine::CreateUiObject(rt, "homeButton", &canvas.transform);
        manager->homeButton = &home.AddComponent<engine::Button>();
        rt.EndBuild();
    }

    game::Pet& pet(int i) { return *pets[i].pet; }
    Vec3 Pos(int i) { return pets[i].pet->transform().position(); }
    // The screen point of a world point, and of an object's centre.
    Vec2 Screen(Vec3 world) { return w_.Screen(world); }
    Vec2 ScreenOf(engine::Component& c) { return w_.Screen(c.transform().position()); }
    // Press and release at the same screen point, so a tap contains no drag.
    void Tap(Vec2 at) {
        w_.Press(at);
        w_.Release(at);
    }
    std::string Anim(int i) { return pets[i].pet->gameObject().GetComponent<engine::Animator>()->currentState(); }
    bool AnimBool(int i, const char* name) {
        return pets[i].pet->gameObject().GetComponent<engine::Animator>()->GetBool(name);
    }
    // Counts the points flagged as held, whoever set the flag. With two pets and no flags set by
    // hand it stays at two or below.
    int FlagCount() const {
        int n = 0;
        for (bool b : manager->isStayList) n += b ? 1 : 0;
        return n;
    }
    // Keeps both pets from asking (for tests of walking alone).
    void NoBubbles() {
        // A billion seconds lies far beyond any run here. The timers are not stopped, only given
        // an interval they do not reach, so call this before the 11 s have passed.
        for (auto& p : pets) p.pet->bubbleInvterVal = 1e9f;
    }
    // Keeps both pets from walking (for tests of one thing at a time).
    void NoWalks() {
        // As above for the walk timer, whose normal interval is 3 s. A walk already under way is
        // not ended by it.
        for (auto& p : pets) p.pet->walkInterval = 1e9f;
    }

    game::PetManager* manager = nullptr;
    PetParts pets[2];
    engine::Transform* points[4] = {};
    engine::Transform* top = nullptr;
    engine::Transform* buttom = nullptr;

private:
    // The object has no parent, so the local position set here is also its world position.
    engine::Transform& Point(const std::string& name, Vec3 at) {
        engine::GameObject& go = w_.rt().CreateObject(name);
        go.transform.localPosition = at;
        return go.transform;
    }
    // Makes one need bubble under the pet's holder. Layer 8 is the one the bubble's tap ray looks
    // at, so on another layer its taps would not be found. The box reaches 0.6 from the centre.
    // The bubble is returned switched off, and the caller still has to set its locations.
    template <class T>
    T& Bubble(engine::GameObject& parent, const char* name) {
        engine::GameObject& go = w_.rt().CreateObject(name, &parent.transform);
        go.layer = 8;
        go.AddComponent<engine::SpriteRenderer>();
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.size = {1.2f, 1.2f};
        T& b = go.AddComponent<T>();
        b.b2d = &box;
        go.SetActive(false);
        return b;
    }

    // Held by reference, so the world must outlive the yard: declare it first, as the tests do.
    kittest::KitWorld& w_;
};

}  // namespace petstest
