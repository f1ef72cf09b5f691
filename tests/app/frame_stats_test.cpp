// Frame statistics: percentiles by nearest rank, the longest frame named by its costliest part, one line
// per second of play with CPU share and memory.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/frame_stats.h"
#include "tests/support/temp_dir.h"

namespace {

using app::FrameSample;
using app::FrameStats;

TEST(FrameStats, MedianP99AndTheLongestFramesCostliestPart) {
    // The four times after the interval are update, render, present and end of frame, as the cases
    // further down show. The flag marks a scene activation, and redrawn is left at its default.
    std::vector<FrameSample> frames(99, FrameSample{16.7, 2, 5, 1, 0.1, false});
    frames[40].intervalMs = 20;
    frames.push_back({48, 1, 3, 2, 40, true});  // a scene activation stalled this one
    const auto line = FrameStats::Summarize(frames);
    EXPECT_EQ(line.frames, 100);
    EXPECT_DOUBLE_EQ(line.medianMs, 16.7);
    // Sorted, the hundred intervals are 98 of 16.7, then 20, then 48. Nearest rank takes the 99th
    // for p99, which is 20, so the single 48 shows only as the longest.
    EXPECT_DOUBLE_EQ(line.p99Ms, 20);
    EXPECT_DOUBLE_EQ(line.longestMs, 48);
    // The 40 ms sit in the end of frame slot, but the flag gives them the more exact name. Without
    // the flag the last case below reads "end of frame".
    EXPECT_EQ(line.longestPart, "scene activation");
    EXPECT_NEAR(line.redrawn, 1, 1e-9);  // whole frames
    frames[0].redrawn = frames[1].redrawn = 0, frames[2].redrawn = 0.5;  // two still frames, half of one
    // 97 whole frames, one half and two still ones average to 97.5 / 100.
    EXPECT_NEAR(FrameStats::Summarize(frames).redrawn, 0.975, 1e-9);

    struct Case {
        FrameSample s;
        const char* part;
    };
    // With one sample the longest frame is that sample, so the named part depends only on which of
    // its four times is largest.
    for (const Case& c : {Case{{30, 20, 5, 1, 1, false}, "update"}, Case{{30, 2, 25, 1, 1, false}, "render"},
                          Case{{30, 2, 5, 21, 1, false}, "present"}, Case{{30, 2, 5, 1, 9, false}, "end of frame"}})
        EXPECT_EQ(FrameStats::Summarize({c.s}).longestPart, c.part);
    // An empty list must give a count of zero without reaching for a median or a longest frame
    // that is not there.
    EXPECT_EQ(FrameStats::Summarize({}).frames, 0);
}

TEST(FrameStats, WritesOneLinePerSecondOfPlay) {
    gt_test::TempDir dir;
    const std::string path = dir.path() + "/stats.jsonl";
    {
        // The inner block ends the life of stats before the file is read back below.
        FrameStats stats(path);
        ASSERT_TRUE(stats.writing());
        double t = 0;
        int closed = 0;
        for (int i = 0; i < 150; ++i) {  // 2.5 s at 60 frames a second
            t += 1.0 / 60.0;
            closed += stats.Add({1000.0 / 60.0, 1, 2, 0.5, 0.1, false}, t) ? 1 : 0;
        }
        EXPECT_EQ(closed, 2);
        // The summed time can fall a hair before or after a whole second, which moves one frame
        // into the neighbouring line.
        EXPECT_GE(stats.last().frames, 59);
        EXPECT_LE(stats.last().frames, 61);
    }
    std::ifstream in(path);
    std::string l;
    int lines = 0;
    while (std::getline(in, l)) {
        const auto j = nlohmann::json::parse(l);
        for (const char* key :
             {"t", "frames", "medianMs", "p99Ms", "longestMs", "longest", "cpu", "rssMB", "textureMB", "deviceMB", "redrawn"})
            EXPECT_TRUE(j.contains(key)) << key << " in " << l;
        // Memory is measured from the running process, so only its sign can be checked.
        EXPECT_GT(j["rssMB"].get<double>(), 0);
        ++lines;
    }
    // The last half second never filled a line, and destroying stats did not write it out either.
    EXPECT_EQ(lines, 2);
}

TEST(FrameStats, AFileThatCannotBeOpenedWritesNothingAndGoesOn) {
    FrameStats stats("/nonexistent-folder/stats.jsonl");
    EXPECT_FALSE(stats.writing());
    EXPECT_FALSE(stats.Add({16, 1, 1, 1, 1, false}, 0.5));
    // The second still closes and Add still reports it, so callers see the same result whether or
    // not there is a file behind it.
    EXPECT_TRUE(stats.Add({16, 1, 1, 1, 1, false}, 1.6));
}

}  // namespace
