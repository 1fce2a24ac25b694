/*
 * Turns the scroll bar's value into page actions: each frame Update spaces the page positions
 * evenly, asks the popup to fill the page under the position and empty the rest, then eases the
 * scales. Start restores the saved position and quitting resets it. IsUnderPosition depends on the
 * pos, distance and scroll_pos that Update refreshes.
 */
#include "menus/SwipeMenu.h"

#include "menus/Page.h"
#include "menus/PopupShowLevel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Scrollbar.h"

using engine::PlayerPrefs;

// With three pages, page 1 sits at 0.5 and covers 0.25 to 0.75, both ends excluded.
bool SwipeMenu::IsUnderPosition(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= pos.size() || pos.size() < 2) return false;
    const float p = pos[static_cast<std::size_t>(i)];
    return scroll_pos > p - distance / 2 && scroll_pos < p + distance / 2;
}

void SwipeMenu::Start() {
    // The bar is set rather than scroll_pos, because Update overwrites scroll_pos with the bar's
    // value.
    if (scrollBar) scrollBar->SetValue(PlayerPrefs::GetFloat(kPositionKey, 0.f));
}

void SwipeMenu::OnEnable() {
    if (secondCamera) secondCamera->SetDepth(0);
}

void SwipeMenu::OnDisable() {
    if (secondCamera) secondCamera->SetDepth(2);
}

void SwipeMenu::OnApplicationQuit() { PlayerPrefs::SetFloat(kPositionKey, 0.f); }

void SwipeMenu::Update() {
    engine::Transform* self = transform();
    const int n = self->childCount();
    pos.assign(static_cast<std::size_t>(n), 0.f);
    // One child leaves no spacing to measure: no page is under the position then.
    distance = n > 1 ? 1.f / static_cast<float>(n - 1) : 0.f;
    for (int i = 0; i < n; ++i)
        pos[static_cast<std::size_t>(i)] = static_cast<float>(i) * distance;
    if (scrollBar) scroll_pos = scrollBar->value();

    for (int i = 0; i < n; ++i) {
        if (IsUnderPosition(i)) {
            countPos = i;
            if (PopupShowLevel* popup = showLevel.get()) popup->UpdatePage(i, false);
        } else if (PopupShowLevel* popup = showLevel.get()) {
            popup->StartCoroutine(popup->C_CleanPage(i));
        }
    }

    for (int i = 0; i < n; ++i) {
        if (!IsUnderPosition(i)) continue;
        for (int c = 0; c < n; ++c) {
            engine::Transform* child = self->GetChild(c);
            const engine::Vec3 target = c == n - 1 - i ? engine::Vec3(1) : engine::Vec3(0.8f, 0.8f, 1);
            // A quarter of the gap closes per frame: 0.8 goes to 0.85, then 0.8875.
            child->SetLocalScale(glm::mix(child->localScale(), target, 0.25f));
        }
    }
}
