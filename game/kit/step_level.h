// StepLevel: the skeleton the step levels (bath, make-up, manicure) share. A level's controller keeps
// its fields (nextButton, step, coin, waitTime ... as automation shows them) and hands them to its
// StepLevel, and writes its own part as a step table: for each step, the condition that shows the next
// button, the actions of a next click in that step, and the actions of the restart button from it.
//
// What the skeleton does for every level:
//   - wiring at start: next -> OnNext, back -> the leave handler, restart -> Remake; the back button is
//     re-wired every frame, so it only ever leaves;
//   - each frame: the current step's condition shows the next button (and runs its `onDone` once per
//     showing); from `finishStep` on, once the popup "End" has been open for a second, the next button
//     shows, the record is saved and the button's listeners become the finish handler alone;
//   - a next click runs the advance rows of the current step (in table order, so a row that raises
//     `step` lets the following row run in the same click), then raises `step` by one and pays the step's
//     coins, and hides the button 0.1 s later through the controller's "HideButton". One showing of the
//     button advances one step: further clicks before it hides do nothing;
//   - Remake runs the current step's back row and returns to its step; the next button then stays only
//     if the step returned to is done (its condition holds, or it has none);
//   - the restart button is hidden from `hideRestartFrom` on (the result steps: restarting while the
//     result forms would leave the level with no way forward).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Behaviour;
class Button;
class Popup;
}  // namespace engine

namespace game {

class FlyToUI;

class StepLevel {
public:
    struct Step {
        int32_t step = 0;
        // Shows the next button while it holds; empty: always (the button shows as the step begins).
        std::function<bool()> done;
        // Runs once when `done` shows the button (a latch, a fill).
        std::function<void()> onDone;
        // A next click in this step.
        std::function<void()> advance;
        // The restart button in this step, and the step it returns to (-1: Remake does nothing here).
        std::function<void()> back;
        int32_t backTo = -1;
    };

    // The controller's own fields the skeleton works on.
    struct Fields {
        engine::Button** nextButton;
        engine::Button** restartButton;
        engine::Button** backButton;
        int32_t* step;
        FlyToUI** coin;
        float* waitTime;
        bool* isWait;
    };

    StepLevel(engine::Behaviour& owner, Fields fields) : owner_(owner), f_(fields) {}

    std::vector<Step> steps;
    int32_t finishStep = 1 << 30;       // from here the next button is the finish button
    int32_t hideRestartFrom = 1 << 30;  // the restart button is hidden from this step on
    int32_t stepCoins = 5;              // times M, paid at every advance
    float hideDelay = 0.1f;
    float finishWait = 1.f;

    // The controller's Start (after its own set-up), Update (after its own per-frame work), HideButton,
    // and its handlers.
    void Start();
    void Update();
    void HideNext();
    void OnNext();
    void Remake();
    void OnLeave();
    void OnFinish();

    // Shows the next button for the current step (a new showing when it was hidden).
    void ShowNext();
    // The popup "End" opened: waitTime starts counting towards the finish button.
    void EndOpened();
    // The level ends: from the second visit on (`firstVisit` already false) the extra interstitial shows
    // first; the visit is recorded and saved, the popup "End" opens and the finish button follows.
    engine::Popup* OpenEnd(bool& firstVisit);
    // Whether `s`'s condition holds (true for a step without one or without a row).
    bool Done(int32_t s) const;

private:
    const Step* Row(int32_t s) const;
    engine::Behaviour& owner_;
    Fields f_;
    bool advanced_ = false;  // this showing of the next button has advanced the level
};

}  // namespace game
