// The selection haptic: counted always, played on a device only when one is attached.
#include "services/haptics/haptics.h"

#include <gtest/gtest.h>

namespace {

TEST(Haptics, CountsTicksAndPlaysOnlyOnADevice) {
    services::Haptics h;
    EXPECT_FALSE(h.hasDevice());
    h.Selection();  // no device: just counted
    EXPECT_EQ(h.selectionCount(), 1);
    int played = 0;
    h.SetDevice([&] { ++played; });
    h.Selection();
    h.Selection();
    EXPECT_EQ(h.selectionCount(), 3);
    EXPECT_EQ(played, 2);
    h.SetDevice(nullptr);
    h.Selection();
    EXPECT_EQ(played, 2);
    EXPECT_EQ(h.selectionCount(), 4);
}

}  // namespace
