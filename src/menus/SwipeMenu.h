// The vertical swipe menu of the level popup, on the object whose children are the popup's
// pages. A scroll view in the scene does the scrolling (finger-following drag, inertia, elastic
// ends) and reports its position through a vertical scroll bar, 0 to 1. Each frame the menu reads
// that value, finds the page under it, has the popup fill that page and empty every other one,
// and eases the page under the position to full size while the others shrink to 80 %. It never
// snaps: the position stays wherever the scroll view leaves it.
//
// Page i (scroll index i) is `pages[i]` for filling and emptying and child n - 1 - i for scaling:
// the child order runs opposite to the scroll index. With n children the pages sit at i / (n - 1);
// page i is under the position strictly within half a spacing of its own; a position exactly
// halfway between two pages has none under it. At least two children are needed; with one, no
// page is ever under the position.
//
// The position is kept across the scene reload that follows a finished level, under
// "SwipeMenuShowLevelPosition" (written by PopupShowLevel::SavePosition when a level starts), and
// forgotten (0) when the app quits.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Camera;
class Scrollbar;
} // namespace engine

class Page;
class PopupShowLevel;

class SwipeMenu : public engine::MonoBehaviour {
public:
    static constexpr const char* kPositionKey = "SwipeMenuShowLevelPosition";

    engine::Ref<engine::Scrollbar> scrollBar;
    // Its drawing depth goes to 0 while the menu is enabled and to 2 while it is disabled.
    engine::Ref<engine::Camera> secondCamera;
    float scroll_pos = 0;
    std::vector<float> pos;
    float distance = 0;
    int countPos = 0;
    // None: the pages are only scaled.
    engine::Ref<PopupShowLevel> showLevel;
    std::vector<engine::Ref<Page>> pages;

    // Whether scroll index i lies under scroll_pos with the spacing of the latest frame.
    bool IsUnderPosition(int i) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;
};
