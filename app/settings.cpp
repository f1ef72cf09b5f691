// Settings parsing with nlohmann-json: strict types, unknown members refused, errors name the member path.
#include "app/settings.h"

#include "engine/core/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::json;

// Thrown by the helpers below and caught in ParseSettings, which puts the source name in front of
// the message, so none of them needs to know which file is read.
struct Bad {
    std::string message;
};

// `where` is the dotted path of `obj` with its closing dot, empty at the top level. A member "foo"
// inside "ads" is thus reported as 'ads.foo'. The first unknown key ends the parse.
void OnlyKnown(const Json& obj, const std::string& where, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw Bad{"unknown member '" + where + it.key() + "'"};
    }
}

// Null means the member is absent. A member written as JSON null still gives a pointer, so the
// type checks of the readers refuse it. The pointer looks into `obj` and must not outlive it.
const Json* Member(const Json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

// An absent member leaves `out` as it was, which is how the defaults of Settings survive a partial
// file. ReadBool and ReadPosition keep the same rule.
void ReadText(const Json& obj, const char* name, const std::string& where, std::string& out) {
    if (const Json* v = Member(obj, name)) {
        if (!v->is_string()) throw Bad{"'" + where + name + "' must be a text"};
        out = v->get<std::string>();
    }
}

void ReadBool(const Json& obj, const char* name, const std::string& where, bool& out) {
    if (const Json* v = Member(obj, name)) {
        if (!v->is_boolean()) throw Bad{"'" + where + name + "' must be true or false"};
        out = v->get<bool>();
    }
}

void ReadPosition(const Json& obj, const char* name, const std::string& where, int& out) {
    if (const Json* v = Member(obj, name)) {
        // The type test must come first: get on a text would throw the library's own type error,
        // which ParseSettings does not catch, and 2.5 would be cut to 2. The range is tested in 64
        // bits, before the narrowing to int.
        if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 8)
            throw Bad{"'" + where + name + "' must be a banner position from 0 to 8"};
        out = int(v->get<int64_t>());
    }
}

// Must run before OnlyKnown on the same value, since keys exist only in objects and asking an
// array element for its key throws.
const Json& Object(const Json& v, const std::string& where) {
    if (!v.is_object()) throw Bad{"'" + where + "' must be an object"};
    return v;
}

}  // namespace

// Fills a default Settings section by section, checking each object's shape and member names
// before reading from it. One bad member rejects the whole text: the half-filled result is
// dropped. `error` may be null.
std::optional<Settings> ParseSettings(const std::string& text, const std::string& source, std::string* error) {
    Settings s;
    s.source = source;
    try {
        // Empty text is a parse error here, not an empty set of settings; `{}` is what yields
        // plain defaults.
        const Json root = Json::parse(text);
        Object(root, "(top level)");
        OnlyKnown(root, "", {"fontPath", "ads"});
        ReadText(root, "fontPath", "", s.fontPath);
        if (const Json* ads = Member(root, "ads")) {
            Object(*ads, "ads");
            OnlyKnown(*ads, "ads.", {"sdkKey", "revenueCollecting", "units", "enabled", "bannerPosition",
                                     "mrecPosition"});
            ReadText(*ads, "sdkKey", "ads.", s.sdkKey);
            ReadBool(*ads, "revenueCollecting", "ads.", s.revenueCollecting);
            ReadPosition(*ads, "bannerPosition", "ads.", s.bannerPosition);
            ReadPosition(*ads, "mrecPosition", "ads.", s.mrecPosition);
            if (const Json* units = Member(*ads, "units")) {
                Object(*units, "ads.units");
                OnlyKnown(*units, "ads.units.", {"banner", "mrec", "interstitial", "extra", "rv"});
                ReadText(*units, "banner", "ads.units.", s.units.banner);
                ReadText(*units, "mrec", "ads.units.", s.units.mrec);
                ReadText(*units, "interstitial", "ads.units.", s.units.interstitial);
                ReadText(*units, "extra", "ads.units.", s.units.extra);
                ReadText(*units, "rv", "ads.units.", s.units.rv);
            }
            if (const Json* on = Member(*ads, "enabled")) {
                Object(*on, "ads.enabled");
                OnlyKnown(*on, "ads.enabled.", {"banner", "mrec", "interstitial", "extra", "rv"});
                ReadBool(*on, "banner", "ads.enabled.", s.enabled.banner);
                ReadBool(*on, "mrec", "ads.enabled.", s.enabled.mrec);
                ReadBool(*on, "interstitial", "ads.enabled.", s.enabled.interstitial);
                ReadBool(*on, "extra", "ads.enabled.", s.enabled.extra);
                ReadBool(*on, "rv", "ads.enabled.", s.enabled.rv);
            }
        }
    } catch (const Json::parse_error& e) {
        if (error) *error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    } catch (const Bad& b) {
        if (error) *error = source + ": " + b.message;
        return std::nullopt;
    }
    return s;
}

// 1048576 bytes, applied only to the data root's own file.
constexpr size_t kMaxSettingsBytes = size_t(1) << 20;

std::optional<Settings> LoadSettings(const std::string& configFile, const std::string& dataRoot, std::string* error) {
    std::string path = configFile;
    if (path.empty()) {
        path = dataRoot + "/settings.json";
        std::error_code ec;
        // The error code overload does not throw; a lookup that fails also counts as no file and
        // gives the defaults.
        if (!std::filesystem::exists(path, ec)) return Settings{};
    }
    std::error_code ec;
    // Tested before opening because on Linux a stream can open a folder and then read nothing,
    // which would be reported as bad JSON. A missing path passes here and fails at the open.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + ": is a folder, not a settings file";
        return std::nullopt;
    }
    // Tests `configFile`, since `path` is filled in either case by now.
    if (configFile.empty()) {
        // The data root's own file: a regular file of sane size only (a FIFO there would block the start).
        engine::FileRead file = engine::ReadRegularFile(path, kMaxSettingsBytes);
        if (!file.ok()) {
            if (error) *error = file.error;
            return std::nullopt;
        }
        return ParseSettings(file.data, path, error);
    }
    // A --config file is the caller's choice and may be a pipe (--config <(make-settings)).
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // Copies until end of file, so it works for a pipe, whose size is not known beforehand.
    text << in.rdbuf();
    return ParseSettings(text.str(), path, error);
}

}  // namespace app
