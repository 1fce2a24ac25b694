/*
 * Computes a cell for each active child and writes the child's anchors, size and position. Setters
 * lay out at once when the component is active and enabled, and otherwise leave a dirty flag.
 * While enabled, the group is registered with the UI service, and LayoutIfChanged compares the
 * size and child list with those saved by the last Layout to decide whether to run it again.
 * CellCounts supplies the column and row counts for both Layout and PreferredSize.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace engine {

namespace {
float F(int v) { return static_cast<float>(v); }
} // namespace

void GridLayoutGroup::SetCellSize(Vec2 v) {
    cellSize_ = v;
    MarkDirty();
}
void GridLayoutGroup::SetSpacing(Vec2 v) {
    spacing_ = v;
    MarkDirty();
}
void GridLayoutGroup::SetPadding(RectOffset p) {
    padding_ = p;
    MarkDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    MarkDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    startAxis_ = a;
    MarkDirty();
}
void GridLayoutGroup::SetChildAlignment(TextAnchor a) {
    alignment_ = a;
    MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // At least 1, because CellCounts divides by it.
    constraintCount_ = std::max(1, n);
    MarkDirty();
}

// Keeps the transform's child order, which decides the cell order. Children waiting for
// destruction are left out, so their cells close up without waiting for them to go.
std::vector<RectTransform*> GridLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->Children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->IsDestroyPending()) out.push_back(rt);
    }
    return out;
}

// A fixed count derives the other one by rounding up: 7 children in 3 columns need (7 + 2) / 3 = 3
// rows. Flexible counts what fits in the given size, whatever n is.
void GridLayoutGroup::CellCounts(int n, float width, float height, int& cols, int& rows) const {
    const float stepX = cellSize_.x + spacing_.x, stepY = cellSize_.y + spacing_.y;
    if (constraint_ == Constraint::FixedColumnCount) {
        cols = constraintCount_;
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        cols = n > 0 ? (n + rows - 1) / rows : 0;
    } else {
        // One spacing is added because the last cell has no gap after it: width 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from dropping a
        // column that fits exactly.
        cols = stepX > 0 ? std::max(1, static_cast<int>(std::floor(
                                           (width - padding_.horizontal() + spacing_.x + 0.001f) / stepX)))
                         : 1;
        rows = stepY > 0 ? std::max(1, static_cast<int>(std::floor(
                                           (height - padding_.vertical() + spacing_.y + 0.001f) / stepY)))
                         : 1;
    }
    // With no children a fixed constraint yields 0 for the other count, and callers divide by
    // these.
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const auto kids = Children();
    const int n = static_cast<int>(kids.size());
    const auto* rt = dynamic_cast<const RectTransform*>(transform());
    const Vec2 size = rt ? rt->size() : Vec2{0, 0};
    int cols = 1, rows = 1;
    CellCounts(n, size.x, size.y, cols, rows);
    // CellCounts gave the lines that fit the current size; the block needs as many as the children
    // fill, so that count is recomputed across the start axis.
    if (constraint_ == Constraint::Flexible) {
        if (startAxis_ == Axis::Horizontal)
            rows = n > 0 ? (n + cols - 1) / cols : 0;
        else
            cols = n > 0 ? (n + rows - 1) / rows : 0;
    }
    const float w = padding_.horizontal() + F(cols) * cellSize_.x + F(std::max(0, cols - 1)) * spacing_.x;
    const float h = padding_.vertical() + F(rows) * cellSize_.y + F(std::max(0, rows - 1)) * spacing_.y;
    return {w, h};
}

void GridLayoutGroup::Layout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    const auto kids = Children();
    const Vec2 size = self->size();
    // Saved before the early return for an empty grid, so that LayoutIfChanged sees it as up to
    // date.
    lastSize_ = size;
    lastChildren_.assign(kids.begin(), kids.end());
    dirty_ = false;
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;

    int cols = 1, rows = 1;
    CellCounts(n, size.x, size.y, cols, rows);
    // Cells along the start axis per line, and the lines actually used.
    int perLine, actualCols, actualRows;
    if (startAxis_ == Axis::Horizontal) {
        perLine = cols;
        actualCols = std::clamp(cols, 1, n);
        actualRows = std::clamp(rows, 1, (n + perLine - 1) / perLine);
        // Flexible lines may run past the rectangle. With 10 children, 3 per line and room for 2
        // rows, the clamp would say 2, but 4 are used, and alignment and mirroring need the real
        // number.
        if (constraint_ == Constraint::Flexible) actualRows = (n + perLine - 1) / perLine;
    } else {
        perLine = rows;
        actualRows = std::clamp(rows, 1, n);
        actualCols = std::clamp(cols, 1, (n + perLine - 1) / perLine);
        if (constraint_ == Constraint::Flexible) actualCols = (n + perLine - 1) / perLine;
    }
    const Vec2 required{F(actualCols) * cellSize_.x + F(actualCols - 1) * spacing_.x,
                        F(actualRows) * cellSize_.y + F(actualRows - 1) * spacing_.y};
    // Relies on TextAnchor listing its values row by row, three to a row: value 5 gives row 1,
    // column 2, so half the spare height and all the spare width go before the block.
    const int row = static_cast<int>(alignment_) / 3, col = static_cast<int>(alignment_) % 3;
    const float availX = size.x - padding_.horizontal(), availY = size.y - padding_.vertical();
    // If the block is larger than the room, the spare space is negative and a centred block
    // overhangs both sides equally.
    const float startX = F(padding_.left) + (availX - required.x) * (F(col) * 0.5f);
    const float startY = F(padding_.top) + (availY - required.y) * (F(row) * 0.5f);
    const int cornerX = (startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight) ? 1 : 0;
    const int cornerY = (startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight) ? 1 : 0;

    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perLine;
            py = i / perLine;
        } else {
            px = i / perLine;
            py = i % perLine;
        }
        // Mirrors the index within the used columns: of 3, column 0 becomes 2. A partly filled
        // last line therefore gathers at the start corner's side.
        if (cornerX == 1) px = actualCols - 1 - px;
        if (cornerY == 1) py = actualRows - 1 - py;
        RectTransform* c = kids[i];
        // Cells hang from the top left corner; y grows downwards from the top edge.
        const float x = startX + (cellSize_.x + spacing_.x) * F(px);
        const float y = startY + (cellSize_.y + spacing_.y) * F(py);
        const Vec2 pivot = c->pivot();
        // The position is that of the pivot, measured from the parent's top left. For x 110, y 0,
        // a 100 by 100 cell and a centred pivot it is (160, -50). The child keeps its pivot but
        // takes the cell's size.
        c->Set({0, 1}, {0, 1}, pivot, cellSize_,
               {x + cellSize_.x * pivot.x, -y - cellSize_.y * (1 - pivot.y)});
    }
}

void GridLayoutGroup::LayoutIfChanged() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self || !isActiveAndEnabled()) return;
    // The cheap checks come first, so the child list is built only when they pass. It is compared
    // in order, so reordering siblings also triggers a layout.
    if (!dirty_ && self->size() == lastSize_) {
        const auto kids = Children();
        if (kids.size() == lastChildren_.size() &&
            std::equal(kids.begin(), kids.end(), lastChildren_.begin()))
            return;
    }
    Layout();
}

void GridLayoutGroup::OnEnable() {
    gameObject()->world().Service<UiService>().RegisterLayout(this);
    // Lays out straight away, since setters and child changes made while disabled placed nothing.
    Layout();
}

void GridLayoutGroup::OnDisable() {
    // The service may be absent, and then there is nothing to unregister from.
    if (auto* s = gameObject()->world().FindService<UiService>()) s->UnregisterLayout(this);
}

} // namespace engine
