// Settings files: what is read, what is refused (one line naming the member), and where they come from.
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/settings.h"
#include "tests/e2e/driver.h"

using app::LoadSettings;
using app::ParseSettings;

// The unit ids all differ, so a value stored in the wrong member shows up. The checks on
// enabled.banner and enabled.rv prove that the switches are read, since every format is on by
// default; extra would be true either way.
TEST(Settings, FullFileIsRead) {
    std::string error;
    const auto s = ParseSettings(R"({"fontPath":"/f.ttf","ads":{"sdkKey":"K-1_x","revenueCollecting":false,
        "units":{"banner":"b","mrec":"m","interstitial":"i","extra":"e","rv":"r"},
        "enabled":{"banner":false,"mrec":true,"interstitial":false,"extra":true,"rv":false},
        "bannerPosition":7,"mrecPosition":3}})",
                                 "x.json", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->fontPath, "/f.ttf");
    EXPECT_EQ(s->sdkKey, "K-1_x");
    EXPECT_FALSE(s->revenueCollecting);
    EXPECT_EQ(s->units.banner, "b");
    EXPECT_EQ(s->units.interstitial, "i");
    EXPECT_EQ(s->units.rv, "r");
    EXPECT_FALSE(s->enabled.banner);
    EXPECT_TRUE(s->enabled.extra);
    EXPECT_FALSE(s->enabled.rv);
    EXPECT_EQ(s->bannerPosition, 7);
    EXPECT_EQ(s->mrecPosition, 3);
    // The name passed beside the text comes back as the source; refusals use it as their prefix.
    EXPECT_EQ(s->source, "x.json");
}

TEST(Settings, EmptyObjectKeepsDefaultsWithEveryFormatOnAndNoKey) {
    std::string error;
    const auto s = ParseSettings("{}", "x.json", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->sdkKey.empty());
    EXPECT_TRUE(s->units.banner.empty());
    EXPECT_TRUE(s->enabled.banner && s->enabled.mrec && s->enabled.interstitial && s->enabled.extra && s->enabled.rv);
}

// Each case pairs a bad text with a piece of the message it must cause. Members are named by their
// full path from the root, and names are case-sensitive: 'fontpath' is unknown although 'fontPath'
// exists. Values are not converted, so 1 is no substitute for true.
TEST(Settings, BadFilesAreRefusedNamingTheMemberNotTheSecret) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{", "not valid JSON"},
        {"[]", "must be an object"},
        {R"({"fontpath":"x"})", "unknown member 'fontpath'"},
        {R"({"fontPath":3})", "'fontPath' must be a text"},
        {R"({"ads":[]})", "'ads' must be an object"},
        {R"({"ads":{"sdkKey":5}})", "'ads.sdkKey' must be a text"},
        {R"({"ads":{"key":"SECRETVALUE"}})", "unknown member 'ads.key'"},
        {R"({"ads":{"units":{"banner":1}}})", "'ads.units.banner' must be a text"},
        {R"({"ads":{"units":{"inter":"x"}}})", "unknown member 'ads.units.inter'"},
        {R"({"ads":{"enabled":{"rv":"yes"}}})", "'ads.enabled.rv' must be true or false"},
        {R"({"ads":{"bannerPosition":9}})", "'ads.bannerPosition' must be a banner position"},
        {R"({"ads":{"mrecPosition":1.5}})", "'ads.mrecPosition'"},
        {R"({"ads":{"revenueCollecting":1}})", "'ads.revenueCollecting' must be true or false"},
    };
    for (const Case& c : cases) {
        // A fresh text for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(ParseSettings(c.text, "s.json", &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("s.json: ", 0), 0u) << error;
        EXPECT_EQ(error.find("SECRETVALUE"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The steps share one folder and depend on their order: the defaults are checked before
// settings.json exists, and the config file is tried while settings.json is still there, which
// proves that it wins.
TEST(Settings, LoadPrefersConfigFileThenDataRootFileThenDefaults) {
    e2e::TempDataRoot root;
    std::string error;
    auto none = LoadSettings("", root.str(), &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->source.empty());

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadSettings reads it.
    std::ofstream(root.path() / "settings.json") << R"({"ads":{"sdkKey":"fromRoot"}})";
    auto fromRoot = LoadSettings("", root.str(), &error);
    ASSERT_TRUE(fromRoot) << error;
    EXPECT_EQ(fromRoot->sdkKey, "fromRoot");

    const std::string other = (root.path() / "other.json").string();
    std::ofstream(other) << R"({"ads":{"sdkKey":"fromConfig"}})";
    auto fromConfig = LoadSettings(other, root.str(), &error);
    ASSERT_TRUE(fromConfig) << error;
    EXPECT_EQ(fromConfig->sdkKey, "fromConfig");

    // A config path that was asked for but is missing is an error. It does not fall back to the
    // root's settings.json, which exists by now.
    EXPECT_FALSE(LoadSettings((root.path() / "missing.json").string(), root.str(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(LoadSettings(root.str(), root.str(), &error)) << "a folder is not a settings file";
}

// The data root's settings.json that is not a regular file (a FIFO would block the start, /dev/zero would
// never end) is refused with a message naming it.
TEST(Settings, ADataRootSettingsFileThatIsNotAFileIsRefusedAtOnce) {
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        e2e::TempDataRoot root;
        const std::string path = (root.path() / "settings.json").string();
        // Made a std::string because == on two char pointers would compare addresses, not text.
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", path);
        }
        std::string error;
        // Defaults apply when the root has no settings.json; one that is there but unusable is
        // refused instead of being passed over.
        EXPECT_FALSE(LoadSettings("", root.str(), &error));
        EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST(Settings, AutomationOverridesAdsButKeepsFontAndKey) {
    content::Settings base;
    base.fontPath = "/my.ttf";
    base.sdkKey = "k";
    // Switched off here, like revenueCollecting below, so that finding both on afterwards proves
    // they were overridden and not copied.
    base.enabled.rv = false;
    base.revenueCollecting = false;
    const auto a = content::Settings::ForAutomation(base);
    EXPECT_EQ(a.fontPath, "/my.ttf");
    EXPECT_EQ(a.sdkKey, "k");
    EXPECT_TRUE(a.enabled.rv && a.revenueCollecting);
    // The base leaves its units unset, so these names come from ForAutomation. Note that the
    // interstitial is "inter".
    EXPECT_EQ(a.units.banner, "banner");
    EXPECT_EQ(a.units.mrec, "mrec");
    EXPECT_EQ(a.units.interstitial, "inter");
    EXPECT_EQ(a.units.extra, "extra");
    EXPECT_EQ(a.units.rv, "rv");
}
