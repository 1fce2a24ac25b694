/*
 * Moves the shop's pager and tells the shop which page to fill. While the pointer is held down the
 * scroll bar leads and scroll_pos follows it; otherwise scroll_pos picks the page and the bar
 * glides to that page's position. Under rests on pos and distance, which Update recomputes, and
 * TellShop turns its answer into fill and clean requests.
 */
#include "menus/SwipeMenuHorizontal.h"

#include <string>

#include "menus/PageShop.h"
#include "menus/PopupShowButton.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

void SwipeMenuHorizontal::Awake() {
    const engine::Ref<SwipeMenuHorizontal> self(this);
    if (buttonLeft)
        buttonLeft->onClick.AddListener([self] {
            if (self) self->ScrollLeft();
        });
    if (buttonRight)
        buttonRight->onClick.AddListener([self] {
            if (self) self->ScrollRight();
        });
}

// From a page's own position, two thirds of a spacing passes the halfway mark: with three pages, a
// step right from 0 gives about 0.33, inside page 1's range of 0.25 to 0.75.
void SwipeMenuHorizontal::ScrollLeft() { scroll_pos -= distance / 1.5f; }
void SwipeMenuHorizontal::ScrollRight() { scroll_pos += distance / 1.5f; }

void SwipeMenuHorizontal::UpdateButtonView() {
    const bool several = pages.size() > 1;
    if (pageNumber) pageNumber->gameObject()->SetActive(several);
    if (buttonLeft) buttonLeft->gameObject()->SetActive(several);
    if (buttonRight) buttonRight->gameObject()->SetActive(several);
}

// The index must be below pos.size(), which holds for the loops in Update because they run after
// pos is resized.
bool SwipeMenuHorizontal::Under(int i, float position) const {
    const float at = pos[static_cast<std::size_t>(i)];
    return at - distance / 2 < position && position < at + distance / 2;
}

void SwipeMenuHorizontal::TellShop(int pageCount) {
    for (int i = 0; i < pageCount; ++i) {
        if (Under(i, scroll_pos)) {
            countPos = i;
            if (showButton) showButton->UpdatePage(i, false);
        } else if (showButton) {
            showButton->CleanPage(i);
        }
    }
}

void SwipeMenuHorizontal::Update() {
    // One page has nowhere to go; none (a shop without categories) has nothing to show.
    const int n = static_cast<int>(transform()->Children().size());
    // This also keeps the division by n - 1 away from zero.
    if (pages.size() == 1 || n < 2) return;
    distance = 1.f / static_cast<float>(n - 1);
    pos.assign(static_cast<std::size_t>(n), 0.f);
    for (int i = 0; i < n; ++i)
        pos[static_cast<std::size_t>(i)] = static_cast<float>(i) * distance;

    if (pageNumber) pageNumber->SetText(std::to_string(countPos + 1) + " / " + std::to_string(pages.size()));

    // Covers a tenth of the remaining gap per frame: towards 0.5 the bar goes from 0 to 0.05, then
    // 0.095.
    const auto glide = [this](int i) {
        if (scrollBar)
            scrollBar->SetValue(engine::Lerp(scrollBar->value(), pos[static_cast<std::size_t>(i)], 0.1f));
    };
    if (engine::Input::GetMouseButton(0)) {
        if (scrollBar) scroll_pos = scrollBar->value();
        TellShop(n);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        for (int i = 0; i < n; ++i)
            if (Under(i, scroll_pos)) glide(i);
        TellShop(n);
    } else {
        for (int i = 0; i < n; ++i)
            if (Under(i, scroll_pos)) {
                glide(i);
                countPos = i;
            }
    }

    for (int i = 0; i < n; ++i)
        if (Under(i, scroll_pos))
            for (int j = 0; j < n; ++j) {
                // Child j is page j here, not in reverse order as in the vertical menu.
                engine::Transform* child = transform()->GetChild(j);
                const engine::Vec3 to = j == i ? engine::Vec3(1) : engine::Vec3(0.8f, 0.8f, 1);
                child->SetLocalScale(child->localScale() + (to - child->localScale()) * 0.25f);
            }
}
