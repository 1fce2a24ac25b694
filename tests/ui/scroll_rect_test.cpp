// Scroll views driven by scripted drags: the content follows the pointer, keeps going with
// inertia, springs back past its ends, and its scroll bar reports and sets the position.
#include <gtest/gtest.h>

#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        // A 600 x 800 view at the canvas centre over a 2400 tall list, top aligned.
        view = Element("View", {540, 960}, {600, 800});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Content", view)->transform());
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 2400}, {0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);

        RectTransform* barRt = Element("Bar", {880, 960}, {40, 800});
        barRt->gameObject()->AddComponent<Image>();
        bar = barRt->gameObject()->AddComponent<Scrollbar>();
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        auto* area = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Sliding Area", barRt)->transform());
        area->Stretch();
        auto* handle =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", area)->transform());
        handle->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        handle->gameObject()->AddComponent<Image>();
        bar->SetHandleRect(handle);
        scroll->SetVerticalScrollbar(bar);
        Step();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAndTheScrollBar) {
    EXPECT_NEAR(bar->value(), 1.f, 1e-4f); // top of the list in view
    EXPECT_NEAR(bar->size(), 800.f / 2400.f, 1e-4f);

    DragCanvas({540, 800}, {540, 1200});
    // The content followed the pointer up by 400, then inertia carried it a little further.
    const float afterRelease = content->anchoredPosition().y;
    EXPECT_GE(afterRelease, 399.f);
    EXPECT_LT(afterRelease, 700.f);
    EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-4f);
    EXPECT_LT(bar->value(), 0.76f);

    Step(30);
    EXPECT_GT(content->anchoredPosition().y, afterRelease); // still gliding
    StepSeconds(3);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    const float settled = content->anchoredPosition().y;
    Step(5);
    EXPECT_EQ(content->anchoredPosition().y, settled);
    EXPECT_NEAR(bar->value(), (1600.f - settled) / 1600.f, 1e-3f);
}

TEST_F(ScrollRectTest, DraggedPastTheTopItSpringsBack) {
    DragCanvas({540, 1200}, {540, 900});
    // Pulled 300 past the top, it gives less than the finger moved.
    EXPECT_LT(content->anchoredPosition().y, -10.f);
    EXPECT_GT(content->anchoredPosition().y, -300.f);
    StepSeconds(1.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1.f);
    EXPECT_NEAR(bar->value(), 1.f, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragCanvas({540, 1200}, {540, 700});
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);
    for (int i = 0; i < 3; ++i)
        DragCanvas({540, 600}, {540, 1350}, 3);
    StepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 1600.f, 1e-3f);
    EXPECT_NEAR(bar->value(), 0.f, 1e-4f);
}

TEST_F(ScrollRectTest, SettingTheScrollBarScrollsTheContent) {
    bar->SetValue(0.f);
    EXPECT_NEAR(content->anchoredPosition().y, 1600.f, 1e-3f);
    bar->SetValue(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.f, 1e-3f);
    Step(3);
    // The view reports the same position back without moving.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.f, 1e-3f);
}

TEST_F(ScrollRectTest, ATopToBottomBarCountsFromTheTopOfTheList) {
    bar->SetDirection(Scrollbar::Direction::TopToBottom);
    scroll->SetVerticalScrollbar(bar);
    Step();
    EXPECT_NEAR(bar->value(), 0.f, 1e-4f); // top of the list in view
    // A quarter of the way down the list: value 0.25 both ways, from the bar and from a drag.
    bar->SetValue(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 400.f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    bar->SetValue(0.f);
    DragCanvas({540, 800}, {540, 1200});
    StepSeconds(3);
    EXPECT_NEAR(bar->value(), content->anchoredPosition().y / 1600.f, 1e-3f);
    // The handle hangs from the top of its track while the top of the list is in view.
    bar->SetValue(0.f);
    EXPECT_NEAR(bar->handleRect()->anchorMax().y, 1.f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingAListDoesNotClickTheButtonItStartedOn) {
    int clicks = 0;
    RectTransform* item =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Item", content)->transform());
    item->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -100});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The view's top is at canvas y 1360, so the item spans 1060..1260.
    DragCanvas({540, 1150}, {540, 1350});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 150.f);
    bar->SetValue(1.f);
    Tap({540, 1150});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace smtest
