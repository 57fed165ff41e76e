/*
 * Chooses an opening frame by trying three plans in turn, each accepting a worse result than the
 * one before, and returns at the first that works. ClearCorner drives this: Corners supplies the
 * candidates of the first and last plans, Along lines up the strips of the middle one, and Overlap
 * measures what a corner would cover. It is plain arithmetic on the given rectangles, with no
 * state kept between calls.
 */
#include "window_place.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace wblayout {

namespace {

// Frames that merely touch have a width or height of 0 here and count as clear. One side is
// widened before multiplying so that the area is computed in 64 bits.
std::int64_t Overlap(const Rect& a, const Rect& b) {
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? std::int64_t{width} * height : 0;
}

// The four corners of area for a frame of width × height, in their order; a frame larger than
// the area stays inside its top left.
std::array<Rect, 4> Corners(Rect area, int width, int height) {
    const int right = std::max(area.left, area.left + area.width - width);
    const int bottom = std::max(area.top, area.top + area.height - height);
    return {Rect{area.left, area.top, width, height}, Rect{right, area.top, width, height},
            Rect{area.left, bottom, width, height}, Rect{right, bottom, width, height}};
}

// A start along one side, lined up with avoided's own and kept inside the area.
int Along(int avoidedStart, int areaStart, int areaLength, int length) {
    // The area's start is applied last, so it wins when length exceeds the area. In an area 0 to
    // 600, a start of 500 with length 200 moves back to 400.
    return std::max(areaStart, std::min(avoidedStart, areaStart + areaLength - length));
}

} // namespace

Rect ClearCorner(Rect area, int width, int height, Rect avoided, Size least) {
    for (const Rect& corner : Corners(area, width, height)) {
        if (Overlap(corner, avoided) == 0) {
            return corner;
        }
    }

    const int areaRight = area.left + area.width;
    const int areaBottom = area.top + area.height;
    const int avoidedRight = avoided.left + avoided.width;
    const int avoidedBottom = avoided.top + avoided.height;
    // A room turns negative where avoided runs past that edge of the area; its strip then fails
    // the test against a least size of 0 or more.
    const int rightRoom = areaRight - std::max(avoidedRight, area.left);
    const int belowRoom = areaBottom - std::max(avoidedBottom, area.top);
    const int leftRoom = std::min(avoided.left, areaRight) - area.left;
    const int aboveRoom = std::min(avoided.top, areaBottom) - area.top;
    const int tall = std::min(height, area.height);
    const int wide = std::min(width, area.width);
    const std::array strips{
        Rect{avoidedRight, Along(avoided.top, area.top, area.height, tall),
             std::min(width, rightRoom), tall},
        Rect{Along(avoided.left, area.left, area.width, wide), avoidedBottom, wide,
             std::min(height, belowRoom)},
        Rect{avoided.left - std::min(width, leftRoom),
             Along(avoided.top, area.top, area.height, tall), std::min(width, leftRoom), tall},
        Rect{Along(avoided.left, area.left, area.width, wide),
             avoided.top - std::min(height, aboveRoom), wide, std::min(height, aboveRoom)},
    };
    const Rect* best = nullptr;
    for (const Rect& strip : strips) {
        // Areas are compared after each strip is cut to the wanted size. The strict comparison
        // keeps the earlier strip on a tie, so the order of the array is the order of preference.
        if (strip.width >= least.width && strip.height >= least.height &&
            (best == nullptr ||
             std::int64_t{strip.width} * strip.height > std::int64_t{best->width} * best->height)) {
            best = &strip;
        }
    }
    if (best != nullptr) {
        return *best;
    }

    // For an avoided window of 1000 × 700 this is 7000, so overlaps of 14000 and 20999 both count
    // as 2 and the earlier corner wins. The floor of 1 prevents a division by zero when avoided is
    // tiny or empty.
    const std::int64_t hundredth =
        std::max<std::int64_t>(1, std::int64_t{avoided.width} * avoided.height / 100);
    Rect found{};
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (const Rect& corner : Corners(area, least.width, least.height)) {
        const std::int64_t covered = Overlap(corner, avoided) / hundredth;
        if (covered < fewest) {
            fewest = covered;
            found = corner;
        }
    }
    return found;
}

} // namespace wblayout
