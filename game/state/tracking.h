// TrackingProxy: every analytics event of the game goes through Track(name, value), which hands the
// attribution SDK the name and a map of exactly one entry {name: value}. The catalogue below builds the
// value texts with their exact spacing ("level : " with blanks, "Count:" without), reading level and count
// from the live save record when the event is sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

namespace events {

constexpr const char* kLevelStart = "Level Start";
constexpr const char* kSubUIEnter = "SubUI Enter";
constexpr const char* kSubUIProgress = "SubUI Progress";
constexpr const char* kShowAdInt = "Show Ad Int";
constexpr const char* kRvButton = "Rv Button";
constexpr const char* kRvTypeBonus = "BONUS";
// Scene names of "SubUI Enter" / "SubUI Progress".
constexpr const char* kSceneBath = "Bath";
constexpr const char* kSceneMakeUp = "MakeUp";
constexpr const char* kSceneManicure = "Manicure";
constexpr const char* kScenePet = "pet";
// "Rv Button" names.
constexpr const char* kRvAddDiamondPopup = "AdddiaPopupRV";
constexpr const char* kRvEndPopup = "EndPopupRV";
constexpr const char* kRvWakePet = "Wake pet";

// Value texts, from explicit arguments.
std::string LevelCountValue(int level, int count);  // "level : {0} Count:{1}" (Level Start, Show Ad Int)
std::string SubUIEnterValue(int level, int count, std::string_view scene);
std::string SubUIProgressValue(int level, int count, std::string_view scene, std::string_view progress);
std::string RvButtonValue(int level, int count, std::string_view type, std::string_view name);
std::string RevenueValue(int level, int count, float iaa);  // "level : {0},count : {1},iaa : {2}"
std::string RevenueEventName(float threshold);              // "IAA_0.0300"

}  // namespace events

class TrackingProxy {
  public:
    // Hands the event to the attribution SDK of the platform; without one it is dropped.
    static void Track(const std::string& eventName, const std::string& value);

    // The catalogue's senders; level and count come from the live record.
    static void TrackLevelStart();
    static void TrackSubUIEnter(std::string_view scene);
    static void TrackSubUIProgress(std::string_view scene, std::string_view progress);
    static void TrackShowAdInt();
    static void TrackRvButton(std::string_view name);  // type "BONUS"
};

}  // namespace game
