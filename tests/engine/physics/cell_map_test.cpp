// The grid's cell map against a reference map: keys of negative and far cells, growth while lists are
// filled, emptied cells staying findable, Clear.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/cell_map.h"

namespace {

uint64_t Key(int cx, int cy) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy); }

TEST(CellMap, MatchesAReferenceMapThroughGrowth) {
    engine::physics_detail::CellMap cells;
    std::map<uint64_t, std::vector<int>> want;
    EXPECT_EQ(cells.Find(Key(0, 0)), nullptr);
    int n = 0;
    // 41 x 41 cells around the origin (negative ones too) and a few far away: the table grows several
    // times while lists already hold entries.
    for (int cx = -20; cx <= 20; ++cx)
        for (int cy = -20; cy <= 20; ++cy) {
            cells.Get(Key(cx, cy)).push_back(n);
            want[Key(cx, cy)].push_back(n++);
            if ((cx + cy) % 3 == 0) {
                cells.Get(Key(cx * 1000003, -cy * 999983)).push_back(n);
                want[Key(cx * 1000003, -cy * 999983)].push_back(n++);
            }
        }
    cells.Get(Key(5, 5)).clear();  // emptied, as the grid leaves a cell its last collider left
    want[Key(5, 5)].clear();
    for (const auto& [key, list] : want) {
        const std::vector<int>* got = cells.Find(key);
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, list) << key;
    }
    EXPECT_EQ(cells.Find(Key(21, 0)), nullptr);
    EXPECT_EQ(cells.Find(Key(0, -21)), nullptr);
    cells.Clear();
    EXPECT_EQ(cells.Find(Key(0, 0)), nullptr);
    cells.Get(Key(0, 0)).push_back(7);
    ASSERT_NE(cells.Find(Key(0, 0)), nullptr);
    EXPECT_EQ(cells.Find(Key(0, 0))->size(), 1u);
}

}  // namespace
