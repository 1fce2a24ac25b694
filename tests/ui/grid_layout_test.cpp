/*
 * Checks where a grid with a fixed count of three columns puts its children. The fixture builds
 * one grid with five cells and lets a frame pass; the tests then compare positions with Cell(),
 * some after changing the children or the start corner. Cell() repeats the constructor's padding,
 * cell size and spacing as plain numbers, so the two must change together.
 */
#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

class GridLayoutTest : public UiTest {
protected:
    GridLayoutTest() {
        RectTransform* rt = Element("Grid", {540, 960}, {500, 400});
        grid = rt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 80});
        grid->SetSpacing({10, 20});
        grid->SetPadding({15, 0, 25, 0});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        for (int i = 0; i < 5; ++i)
            cells.push_back(static_cast<RectTransform*>(
                GameObject::CreateWith<RectTransform>("cell" + std::to_string(i), rt)->transform()));
        Step();
    }
    // Expected centre of the cell at (column, row), local to the 500 x 400 grid.
    static Vec2 Cell(int col, int row) {
        // One step is the cell size plus the spacing: 110 across, 100 down. Cell(1, 1) is centred
        // 175 from the left and 165 from the top, so at (-75, 35) from the grid's centre.
        const float x = 15 + 110.f * col + 50;
        const float y = 25 + 100.f * row + 40;
        return {-250 + x, 200 - y};
    }
    void ExpectAt(RectTransform* c, Vec2 want) {
        EXPECT_NEAR(c->localPosition().x, want.x, 1e-3f) << c->gameObject()->name();
        EXPECT_NEAR(c->localPosition().y, want.y, 1e-3f) << c->gameObject()->name();
    }
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutTest, PlacesCellsInRowsFromTheTopLeft) {
    for (int i = 0; i < 5; ++i) {
        ExpectAt(cells[i], Cell(i % 3, i / 3));
        EXPECT_EQ(cells[i]->size(), Vec2(100, 80));
    }
    EXPECT_EQ(grid->PreferredSize(), Vec2(15 + 300 + 20, 25 + 160 + 20));
}

TEST_F(GridLayoutTest, FollowsChildrenThatComeGoOrHide) {
    cells[1]->gameObject()->SetActive(false);
    Step();
    // A hidden cell leaves no gap: cells 0, 2, 3 and 4 take the first four slots, so cell 4 starts
    // the second row.
    ExpectAt(cells[2], Cell(1, 0));
    ExpectAt(cells[4], Cell(0, 1));
    auto* extra = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("extra", grid->transform())->transform());
    Step();
    ExpectAt(extra, Cell(1, 1));
}

TEST_F(GridLayoutTest, StartsFromTheChosenCorner) {
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // Three columns fill the row from the right edge of the used block (left aligned block).
    ExpectAt(cells[0], Cell(2, 0));
    ExpectAt(cells[2], Cell(0, 0));
    ExpectAt(cells[3], Cell(2, 1));
}

} // namespace
} // namespace smtest
