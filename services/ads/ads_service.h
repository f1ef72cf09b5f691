// Holds the process's mediation SDK (scripted, or the window's simulator) and ticks it once per frame
// (after the scheduled calls), so its events reach the game on the main thread.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "services/ads/ad_sdk.h"

namespace services {

class AdsService : public engine::Service {
public:
    explicit AdsService(engine::Runtime&) {}
    void Install(std::unique_ptr<AdSdk> sdk) { sdk_ = std::move(sdk); }
    AdSdk* sdk() const { return sdk_.get(); }
    template <class T>
    T* As() const { return dynamic_cast<T*>(sdk_.get()); }
    void AfterScheduler(float dt) override {
        if (sdk_) sdk_->Tick(dt);
    }

private:
    std::unique_ptr<AdSdk> sdk_;
};

}  // namespace services
