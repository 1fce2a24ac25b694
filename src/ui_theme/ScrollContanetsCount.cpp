/*
 * Computes the size from the grid's cell and spacing, then resizes and moves the rectangle, all
 * once in Start; cells added later do not change it.
 */
#include "ui_theme/ScrollContanetsCount.h"

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

void ScrollContanetsCount::Start() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    auto* grid = gameObject()->GetComponent<GridLayoutGroup>();
    auto* scroll = ScrollView ? ScrollView->GetComponent<ScrollRect>() : nullptr;
    SM_CHECK_SAY_OR_RETURN(own && grid && scroll,
                           "ScrollContanetsCount: " + gameObject()->name() +
                               " needs a rectangle, a grid layout and a scroll view; not sized", );
    const float n = static_cast<float>(contentsCount);
    const Vec2 cell = grid->cellSize(), spacing = grid->spacing();
    // Read whole so that the axes not replaced below are written back as they were.
    contentsPos = own->position();
    if (scroll->horizontal()) {
        // One gap before each cell and one after the last: 3 cells 100 wide with spacing 10 give
        // 300 + 40 = 340.
        contentsSize = {cell.x * n + spacing.x * (n + 1), cell.y};
        own->SetSizeDelta(contentsSize);
        contentsPos.x = 1000;
    } else if (scroll->vertical()) {
        contentsSize = {cell.x, cell.y * n + spacing.y * (n + 1)};
        own->SetSizeDelta(contentsSize);
        contentsPos.y = 0;
    } else {
        return;
    }
    own->SetPosition(contentsPos);
}
