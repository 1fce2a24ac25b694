// Places the active children of its rectangle in a grid of equal cells: padding inside the
// edges, spacing between cells, filled from a start corner along rows (or columns), with an
// optional fixed column or row count.
//
// Children are placed when a property changes and, after each frame's Update, whenever the
// set of active children or the grid's own size changed.
#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return static_cast<float>(left + right); }
    float vertical() const { return static_cast<float>(top + bottom); }
};

class GridLayoutGroup : public MonoBehaviour {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v);
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 v);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset p);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a);
    // Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    // Size of the block the current children need (padding included), e.g. to size a
    // scroll view's content.
    Vec2 PreferredSize() const;
    // Places the children now.
    void Layout();
    // Places them if anything they depend on changed (the UI service calls this every frame).
    void LayoutIfChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<RectTransform*> Children() const;
    void CellCounts(int n, float width, float height, int& cols, int& rows) const;
    void MarkDirty() {
        dirty_ = true;
        if (isActiveAndEnabled()) Layout();
    }

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    RectOffset padding_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;

    bool dirty_ = true;
    std::vector<const void*> lastChildren_;
    Vec2 lastSize_{-1, -1};
};

} // namespace engine
