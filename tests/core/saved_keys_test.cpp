// The saved keys of categories and levels: what is stored under which name, and what a missing
// or foreign value means.
#include "core/CoreFixture.h"
#include "core/Levels.h"
#include "menus/Categorie.h"

namespace smtest {
namespace {

// Builds categories and levels in memory, lets them read and write their own state, and checks the
// outcome against the raw integers in PlayerPrefs. The store is what these objects share: two with
// the same key see each other's writes, while their fields stay separate. RestartStore plays a new
// run by dropping whatever PlayerPrefs::Save has not yet kept.
class SavedKeysTest : public StoreWorld {
protected:
    static CategoriePtr Cat(std::string name, TypeOfShoes kind, bool autoUnlock = false) {
        auto c = std::make_shared<Categorie>(std::move(name));
        c->typeOfShoes = kind;
        c->AutoUnlock = autoUnlock;
        return c;
    }
    Levels* Level(TypeOfShoes kind, int id, bool autoUnlock = false) {
        auto* l = GameObject::Create("level")->AddComponent<Levels>();
        l->typeOfShoes = kind;
        l->ID = id;
        l->AutoUnlock = autoUnlock;
        return l;
    }
};

TEST_F(SavedKeysTest, CategoryUnlockReadsTheStoreWithTheAutoUnlockDefault) {
    struct Case {
        bool autoUnlock;
        std::optional<int> stored;
        bool unlocked;
    };
    // AutoUnlock counts only while the key is absent. Once a value is stored it decides alone:
    // {true, 2} and {true, 0} stay locked although AutoUnlock is set, and {false, 1} is unlocked.
    const Case cases[] = {
        {true, std::nullopt, true}, {false, std::nullopt, false},
        {false, 1, true},           {true, 2, false},
        {false, 2, false},          {true, 0, false},
    };
    for (const auto& c : cases) {
        // Keeps a case without a stored value truly absent, wherever it stands in the table.
        PlayerPrefs::DeleteAll();
        auto cat = Cat("Cat_Tiger", TypeOfShoes::Tiger, c.autoUnlock);
        if (c.stored) PlayerPrefs::SetInt("Solemark_Cat_Tiger", *c.stored);
        EXPECT_EQ(cat->CategorieIsUnlock(), c.unlocked)
            << "autoUnlock " << c.autoUnlock << " stored " << (c.stored ? *c.stored : -99);
        EXPECT_EQ(cat->unlocked, c.autoUnlock); // the in-memory flag follows AutoUnlock, not the store
    }
}

// The three categories separate the two keys: a and b share the kind, a and c share the asset
// name.
TEST_F(SavedKeysTest, UnlockIsSharedByKindAndTheRowByAssetName) {
    auto a = Cat("Cat_A", TypeOfShoes::ToonBlue);
    auto b = Cat("Cat_B", TypeOfShoes::ToonBlue);
    auto c = Cat("Cat_A", TypeOfShoes::Murica);
    a->Unlock();
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_Cat_ToonBlue", 0), 1);
    EXPECT_TRUE(b->CategorieIsUnlock());
    EXPECT_FALSE(c->CategorieIsUnlock());

    // Without an argument LineCategorie reads the stored row, and -1 means none was stored. With
    // an argument it stores the row and also sets categorieLine.
    EXPECT_EQ(a->LineCategorie(), -1);
    a->LineCategorie(4);
    EXPECT_EQ(a->categorieLine, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_PosLineCat_Cat_A", -1), 4);
    EXPECT_EQ(c->LineCategorie(), 4); // same asset name, other kind
    EXPECT_EQ(b->LineCategorie(), -1);
}

TEST_F(SavedKeysTest, RowsAndUnlocksSurviveARestartOnlyOnceSaved) {
    auto a = Cat("Cat_A", TypeOfShoes::HoopClassic);
    a->LineCategorie(4);
    a->Unlock();
    RestartStore();
    // The object is still the one whose categorieLine was set to 4, so -1 shows that the row is
    // read from the store and not from that field.
    EXPECT_EQ(a->LineCategorie(), -1);
    EXPECT_FALSE(a->CategorieIsUnlock());

    a->LineCategorie(4);
    a->Unlock();
    PlayerPrefs::Save();
    RestartStore();
    EXPECT_EQ(a->LineCategorie(), 4);
    EXPECT_TRUE(a->CategorieIsUnlock());

    // A renamed asset has no row; its kind keeps it unlocked.
    auto renamed = Cat("Cat_A2", TypeOfShoes::HoopClassic);
    EXPECT_EQ(renamed->LineCategorie(), -1);
    EXPECT_TRUE(renamed->CategorieIsUnlock());

    PlayerPrefs::DeleteAll();
    // With the store emptied, this category is unlocked by its AutoUnlock default alone.
    auto autoCat = Cat("Cat_Auto", TypeOfShoes::WhiteShoes, true);
    EXPECT_EQ(a->LineCategorie(), -1);
    EXPECT_FALSE(a->CategorieIsUnlock());
    EXPECT_TRUE(autoCat->CategorieIsUnlock());
}

TEST_F(SavedKeysTest, LevelCompletionKeyIsKindNameAndIdWithoutSeparators) {
    auto* l = Level(TypeOfShoes::ToonBlue, 3);
    EXPECT_EQ(l->CompletionKey(), "Solemark_Level_ToonBlue3");
    EXPECT_FALSE(l->LevelIsCompleted());
    auto* twin = Level(TypeOfShoes::ToonBlue, 3);
    // Id 30 begins with the same digit as id 3, so this guards against matching on a mere prefix
    // of the key.
    auto* other = Level(TypeOfShoes::ToonBlue, 30);
    l->Unlock();
    EXPECT_EQ(PlayerPrefs::GetInt("Solemark_Level_ToonBlue3", 0), 1);
    EXPECT_TRUE(twin->LevelIsCompleted());
    EXPECT_FALSE(other->LevelIsCompleted());

    auto* autoLevel = Level(TypeOfShoes::Tiger, 0, true);
    EXPECT_TRUE(autoLevel->LevelIsCompleted());
    // A stored 2 overrides AutoUnlock just as for categories, and Unlock then replaces it with 1.
    PlayerPrefs::SetInt(autoLevel->CompletionKey(), 2);
    EXPECT_FALSE(autoLevel->LevelIsCompleted());
    autoLevel->Unlock();
    EXPECT_TRUE(autoLevel->LevelIsCompleted());
}

TEST_F(SavedKeysTest, AKindOutsideTheEnumerationStillFormsAKeyOfItsOwn) {
    auto* l = Level(static_cast<TypeOfShoes>(99), 1);
    // A kind without a name contributes its number: 99 followed by id 1 gives 991.
    EXPECT_EQ(l->CompletionKey(), "Solemark_Level_991");
    EXPECT_EQ(Cat("x", static_cast<TypeOfShoes>(-3))->UnlockKey(), "Solemark_Cat_-3");
}

} // namespace
} // namespace smtest
