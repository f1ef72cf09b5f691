// The outside world: hello, clock, restart, ads, quit.
#include <cmath>

#include "app/automation/automation_session.h"
#include "app/automation/frames.h"
#include "engine/core/clock.h"

#if GT_HAVE_SERVICES_ADS
#include "services/ads/ads_service.h"
#include "services/ads/scripted_ad_sdk.h"
#endif

namespace app {
namespace {

void Hello(CommandContext& c) {
    c.reply["protocol"] = kProtocolVersion;
    c.reply["game"] = AutomationSession::GameVersion();
    c.reply["commands"] = c.automation.commands().AvailableNames();
}

// {"set":"YYYY-MM-DDTHH:MM:SS"} or {"advance":S}; without either, the reply only tells the time.
void ClockCmd(CommandContext& c) {
    engine::Clock& clock = c.runtime().clock;
    const Json* set = Arg(c.cmd, "set");
    const Json* advance = Arg(c.cmd, "advance");
    // Fail must not return: the code after each check relies on it, as *ticks below is read
    // without a second test.
    if (set && advance) Fail(code::kBadArgument, "give \"set\" or \"advance\", not both");
    if (set) {
        const std::string text = TextArg(c.cmd, "set");
        const std::optional<int64_t> ticks = engine::Clock::ParseIso(text);
        if (!ticks) Fail(code::kBadArgument, "\"set\" must be a local time YYYY-MM-DDTHH:MM:SS, not '" + text + "'");
        clock.SetLocal(*ticks);
    } else if (advance) {
        const double s = NumberArg(c.cmd, "advance");
        // 10,000 years either way keeps the tick count (and every date the game derives) in range.
        if (std::fabs(s) > 3.15e11) Fail(code::kBadArgument, "\"advance\" must be within 10,000 years");
        // Works out the landing tick before the clock moves, so a refused jump leaves the time as
        // it was. The bound on s has to come first, because converting a double outside int64_t's
        // range is undefined. The cast drops any fraction of a tick.
        const int64_t after = clock.LocalTicks() + int64_t(s * double(engine::kTicksPerSecond));
        // Both ends are allowed: tick 0 and the last whole second of 9999. A negative advance goes
        // backwards and is stopped here when it would pass tick 0.
        if (after < 0 || after > engine::Clock::TicksFromCivil({9999, 12, 31, 23, 59, 59}))
            Fail(code::kBadArgument, "the clock would leave the years 0001 to 9999");
        clock.AdvanceSeconds(s);
    }
    c.reply["clock"] = engine::Clock::FormatIso(clock.LocalTicks());
}

// The runtime is fetched for the reply after the restart, so the step state describes the
// restarted session, with the pointer back at the origin.
void Restart(CommandContext& c) {
    c.session.Restart();
    c.automation.pointer = {0, 0};
    PutStepState(c.reply, c.runtime());
}

// Only requests the quit; the handler then returns normally and adds nothing to the reply.
void Quit(CommandContext& c) { c.automation.RequestQuit(); }

#if GT_HAVE_SERVICES_ADS
services::ScriptedAdSdk& Scripted(CommandContext& c) {
    auto* sdk = c.runtime().Get<services::AdsService>().As<services::ScriptedAdSdk>();
    if (!sdk) Fail(code::kFailed, "this session's ad SDK is not the scripted one");
    return *sdk;
}

// Reads and checks every argument before acting on the SDK, then runs the one action given. With
// no action key it changes nothing and just reports the calls and the ad showing.
void Ads(CommandContext& c) {
    services::ScriptedAdSdk& sdk = Scripted(c);
    int actions = 0;
    if (const Json* v = Arg(c.cmd, "sdk")) {
        ++actions;
        if (!v->is_string() || v->get<std::string>() != "start") Fail(code::kBadArgument, "\"sdk\" takes \"start\"");
    }
    // Collected first and applied after the checks, so a bad key cannot leave half the object
    // applied: {"extra":true,"foo":false} fails at foo with extra's fill unchanged.
    std::vector<std::pair<services::ScriptedAdSdk::Format, bool>> fills;
    if (const Json* fill = Arg(c.cmd, "fill")) {
        ++actions;
        if (!fill->is_object() || fill->empty())
            Fail(code::kBadArgument, "\"fill\" must be an object such as {\"interstitial\":true,\"extra\":false,\"rv\":true}");
        for (auto it = fill->begin(); it != fill->end(); ++it) {
            using F = services::ScriptedAdSdk::Format;
            F f;
            if (it.key() == "interstitial") f = F::Interstitial;
            else if (it.key() == "extra") f = F::Extra;
            else if (it.key() == "rv") f = F::Rv;
            else Fail(code::kBadArgument, "\"fill\" knows interstitial, extra and rv, not '" + it.key() + "'");
            if (!it->is_boolean()) Fail(code::kBadArgument, "\"fill\"." + it.key() + " must be true or false");
            fills.push_back({f, it->get<bool>()});
        }
    }
    std::string finish;
    if (Arg(c.cmd, "finish")) {
        ++actions;
        finish = TextArg(c.cmd, "finish");
        if (finish != "reward" && finish != "close" && finish != "fail")
            Fail(code::kBadArgument, "\"finish\" takes \"reward\", \"close\" or \"fail\", not '" + finish + "'");
    }
    // Optional rather than a plain number, so that a revenue of 0 still counts as given in the
    // test further down. "format" is read only alongside it.
    std::optional<double> revenue;
    std::string format;
    if (Arg(c.cmd, "revenue")) {
        ++actions;
        revenue = NumberArg(c.cmd, "revenue");
        format = TextArg(c.cmd, "format");
        if (format != "interstitial" && format != "rv" && format != "banner" && format != "mrec")
            Fail(code::kBadArgument, "\"format\" takes interstitial, rv, banner or mrec, not '" + format + "'");
    }
    if (actions > 1) Fail(code::kBadArgument, "one ads action per command: sdk, fill, finish or revenue");

    // Every check passed: act.
    if (Arg(c.cmd, "sdk")) sdk.StartSdk();
    for (auto [f, on] : fills) sdk.SetFill(f, on);
    if (!finish.empty()) {
        // The SDK's answer decides here: false fails the command before the reply gets its calls.
        const bool done = finish == "reward" ? sdk.FinishReward() : finish == "close" ? sdk.FinishClose() : sdk.FinishFail();
        if (!done) Fail(code::kNotActionable, "no ad is showing that can " + finish);
    }
    if (revenue) sdk.ReportRevenue(*revenue, format);

    Json calls = Json::array();
    for (const auto& call : sdk.calls()) calls.push_back({{"op", call.op}, {"unit", call.unit}});
    c.reply["calls"] = std::move(calls);
    c.reply["showing"] = sdk.showing() ? Json(*sdk.showing()) : Json(nullptr);
}
#endif

}  // namespace

// The name "ads" is registered in both builds, either with its handler or as unavailable with the
// module it needs.
void RegisterWorldCommands(CommandTable& table) {
    table.Add("hello", Hello);
    table.Add("clock", ClockCmd);
    table.Add("restart", Restart);
    table.Add("quit", Quit);
#if GT_HAVE_SERVICES_ADS
    table.Add("ads", Ads);
#else
    table.AddUnavailable("ads", "services/ads");
#endif
}

}  // namespace app
