// Which element a press reaches, and what the game's own pointer readings see meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// Counts the presses the game itself reads, as the painting code does.
class PointerReader : public MonoBehaviour {
public:
    int downs = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++downs;
    }
};

class EventRoutingTest : public UiTest {};

TEST_F(EventRoutingTest, APressReachesTheTopmostPressableElementOnly) {
    int below = 0, above = 0;
    MakeButton("Below", {540, 960}, {400, 200}, &below);
    Button* top = MakeButton("Above", {540, 960}, {200, 100}, &above);
    auto* reader = GameObject::Create("Reader")->AddComponent<PointerReader>();

    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), top->gameObject());
    // Outside the top button but on the one below.
    Tap({700, 960});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    // The game saw both presses although the UI took them.
    EXPECT_EQ(reader->downs, 2);
}

TEST_F(EventRoutingTest, ElementsThatAreNotPressableNeverTakeAPress) {
    int below = 0, above = 0;
    MakeButton("Below", {540, 960}, {400, 200}, &below);
    Button* top = MakeButton("Above", {540, 960}, {200, 100}, &above);

    // Not interactable: no click, and the press does not fall through to the button below.
    top->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(top->currentSelectionState(), Selectable::SelectionState::Disabled);
    Step(10); // the look fades over a tenth of a second
    EXPECT_EQ(top->targetGraphic()->tint().a, top->colors().disabledColor.a);

    // Interactable again but under a group that is not.
    top->SetInteractable(true);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);

    // A group that lets presses through: the button below takes it.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(EventRoutingTest, ABackdropBlocksUnlessItIsNoRaycastTarget) {
    int clicks = 0;
    MakeButton("Play", {540, 960}, {300, 150}, &clicks);
    // A full-screen panel over the button, as a popup's backdrop is.
    RectTransform* backdrop = Element("Backdrop", {540, 960}, {1080, 1920});
    Image* img = backdrop->gameObject()->AddComponent<Image>();
    img->SetColor({0, 0, 0, 0.5f});
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    img->SetRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // Transparent but still a target: it blocks, unless its group stops input at alpha 0.
    img->SetRaycastTarget(true);
    auto* group = backdrop->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    group->SetStopsInputAtZeroAlpha(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventRoutingTest, AClickNeedsTheReleaseOverTheButton) {
    int clicks = 0;
    Button* b = MakeButton("Play", {540, 960}, {300, 150}, &clicks);
    PointerDown(Screen({540, 960}));
    Step();
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    PointerMove(Screen({540, 1400}));
    Step();
    EXPECT_FALSE(b->IsPressed()); // held, but off the button: the normal look again
    PointerUp(Screen({540, 1400}));
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, APressedButtonDipsAndSpringsBackAtAnyFrameTime) {
    // A headless run steps 0.1 s a frame; a slow phone may too.
    for (const float dt : {1.f / 60.f, 1.f / 20.f, 0.1f}) {
        SCOPED_TRACE(dt);
        int clicks = 0;
        Button* b = MakeButton("Dip", {540, 960}, {300, 150}, &clicks);
        b->SetPressScale(0.9f);
        float low = 1.f, high = 1.f;
        auto watch = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Step(1, dt);
                low = std::min(low, b->transform()->localScale().x);
                high = std::max(high, b->transform()->localScale().x);
            }
        };
        PointerDown(Screen({540, 960}));
        watch(10);
        EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 0.01f);
        PointerUp(Screen({540, 960}));
        watch(30);
        EXPECT_EQ(clicks, 1);
        EXPECT_GT(low, 0.85f);
        EXPECT_LT(high, 1.1f) << "only a small overshoot on release";
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.f);
        Destroy(b->gameObject());
        Step();
    }
}

TEST_F(EventRoutingTest, TapByNamePressesTheNamedElement) {
    int play = 0, other = 0;
    MakeButton("PlayButton", {300, 400}, {200, 100}, &play);
    MakeButton("Other", {800, 1500}, {200, 100}, &other);
    ASSERT_TRUE(EventSystem::TapByName("PlayButton"));
    Step(2); // press, then release
    EXPECT_EQ(play, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(EventSystem::TapByName("Missing"));
    // An element that is there but hidden cannot be tapped either.
    GameObject::Find("Other")->SetActive(false);
    EXPECT_FALSE(EventSystem::TapByName("Other"));
}

TEST_F(EventRoutingTest, ListenersMayDestroyWhatWasPressed) {
    int clicks = 0;
    Button* b = MakeButton("Close", {540, 960}, {300, 150}, &clicks);
    b->onClick.AddListener([b] { Destroy(b->gameObject()); });
    Ref<Button> ref(b);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ref);
    Tap({540, 960}); // nothing left to press
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace smtest
