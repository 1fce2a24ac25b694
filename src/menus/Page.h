// One page of the level popup: three rows of tiles. Row j of page p is row 3p + j of the
// popup's row numbering, the number a category keeps for good once it is given one.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

class ElementCategorie;

class Page : public engine::MonoBehaviour {
public:
    static constexpr int kRowsPerPage = 3;

    // In row order.
    std::vector<engine::Ref<ElementCategorie>> elementCategorie;

    // Tile 0 of row 0 has a model.
    bool FirstElementHasItem() const;
    // The tiles of every row.
    int CountElement() const;
};
