/*
 * Shows and hides the level popup and fills its pages with tiles over time. Filling starts in
 * UpdatePage, which runs C_GeneratePage: that coroutine walks a page row by row, finds or gives
 * out the row's category, then builds the missing models with a pause after each tile. C_CleanPage
 * removes models at the same pace, InstantClean within one call. The game controller holds the
 * owned categories and the shop flag. Since it, a page or a row may go away during a pause, the
 * coroutines test their handles again afterwards.
 */
#include "menus/PopupShowLevel.h"

#include <string>

#include "core/GameManager.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/SwipeMenu.h"
#include "platform/base/Check.h"
#include "platform/haptics/Haptics.h"
#include "platform/settings/PlayerPrefs.h"

using newScripts::GameManager;

// Null stands for a missing menu, an index out of range or an empty entry, so callers test one
// value for all three.
Page* PopupShowLevel::PageAt(int index) const {
    const SwipeMenu* menu = swipeMenu.get();
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->pages.size()) return nullptr;
    return menu->pages[static_cast<std::size_t>(index)].get();
}

void PopupShowLevel::OpenMenu() {
    engine::Haptics::Light();
    if (GameManager* gm = GameManager::Instance()) {
        gm->onShop = true;
        gm->EnableColorPanel(false);
    }
    gameObject()->SetActive(true);
    if (SwipeMenu* menu = swipeMenu.get()) {
        menu->scroll_pos = 0;
        if (PopupShowLevel* popup = menu->showLevel.get()) popup->UpdatePage(0, false);
    }
}

void PopupShowLevel::CloseMenu() {
    engine::Haptics::Light();
    if (GameManager* gm = GameManager::Instance()) {
        gm->onShop = false;
        // Back to a level being painted, its colours come back; with none, there is nothing to
        // pick and the panel stays away.
        gm->EnableColorPanel(gm->currentLevel && !gm->isLevelCompleted);
    }
    // Emptied in one call rather than by CleanPage, whose timed sequence would be cut off when the
    // object is hidden right after.
    InstantClean(0);
    gameObject()->SetActive(false);
}

// Forcing skips both tests. With no such page the sequence then ends at once, though currentPage
// has already taken the index.
void PopupShowLevel::UpdatePage(int index, bool force) {
    const Page* page = PageAt(index);
    if (!force && (!page || page->FirstElementHasItem())) return;
    currentPage = index;
    StartCoroutine(C_GeneratePage(index, force));
}

void PopupShowLevel::CleanPage(int index) { StartCoroutine(C_CleanPage(index)); }

engine::Coroutine PopupShowLevel::C_GeneratePage(int index, bool /*force*/) {
    // Handles, not pointers: a wait may outlive a tile, a row or the controller.
    const engine::Ref<Page> page(PageAt(index));
    if (!page) co_return;
    const std::size_t rows = page->elementCategorie.size();
    for (std::size_t i = 0; i < rows; ++i) {
        GameManager* gm = GameManager::Instance();
        if (!page || !gm) co_return;
        const engine::Ref<ElementCategorie> row = page->elementCategorie[i];
        if (!row) continue;
        const int r = static_cast<int>(i) + Page::kRowsPerPage * index;
        // With three rows a page, row 1 of page 2 asks for number 1 + 3 * 2 = 7.
        CategoriePtr c = gm->GetCategorieByID(r);
        if (!c) c = gm->GetFirstCategorieUnlockWithoutLine();
        // A row left without a category takes no pause, so free rows change over together.
        if (!c) {
            row->Associate(nullptr);
            for (const auto& tile : row->elementLevels)
                if (tile) tile->ActiveButtonLevel(false);
            continue;
        }
        row->Associate(c);
        // Recorded before the next row asks, so the search for a category without a row does not
        // return this one again.
        c->LineCategorie(r);
        const std::size_t tiles = row->elementLevels.size();
        for (std::size_t k = 0; k < tiles; ++k) {
            gm = GameManager::Instance();
            if (!row || !gm) co_return;
            ElementLevel* tile = row->elementLevels[k].get();
            // A tile that has its model keeps it, which lets a fill run again over a half-filled
            // page. The pause below is taken either way: three tiles at 0.1 s need about 0.3 s.
            if (tile && !tile->HasModel()) {
                if (SM_CHECK_SAY(k < c->levels.size() && c->levels[k],
                                 "PopupShowLevel: category " + c->name() + " has no level " +
                                     std::to_string(k) + " for its row"))
                    tile->Init(c->levels[k], c->levels[k]->LevelIsCompleted(), gm);
            }
            co_await engine::WaitForSeconds{timeBetweenElement};
        }
    }
}

engine::Coroutine PopupShowLevel::C_CleanPage(int index) {
    const engine::Ref<Page> page(PageAt(index));
    if (!page) co_return;
    const std::size_t rows = page->elementCategorie.size();
    for (std::size_t i = 0; i < rows; ++i) {
        if (!page) co_return;
        const engine::Ref<ElementCategorie> row = page->elementCategorie[i];
        const std::size_t tiles = row ? row->elementLevels.size() : 0;
        for (std::size_t k = 0; k < tiles; ++k) {
            if (!row) co_return;
            if (ElementLevel* tile = row->elementLevels[k].get(); tile && tile->HasModel())
                tile->CleanModel();
            co_await engine::WaitForSeconds{timeBetweenElement};
        }
    }
}

// Nothing waits here, so plain pointers hold for the whole call, unlike in C_CleanPage.
void PopupShowLevel::InstantClean(int index) {
    const Page* page = PageAt(index);
    if (!page) return;
    for (const auto& row : page->elementCategorie) {
        if (!row) continue;
        for (const auto& tile : row->elementLevels)
            if (tile && tile->HasModel()) tile->CleanModel();
    }
}

void PopupShowLevel::ResetCategorieToLine() {
    GameManager* gm = GameManager::Instance();
    SwipeMenu* menu = swipeMenu.get();
    if (!gm || !menu) return;
    for (const auto& page : menu->pages) {
        if (!page) continue;
        const std::size_t rows = page->elementCategorie.size();
        // The row's place inside its page, not its number over the whole popup: only the free
        // rows of page 0 are given out here; the fill sequence gives out the others.
        for (std::size_t k = 0; k < rows; ++k) {
            const int line = static_cast<int>(k);
            if (gm->GetCategorieByID(line)) continue;
            CategoriePtr c = gm->GetFirstCategorieUnlockWithoutLine();
            const auto& row = page->elementCategorie[k];
            if (!c) {
                // Recorded only: the header keeps what this row's own fill showed.
                if (row) row->categorieAssociate = nullptr;
                continue;
            }
            if (row) row->Associate(c);
            c->LineCategorie(line);
        }
    }
    // Started directly, not through UpdatePage, which would decline a page whose first tile
    // already has a model even when a lower row has just received its category.
    if (PopupShowLevel* popup = menu->showLevel.get()) {
        popup->currentPage = currentPage;
        popup->StartCoroutine(popup->C_GeneratePage(currentPage, false));
    }
}

void PopupShowLevel::SavePosition() {
    if (const SwipeMenu* menu = swipeMenu.get())
        engine::PlayerPrefs::SetFloat(SwipeMenu::kPositionKey, menu->scroll_pos);
}
