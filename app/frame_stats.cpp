/*
 * Gathers frame samples and turns each run of at least a second into one summary, kept for display
 * and written as a JSON line when a file is open. FrameStats::Add drives this: the first sample
 * fixes the time origin, and samples pile up until the second closes. Summarize then computes the
 * frame figures, and Add fills in time, CPU share and memory before starting the next second. The
 * CPU share compares two readings of the process clock, so each closing reading is carried over as
 * the next opening one.
 */
#include "app/frame_stats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {
namespace {

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    // With 60 samples, p = 0.5 gives rank 30 and p = 0.99 gives ceil(59.4) = 60, the longest
    // frame. The clamp keeps p = 0 at rank 1.
    const size_t rank = size_t(std::ceil(p * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// On a tie the earlier part wins, so a sample with all parts zero reports "update".
std::string CostliestPart(const FrameSample& s) {
    std::pair<double, const char*> parts[] = {{s.updateMs, "update"},
                                              {s.renderMs, "render"},
                                              {s.presentMs, "present"},
                                              {s.endMs, s.sceneActivated ? "scene activation" : "end of frame"}};
    return std::max_element(std::begin(parts), std::end(parts),
                            [](auto& a, auto& b) { return a.first < b.first; })->second;
}

}  // namespace

std::string FrameStatsLine::Json() const {
    nlohmann::json j = {{"t", Round2(t)},
                        {"frames", frames},
                        {"medianMs", Round2(medianMs)},
                        {"p99Ms", Round2(p99Ms)},
                        {"longestMs", Round2(longestMs)},
                        {"longest", longestPart},
                        {"cpu", Round2(cpu)},
                        {"rssMB", Round2(rssMb)},
                        {"textureMB", Round2(textureMb)},
                        {"deviceMB", Round2(deviceMb)},
                        {"redrawn", Round2(redrawn)}};
    return j.dump();
}

std::string FrameStatsLine::OverlayText() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d fps\nmedian %.1f ms  p99 %.1f ms\nlongest %.1f ms (%s)\ncpu %.2f  rss %.0f MB",
                  frames, medianMs, p99Ms, longestMs, longestPart.c_str(), cpu, rssMb);
    return buf;
}

FrameStats::FrameStats(const std::string& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) engine::Log::Warning("app", "cannot write frame statistics to " + path);
}

FrameStatsLine FrameStats::Summarize(const std::vector<FrameSample>& samples) {
    FrameStatsLine line;
    line.frames = int(samples.size());
    if (samples.empty()) return line;
    std::vector<double> intervals;
    intervals.reserve(samples.size());
    for (const FrameSample& s : samples) {
        intervals.push_back(s.intervalMs);
        line.redrawn += s.redrawn / double(samples.size());
    }
    // Searched in the samples, not the sorted intervals, because the parts of that frame are
    // needed too.
    const auto longest = std::max_element(samples.begin(), samples.end(),
                                          [](auto& a, auto& b) { return a.intervalMs < b.intervalMs; });
    std::sort(intervals.begin(), intervals.end());
    line.medianMs = Percentile(intervals, 0.5);
    line.p99Ms = Percentile(intervals, 0.99);
    line.longestMs = longest->intervalMs;
    line.longestPart = CostliestPart(*longest);
    return line;
}

bool FrameStats::Add(const FrameSample& sample, double wallSeconds) {
    if (start_ < 0) {
        // Backdated by the frame's own length so the first frame counts: one of 20 ms ending at
        // 5.00 starts the second at 4.98.
        start_ = secondStart_ = wallSeconds - sample.intervalMs / 1000.0;
        cpuAtSecondStart_ = ProcessCpuSeconds();
    }
    samples_.push_back(sample);
    // Seconds close on frame ends, so they may run long: a 2.5 s frame gives one line, not three.
    if (wallSeconds - secondStart_ < 1.0) return false;
    const double cpuNow = ProcessCpuSeconds();
    last_ = Summarize(samples_);
    last_.t = wallSeconds - start_;
    last_.cpu = (cpuNow - cpuAtSecondStart_) / std::max(1e-6, wallSeconds - secondStart_);
    last_.rssMb = ResidentMegabytes();
    // Runs before the write, so the probe's values reach the file.
    if (memoryProbe) memoryProbe(last_);
    samples_.clear();
    secondStart_ = wallSeconds;
    cpuAtSecondStart_ = cpuNow;
    if (out_.is_open()) out_ << last_.Json() << '\n' << std::flush;
    return true;
}

double ProcessCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return n == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace app
