// Frame statistics of a running game: one JSON line per second of play (frames, median and p99 frame
// time, the longest frame and which part of it cost the most, the process's CPU share and resident
// memory), written to a file (--frame-stats) and shown by the window's F3 overlay.
//
// A frame's time is the interval from its start to the next frame's start, waits included: that is what a
// player sees. Its parts (update, render, present, scene activation) are the main thread's work.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct FrameSample {
    double intervalMs = 0;  // start of this frame to the start of the next
    double updateMs = 0, renderMs = 0, presentMs = 0, endMs = 0;
    bool sceneActivated = false;
    double redrawn = 1;  // share of the screen's pixels drawn again (frames drawn only where they changed)
};

// One second's summary.
struct FrameStatsLine {
    double t = 0;          // seconds since the statistics began, at the end of this second
    int frames = 0;
    double medianMs = 0, p99Ms = 0, longestMs = 0;
    std::string longestPart;  // "update", "render", "present", "scene activation" or "end of frame"
    double cpu = 0;        // the process's CPU time over the wall time of the second (1 = one core)
    double rssMb = 0;
    double textureMb = 0;  // textures' CPU pixels at the end of the second
    double deviceMb = 0;   // the drawing device's copies, stretches and scratch pictures
    double redrawn = 0;    // mean share of the screen drawn again per frame
    std::string Json() const;
    std::string OverlayText() const;
};

class FrameStats {
public:
    // path "" writes no file (the overlay alone). A file that cannot be opened is a warning.
    explicit FrameStats(const std::string& path);

    // Adds a frame that ended at `wallSeconds` (a steady clock). True when it closed a second: then
    // last() holds that second's summary, and the file has its line.
    bool Add(const FrameSample& sample, double wallSeconds);
    const FrameStatsLine& last() const { return last_; }
    bool writing() const { return out_.is_open(); }
    // Fills textureMb and deviceMb of each second's summary (the window sets it; unset: zero).
    std::function<void(FrameStatsLine&)> memoryProbe;

    // Summarizes samples (exposed for tests): percentiles by nearest rank.
    static FrameStatsLine Summarize(const std::vector<FrameSample>& samples);

private:
    std::ofstream out_;
    std::vector<FrameSample> samples_;
    double start_ = -1, secondStart_ = 0, cpuAtSecondStart_ = 0;
    FrameStatsLine last_;
};

// CPU seconds the process has used, and its resident memory in MB (Linux; 0 where unknown).
double ProcessCpuSeconds();
double ResidentMegabytes();

}  // namespace app
