/*
 * Scores the four corner placements of a window inside an area by how much of another rectangle
 * each one covers, and returns the first placement with the lowest score.
 */
#include "window_place.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace wblayout {

namespace {

std::int64_t Overlap(const Rect& a, const Rect& b) {
    const int width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? std::int64_t{width} * height : 0;
}

} // namespace

Rect ClearCorner(Rect area, int width, int height, Rect avoided) {
    // Clamped, so that a window wider than the area starts at its left edge.
    const int right = std::max(area.left, area.left + area.width - width);
    const int bottom = std::max(area.top, area.top + area.height - height);
    const std::array corners{
        Rect{area.left, area.top, width, height}, Rect{right, area.top, width, height},
        Rect{area.left, bottom, width, height}, Rect{right, bottom, width, height}};
    // At least 1, so that a tiny or empty avoided rectangle does not divide by zero. For 800 × 600
    // the unit is 4800 pixels, and an overlap of 4799 counts as 0.
    const std::int64_t hundredth =
        std::max<std::int64_t>(1, std::int64_t{avoided.width} * avoided.height / 100);
    Rect best = corners[0];
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (const Rect& corner : corners) {
        const std::int64_t covered = Overlap(corner, avoided) / hundredth;
        if (covered < least) {
            least = covered;
            best = corner;
        }
    }
    return best;
}

} // namespace wblayout
