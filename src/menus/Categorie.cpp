/*
 * Reads and writes a category's ownership and row as PlayerPrefs values, and hands out its first
 * level's model.
 */
#include "menus/Categorie.h"

#include "platform/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

engine::PrefabPtr Categorie::ShowcaseModel() const {
    if (levels.empty() || !levels.front()) return nullptr;
    return levels.front()->shoes3D;
}

bool Categorie::CategorieIsUnlock() {
    if (!unlocked && AutoUnlock) unlocked = true;
    // AutoUnlock is only the default for a missing key; a saved 0 still reads as locked.
    return PlayerPrefs::GetInt(UnlockKey(), AutoUnlock ? 1 : 0) == 1;
}

int Categorie::LineCategorie() {
    categorieLine = PlayerPrefs::GetInt(LineKey(), -1);
    return categorieLine;
}

void Categorie::LineCategorie(int value) {
    categorieLine = value;
    PlayerPrefs::SetInt(LineKey(), value);
}

void Categorie::Unlock() {
    unlocked = true;
    PlayerPrefs::SetInt(UnlockKey(), 1);
}
