/*
 * Labels a row with its category and counts the finished levels; without a category it shows the
 * shop line and an empty count.
 */
#include "menus/ElementCategorie.h"

#include "core/TypeOfShoes.h"
#include "platform/ui/Text.h"

void ElementCategorie::Associate(CategoriePtr categorie) {
    categorieAssociate = std::move(categorie);
    // Read from the member, because the move has emptied the parameter.
    const Categorie* c = categorieAssociate.get();
    if (title) title->SetText(c ? TypeOfShoesSpacedName(c->typeOfShoes) : "More shoes in the shop");
    if (!progress) return;
    if (!c) {
        progress->SetText("");
        return;
    }
    int done = 0;
    // An empty level slot is never done but still counts in the total.
    for (const LevelTemplate& level : c->levels)
        if (level && level->LevelIsCompleted()) ++done;
    progress->SetText(std::to_string(done) + " / " + std::to_string(c->levels.size()));
}
