#include "menus/ElementCategorie.h"

#include <cctype>

#include "core/TypeOfShoes.h"
#include "platform/ui/Text.h"

namespace {
// "HoopAirClassic" reads "Hoop Air Classic".
std::string Spaced(const std::string& name) {
    std::string out;
    for (char ch : name) {
        if (!out.empty() && std::isupper(static_cast<unsigned char>(ch))) out += ' ';
        out += ch;
    }
    return out;
}
} // namespace

void ElementCategorie::Associate(CategoriePtr categorie) {
    categorieAssociate = std::move(categorie);
    const Categorie* c = categorieAssociate.get();
    if (title) title->SetText(c ? Spaced(TypeOfShoesName(c->typeOfShoes)) : "More shoes in the shop");
    if (!progress) return;
    if (!c) {
        progress->SetText("");
        return;
    }
    int done = 0;
    for (const LevelTemplate& level : c->levels)
        if (level && level->LevelIsCompleted()) ++done;
    progress->SetText(std::to_string(done) + " / " + std::to_string(c->levels.size()));
}
