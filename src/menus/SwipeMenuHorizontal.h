// The shop's horizontal pager: its pages side by side in a horizontal scroll view, paged by
// dragging or by the arrow buttons. While the finger is down it follows the scroll view; once
// it is up it glides the scroll bar to the page under the position, a tenth of the remaining
// way per frame. The page under the position grows to full size, the others shrink to 80 %.
// On frames with the finger down or just lifted it tells the shop which page to fill and which
// to empty, so a page's icons come in only as it comes into view.
//
// The pager's object holds exactly the shop's pages as children, in the order of `pages`.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Button;
class Scrollbar;
class Text;
} // namespace engine

class PageShop;
class PopupShowButton;

class SwipeMenuHorizontal : public engine::MonoBehaviour {
public:
    // Its value, 0 to 1, is the scroll position; 0 is the first page.
    engine::Ref<engine::Scrollbar> scrollBar;
    // Where the pager aims: read from the bar while the finger is down, shifted by the arrows,
    // kept otherwise. Never clamped: an arrow past the last page aims under no page.
    float scroll_pos = 0;
    std::vector<float> pos;
    float distance = 0;
    int countPos = 0;
    // The shop to tell which pages to fill and empty; without one the pager only pages.
    engine::Ref<PopupShowButton> showButton;
    engine::Ref<engine::Text> pageNumber;
    std::vector<engine::Ref<PageShop>> pages;
    engine::Ref<engine::Button> buttonLeft;
    engine::Ref<engine::Button> buttonRight;

    void ScrollLeft();
    void ScrollRight();
    // The number and the arrows are shown only when there is more than one page.
    void UpdateButtonView();

    void Awake() override;
    void Update() override;

private:
    // Page i lies under a position strictly inside half a spacing of its own.
    bool Under(int i, float position) const;
    // Which page is under the position, told to the shop: this one filled, every other emptied.
    void TellShop(int pageCount);
};
