// RegionsToRedraw: the two frames' ops matched in order, the unmatched ones' bounds gathered into a few
// disjoint rects that never cut an inexact op (see dirty_regions.h).
#include "engine/render/dirty_regions.h"

#include <algorithm>
#include <cstddef>

namespace engine::render_detail {

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !a.Empty() && !b.Empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Bounding(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

int64_t Area(const PixelRect& r) { return r.Empty() ? 0 : int64_t(r.w) * r.h; }

// More rects than this are merged: each one walks every op of the frame again.
constexpr size_t kMaxRects = 12;
// Past this share of the target, the whole target is drawn (one pass, no clipping).
constexpr double kWholeShare = 0.6;
// A changed stretch of ops longer than this on both sides is taken as changed altogether rather than
// matched op by op (the table below grows with the product).
constexpr size_t kMaxMatchCells = size_t(1) << 20;

// Marks in keptBefore / keptNow the ops of before[b0, b1) and now[n0, n1) of a longest common
// subsequence (a table of matches from the ends).
void MatchMiddle(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now, size_t b0, size_t b1, size_t n0,
                 size_t n1, std::vector<char>& keptBefore, std::vector<char>& keptNow) {
    const size_t nb = b1 - b0, nn = n1 - n0;
    if (nb == 0 || nn == 0 || nb * nn > kMaxMatchCells) return;
    // table[i][j]: the longest common run of before[b0 + i ..) and now[n0 + j ..).
    std::vector<uint16_t> table((nb + 1) * (nn + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return table[i * (nn + 1) + j]; };
    for (size_t i = nb; i-- > 0;)
        for (size_t j = nn; j-- > 0;)
            at(i, j) = before[b0 + i].SameAs(now[n0 + j]) ? uint16_t(at(i + 1, j + 1) + 1)
                                                          : std::max(at(i + 1, j), at(i, j + 1));
    size_t i = 0, j = 0;
    while (i < nb && j < nn) {
        if (before[b0 + i].SameAs(now[n0 + j])) {
            keptBefore[b0 + i] = keptNow[n0 + j] = 1;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// Adds `r` to the disjoint rects, merging it with every rect it overlaps (and those with the next ...).
void AddDisjoint(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.Empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t k = 0; k < rects.size(); ++k)
            if (Overlap(rects[k], r)) {
                r = Bounding(r, rects[k]);
                rects.erase(rects.begin() + std::ptrdiff_t(k));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

// Merges the two rects whose bounding rect adds the least area, until at most kMaxRects are left.
void Reduce(std::vector<PixelRect>& rects) {
    while (rects.size() > kMaxRects) {
        size_t bestA = 0, bestB = 1;
        int64_t bestCost = -1;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const int64_t cost = Area(Bounding(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = a, bestB = b;
            }
        const PixelRect merged = Bounding(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + std::ptrdiff_t(bestB));
        rects.erase(rects.begin() + std::ptrdiff_t(bestA));
        AddDisjoint(rects, merged);
    }
}

}  // namespace

std::vector<PixelRect> RegionsToRedraw(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now,
                                       int targetW, int targetH) {
    const PixelRect target{0, 0, targetW, targetH};
    std::vector<char> keptBefore(before.size(), 0), keptNow(now.size(), 0);
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head].SameAs(now[head]))
        keptBefore[head] = keptNow[head] = 1, ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail].SameAs(now[now.size() - 1 - tail])) {
        keptBefore[before.size() - 1 - tail] = keptNow[now.size() - 1 - tail] = 1;
        ++tail;
    }
    MatchMiddle(before, now, head, before.size() - tail, head, now.size() - tail, keptBefore, keptNow);

    std::vector<PixelRect> rects;
    for (size_t i = 0; i < before.size(); ++i)
        if (!keptBefore[i]) AddDisjoint(rects, Intersection(before[i].bounds, target));
    for (size_t i = 0; i < now.size(); ++i)
        if (!keptNow[i] || now[i].everyFrame) AddDisjoint(rects, Intersection(now[i].bounds, target));
    // No rect may cut an inexact op: one it reaches grows to hold it (and may then reach others).
    for (bool grown = true; grown && !rects.empty();) {
        grown = false;
        Reduce(rects);
        for (const DrawOp& op : now) {
            if (op.exact) continue;
            const PixelRect b = Intersection(op.bounds, target);
            for (const PixelRect& r : rects)
                if (Overlap(r, b) && !Holds(r, b)) {
                    AddDisjoint(rects, b);
                    grown = true;
                    break;
                }
            if (grown) break;
        }
    }
    int64_t area = 0;
    for (const PixelRect& r : rects) area += Area(r);
    if (double(area) > kWholeShare * double(Area(target))) return {target};
    return rects;
}

std::vector<PixelRect> ClearsThatShow(const std::vector<DrawOp>& ops, size_t clearIndex,
                                      const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        const PixelRect part = Intersection(r, ops[clearIndex].bounds);
        if (part.Empty()) continue;
        bool covered = false;
        for (size_t j = clearIndex + 1; j < ops.size() && !covered; ++j) covered = ops[j].cover && Holds(ops[j].bounds, part);
        if (!covered) out.push_back(part);
    }
    return out;
}

}  // namespace engine::render_detail
