// DataManager: three counters kept in the preferences store apart from the save record (preferences
// "Level", "Count", "Iaa"), and the revenue thresholds (preference "s_thresholds").
//
// Its state is process-wide (static in use: DataManager::Iaa()), held by game::Process; placing a
// DataManager behaviour in a scene registers the singleton and loads the stored counters and flags
// (AwakeHook). Until one registers, the defaults are in force.
//
// Revenue: the ad driver sets Iaa to the new total after each paid impression. Each set stores the total
// and then looks at the thresholds from the highest down: the first one the total reaches is reported
// once per installation (event "IAA_0.0300" ...) and marks itself logged; lower ones are never looked at,
// so a threshold jumped over is never reported.
#pragma once

#include <vector>

#include "game/state/singleton.h"
#include "game/state/threshold.h"

namespace game {

class DataManager : public Misc::Singleton<DataManager> {
  public:
    using Threshold = game::Threshold;

    const char* TypeName() const override { return "DataManager"; }

    static int Level();
    static void SetLevel(int value);
    static int Count();
    static void SetCount(int value);
    static float Iaa();
    static void SetIaa(float value);  // stores, then TrackingRevenue(value)

    static std::vector<Threshold>& s_thresholds();
    static void SaveThresholdData();
    static void TrackingRevenue(float revenue);

    // The loading steps of AwakeHook, for callers that need the stored counters without the behaviour.
    static void LoadFromPreferences();

  protected:
    void AwakeHook() override { LoadFromPreferences(); }
};

}  // namespace game
