/*
 * Packs rectangles into a page by tracking a skyline, the edge of the occupied space as segments
 * ordered by x that together span the full width. Insert tries each segment as a left edge, asks
 * RestingHeight where the rectangle would rest, and lets Place raise the skyline there. Gaps
 * covered by a rectangle are not used again until Reset.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace bb {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    Reset();
}

void SkylinePacker::Reset() {
    skyline_.assign(1, Segment{0, 0, width_});
    usedArea_ = 0;
}

int SkylinePacker::RestingHeight(size_t i, int w, int h) const {
    int x = skyline_[i].x;
    if (x + w > width_) return -1;
    int y = 0;
    int left = w;
    // The rectangle may span several segments and rests on the highest: over heights 0 and 3 it
    // lands at 3.
    for (size_t j = i; left > 0; ++j) {
        if (j >= skyline_.size()) return -1;
        y = std::max(y, skyline_[j].y);
        if (y + h > height_) return -1;
        left -= skyline_[j].width;
    }
    return y;
}

std::optional<SkylinePacker::Spot> SkylinePacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    size_t best = SIZE_MAX;
    int bestTop = INT_MAX, bestWidth = INT_MAX, bestY = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        int y = RestingHeight(i, w, h);
        if (y < 0) continue;
        // The lowest resulting top wins, then the narrower segment; on a full tie the earlier,
        // leftmost one stays.
        if (y + h < bestTop || (y + h == bestTop && skyline_[i].width < bestWidth)) {
            best = i;
            bestTop = y + h;
            bestWidth = skyline_[i].width;
            bestY = y;
        }
    }
    if (best == SIZE_MAX) return std::nullopt;
    int x = skyline_[best].x;
    Place(best, x, bestY, w, h);
    usedArea_ += static_cast<long>(w) * h;
    return Spot{x, bestY};
}

// Expects x to be the start of segment i. On an empty page 10 wide, a 4 x 3 rectangle leaves
// {0,3,4} and {4,0,6}; a 6 x 3 one then fits at x = 4, and the equal heights merge into {0,3,10}.
void SkylinePacker::Place(size_t i, int x, int y, int w, int h) {
    skyline_.insert(skyline_.begin() + static_cast<long>(i), Segment{x, y + h, w});
    // Trim the segments now covered by the new one.
    for (size_t j = i + 1; j < skyline_.size();) {
        Segment& s = skyline_[j];
        int coveredTo = x + w;
        if (s.x >= coveredTo) break;
        int shrink = coveredTo - s.x;
        if (shrink >= s.width) {
            skyline_.erase(skyline_.begin() + static_cast<long>(j));
            // The erase moved the next segment to index j, so j must not advance.
            continue;
        }
        s.x += shrink;
        s.width -= shrink;
        break;
    }
    // Merge neighbours at the same height.
    for (size_t j = 0; j + 1 < skyline_.size();) {
        if (skyline_[j].y == skyline_[j + 1].y) {
            skyline_[j].width += skyline_[j + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<long>(j) + 1);
        } else {
            ++j;
        }
    }
}

}  // namespace bb
