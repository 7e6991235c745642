#pragma once
// Places rectangles in a fixed page, lowest skyline first (the packing keeps pages dense when many
// small sprites arrive in any order). Space is reclaimed only by Reset.
#include <optional>
#include <vector>

namespace bb {

class SkylinePacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };
    SkylinePacker(int width, int height);
    // The top-left corner for a w x h rectangle, or nothing when it does not fit.
    std::optional<Spot> Insert(int w, int h);
    void Reset();
    int width() const { return width_; }
    int height() const { return height_; }
    long usedArea() const { return usedArea_; }

private:
    struct Segment {
        int x, y, width;  // the skyline is at height y over [x, x + width)
    };
    // The height a w-wide rectangle rests at when its left edge is on segment i; -1 if it cannot.
    int RestingHeight(size_t i, int w, int h) const;
    void Place(size_t i, int x, int y, int w, int h);

    int width_, height_;
    long usedArea_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace bb
