/*
 * Inspects a page's rows of tiles: whether filling has begun, and how many tiles there are.
 */
#include "menus/Page.h"

#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"

bool Page::FirstElementHasItem() const {
    if (elementCategorie.empty() || !elementCategorie.front()) return false;
    const auto& tiles = elementCategorie.front()->elementLevels;
    return !tiles.empty() && tiles.front() && tiles.front()->HasModel();
}

// Null rows add nothing; tiles without a model still count.
int Page::CountElement() const {
    int count = 0;
    for (const auto& row : elementCategorie)
        if (row) count += static_cast<int>(row->elementLevels.size());
    return count;
}
