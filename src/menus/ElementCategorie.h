// One row of the level popup: the tiles of one category, tile k showing level k. The row's
// header names the category placed in it, or invites the player to the shop when the row has
// none.
#pragma once
#include <vector>

#include "menus/Categorie.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Text;
}
class ElementLevel;

class ElementCategorie : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<ElementLevel>> elementLevels;
    // The category last placed in this row by the popup; none when the row was found empty.
    CategoriePtr categorieAssociate;
    // The header: the category's name and how many of its levels are painted.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> progress;

    // Records the row's category (or none) and shows it in the header.
    void Associate(CategoriePtr categorie);
};
