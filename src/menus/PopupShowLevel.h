// The level-selection popup: every level of every owned category, one category a row, three rows
// a page, the pages stacked in the vertical swipe menu. Rows without an owned category show add
// buttons that open the shop.
//
// Tiles are 3D models, so pages fill lazily: a timed sequence fills the page under the swipe
// menu's position one tile each timeBetweenElement, and others empty the pages that are not at
// the same pace. Closing the popup empties page 0 at once.
//
// Rows are handed out here: row r (row r mod 3 of page r div 3) goes to the category holding it,
// or else to the first owned category without a row, which then keeps row r for good
// (`Categorie::LineCategorie`). This is the only writer of that number.
//
// The sequences run on this component: they stop when the popup is hidden.
#pragma once
#include "platform/scene/MonoBehaviour.h"
#include "platform/schedule/Coroutine.h"

class Page;
class SwipeMenu;

class PopupShowLevel : public engine::MonoBehaviour {
public:
    engine::Ref<SwipeMenu> swipeMenu;
    int elementPerPage = 9;
    float timeBetweenElement = 0.1f; // seconds after each tile of both sequences
    int currentPage = 0;

    // Shows the popup over the game (painting input off, colour panel hidden) and fills page 0.
    void OpenMenu();
    // Empties page 0 at once, whatever page is on screen, and hides the popup.
    void CloseMenu();
    // Starts the fill sequence of page `index` when forced or when its first tile has no model.
    void UpdatePage(int index, bool force);
    void CleanPage(int index);
    engine::Coroutine C_GeneratePage(int index, bool force);
    engine::Coroutine C_CleanPage(int index);
    void InstantClean(int index);
    // After a purchase: gives the free rows of page 0 to owned categories without one, then
    // refills the current page.
    void ResetCategorieToLine();
    // Keeps the swipe position for the scene that follows the level about to start.
    void SavePosition();

private:
    Page* PageAt(int index) const;
};
