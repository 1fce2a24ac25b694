// A shoe category: the unit in which the player owns content. A data asset made with the
// content; its unlocked state and its row in the level popup live in the saved settings, which
// are the only source of truth: `categorieLine` and `unlocked` only follow them.
//
// The two keys come from different things: the unlock key from the shoe kind, the row key from
// the asset's name. Two assets of one kind share an unlocked state; two of one name share a row.
// The name is given at creation and must not change between runs: it forms a saved key.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Levels.h"
#include "core/TypeOfShoes.h"
#include "platform/resources/Texture2D.h"

class Categorie {
public:
    explicit Categorie(std::string assetName) : name_(std::move(assetName)) {}

    const std::string& name() const { return name_; }

    engine::SpritePtr IconCategorieUnlock;
    engine::SpritePtr IconCategorieLock;
    TypeOfShoes typeOfShoes = TypeOfShoes::None;
    // Element 0 is the showcase of the shop; element k fills tile k of the category's row.
    std::vector<LevelTemplate> levels;
    int Price = 0;
    float multiplicator = 0;
    bool AutoUnlock = false;
    int categorieLine = -1;
    bool unlocked = false;

    // The display model of the showcase (the first level), what the popups show off; none without
    // a first level.
    engine::PrefabPtr ShowcaseModel() const;

    bool CategorieIsUnlock();
    int LineCategorie();
    void LineCategorie(int value);
    void Unlock();

    std::string UnlockKey() const { return "Solemark_Cat_" + TypeOfShoesName(typeOfShoes); }
    std::string LineKey() const { return "Solemark_PosLineCat_" + name_; }

private:
    std::string name_;
};

using CategoriePtr = std::shared_ptr<Categorie>;
