// Story viewer budgets, headless at 1080 x 1920 with the software renderer:
//   BM_ViewerFirstFrameAfterTap   from the frame a bubble is tapped (the press, then the release) to the
//                                 viewer's first rendered frame, on a cold art cache (a fresh data root):
//                                 the scene load, the first picture's half-size preview, the render;
//                                 the hub drawn before the tap, so the display is there as in the window.
//                                 Budget 200 ms.
//   BM_PagingFrames               the whole birthday story (six pictures) paged at 60 frames a second in real
//                                 time, the worker rasterizing ahead; each frame is logic + render. Reports
//                                 the longest and the 99th-percentile frame against the hub's frames measured
//                                 the same way in the same run, and how many frames went over the budget.
//                                 Budget: no paging frame longer than the hub's median frame + 20 %. The
//                                 frame that loads the hub again is a scene load, reported apart (hub_load_ms);
//                                 over_budget_first_s counts the frames over budget in the story's first
//                                 second (the first page's preview and its hand-over to the sharp page).
//                                 Memory: the resident set before the story and its peak while paging.
//   BM_RasterizeStoryPage         one full-size page (3413 x 1920) and its half-size preview, for scale.
//   BM_ViewerPreviewFrame         a frame showing the first page's half-size preview (drawn scaled up until
//                                 the sharp page is made and uploaded), against BM_ViewerStillFrame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/automation/automation_session.h"
#include "app/session.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/shell/building.h"
#include "game/stories/stories.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The process's resident set now, in megabytes (0 where /proc is not there).
double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct TempRoot {
    TempRoot() {
        static int n = 0;
        path = fs::temp_directory_path() / ("gt-story-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

app::SessionConfig Config(const fs::path& root) {
    engine::DataPaths paths = engine::DataPaths::FromRoot(root.string());
    std::string error;
    paths.Ensure(&error);
    app::SessionConfig c = app::AutomationConfig(paths);
    c.contentDir = std::string(GT_SOURCE_DIR) + "/content";
    return c;
}

// A hub past its loading view, taking taps, on its own fresh data root.
struct Hub {
    TempRoot root;
    std::unique_ptr<app::Session> session;
    Hub() {
        engine::Log::SetEcho(false);
        session = std::make_unique<app::Session>(Config(root.path));
        engine::Runtime& rt = session->runtime();
        rt.Frame();
        rt.Get<engine::UiManager>().HideView("General", "Loading");
        rt.Get<engine::UiManager>().ShowView("General", "General");
        game::Buliding::SetShowAddPopup(false);
        for (int i = 0; i < 30; ++i) rt.Frame();
    }
    engine::Runtime& rt() { return session->runtime(); }
    // The screen point of an object's collider centre.
    engine::Vec2 ScreenOf(const std::string& name) {
        engine::GameObject* go = rt().Find(name);
        engine::Camera* cam = engine::Camera::main();
        if (!go || !cam) return {0, 0};
        const engine::Vec3 s = cam->WorldToScreenPoint(go->transform.position());
        return {s.x, s.y};
    }
    // Logic and render of one frame.
    double TimedFrame() {
        const auto t0 = Clock::now();
        rt().Frame();
        rt().Get<engine::Renderer>().Render();
        return Ms(Clock::now() - t0);
    }
};

void BM_ViewerFirstFrameAfterTap(benchmark::State& state) {
    std::unique_ptr<Hub> hub;
    double sceneMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hub.reset();
        hub = std::make_unique<Hub>();  // a fresh data root: no art of the story in the disk cache
        hub->rt().Get<engine::Renderer>().Render();  // the hub on screen, as in the window (a live display)
        const engine::Vec2 at = hub->ScreenOf("StoryBubble0");
        engine::Runtime& rt = hub->rt();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        rt.input.Queue({engine::PointerAction::Down, at});
        rt.Frame();  // the tap: the viewer loads at the end of this frame
        rt.input.Queue({engine::PointerAction::Up, at});
        rt.Frame();  // the viewer starts: its first picture
        rt.Get<engine::Renderer>().Render();
        sceneMs += Ms(Clock::now() - t0);
        if (rt.activeScene().buildIndex() != 6) state.SkipWithError("the bubble tap did not open the viewer");
    }
    state.counters["first_frame_ms"] = sceneMs / double(state.iterations());
    hub.reset();  // after the loop: untimed
}
BENCHMARK(BM_ViewerFirstFrameAfterTap)->Unit(benchmark::kMillisecond)->Iterations(5);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_PagingFrames(benchmark::State& state) {
    for (auto _ : state) {
        Hub hub;
        engine::Runtime& rt = hub.rt();
        // The hub's own frames, paced like the window's.
        std::vector<double> hubFrames;
        auto next = Clock::now();
        for (int i = 0; i < 120; ++i) {
            hubFrames.push_back(hub.TimedFrame());
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        // The six-picture story, from its first frame until the hub is back.
        const game::StoryRef story = game::StoriesState::S().Catalog().Find("Story3");
        if (!story || story->SpriteList.size() != 6) {
            state.SkipWithError("the birthday story should have six pictures");
            return;
        }
        game::StoryBubbleManager::SetCurrentStory(story);
        rt.LoadScene(6);
        rt.Frame();
        const double residentBefore = ResidentMb();
        double residentPeak = residentBefore;
        std::vector<double> storyFrames;
        next = Clock::now();
        for (int i = 0; i < 60 * 30 && rt.activeScene().buildIndex() == 6; ++i) {
            storyFrames.push_back(hub.TimedFrame());
            residentPeak = std::max(residentPeak, ResidentMb());  // read between frames: not timed
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        storyFrames.erase(storyFrames.begin());  // the first frame: BM_ViewerFirstFrameAfterTap
        double hubLoad = 0;
        if (rt.activeScene().buildIndex() == 0 && !storyFrames.empty()) {
            hubLoad = storyFrames.back();  // the frame whose end activated the hub
            storyFrames.pop_back();
        }
        const double hubMedian = Percentile(hubFrames, 0.5);
        const double budget = hubMedian * 1.2;
        state.counters["hub_median_ms"] = hubMedian;
        state.counters["hub_max_ms"] = Percentile(hubFrames, 1.0);
        state.counters["story_median_ms"] = Percentile(storyFrames, 0.5);
        state.counters["story_p99_ms"] = Percentile(storyFrames, 0.99);
        state.counters["story_max_ms"] = Percentile(storyFrames, 1.0);
        state.counters["story_max_over_hub"] = Percentile(storyFrames, 1.0) / hubMedian;
        state.counters["frames"] = double(storyFrames.size());
        state.counters["frames_over_budget"] =
            double(std::count_if(storyFrames.begin(), storyFrames.end(), [&](double f) { return f > budget; }));
        // Of those, the ones in the story's first second: the first page's preview and its hand-over to the
        // sharp page (the rest are page turns and whatever else shares the cores).
        const auto firstSecond = storyFrames.begin() + std::ptrdiff_t(std::min<size_t>(60, storyFrames.size()));
        state.counters["over_budget_first_s"] =
            double(std::count_if(storyFrames.begin(), firstSecond, [&](double f) { return f > budget; }));
        state.counters["hub_load_ms"] = hubLoad;
        state.counters["rss_before_mb"] = residentBefore;
        state.counters["rss_peak_paging_mb"] = residentPeak;
    }
}
BENCHMARK(BM_PagingFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RasterizeStoryPage(benchmark::State& state) {
    const float density = 1920.f / 1080.f * (state.range(0) == 1 ? 0.5f : 1.f);
    engine::Image img;
    for (auto _ : state)
        engine::RasterizeSvgFile(std::string(GT_SOURCE_DIR) + "/content/art/story/birthday_0.svg", density, img);
    state.counters["pixels"] = double(img.width) * img.height;
}
BENCHMARK(BM_RasterizeStoryPage)->Arg(0)->Arg(1)->ArgNames({"preview"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
// One rendered frame of the viewer showing a page that has stopped moving (the sharp picture uploaded),
// against BM_HubRenderFrame of the hub's benchmark.
void BM_ViewerStillFrame(benchmark::State& state) {
    Hub hub;
    engine::Runtime& rt = hub.rt();
    game::StoryBubbleManager::SetCurrentStory(game::StoriesState::S().Catalog().Find("Story3"));
    rt.LoadScene(6);
    rt.Frame();  // the load
    rt.Frame();  // the viewer's start
    engine::GameObject* go = rt.Find("StoryManager");
    auto* manager = go ? go->GetComponent<game::StoryManager>() : nullptr;
    if (!manager || !manager->pictures()) {
        state.SkipWithError("the viewer did not start its story");
        return;
    }
    manager->needTime = 1e9f;  // no page turns while measuring
    for (int i = 0; i < 200 && !manager->pictures()->Sharp(0); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 60; ++i) hub.TimedFrame();
    auto& renderer = rt.Get<engine::Renderer>();
    for (auto _ : state) {
        rt.Frame();
        renderer.Render();
    }
    state.counters["drawables"] = renderer.lastStats().drawables;
}
BENCHMARK(BM_ViewerStillFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace

namespace {
void BM_ViewerPreviewFrame(benchmark::State& state) {
    Hub hub;
    engine::Runtime& rt = hub.rt();
    game::StoryBubbleManager::SetCurrentStory(game::StoriesState::S().Catalog().Find("Story3"));
    rt.LoadScene(6);
    rt.Frame();
    rt.Frame();
    engine::GameObject* go = rt.Find("StoryManager");
    auto* manager = go ? go->GetComponent<game::StoryManager>() : nullptr;
    if (!manager || !manager->pictures()) {
        state.SkipWithError("the viewer did not start its story");
        return;
    }
    manager->SetEnabled(false);  // the preview stays
    // The preview as the viewer makes it (taken before the worker has the sharp page).
    game::StoryPictures pictures(rt.Get<engine::ArtCache>(), {"story/birthday_2"}, 1920.f / 1080.f, 1, 0.5f);
    engine::SpriteRef preview = pictures.Get(0);
    if (!preview || !preview->texture || preview->texture->height() != 960) {
        state.SkipWithError("no preview");
        return;
    }
    manager->currentView->SetPicture(preview);
    auto& renderer = rt.Get<engine::Renderer>();
    for (int i = 0; i < 5; ++i) hub.TimedFrame();
    for (auto _ : state) renderer.Render();
}
BENCHMARK(BM_ViewerPreviewFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace
