#pragma once
// An object whose renderer sets the drawing order for the pooled pictures placed under it (a figure
// part keeps its clothes and effects just above itself this way).
namespace bb {
class Renderer;
}

namespace game {

class ISortingSource {
public:
    virtual ~ISortingSource() = default;
    // The renderer children sort against, or nullptr when there is none.
    virtual bb::Renderer* SortingRenderer() const = 0;
};

}  // namespace game
