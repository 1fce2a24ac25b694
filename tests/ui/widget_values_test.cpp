// Toggles, sliders and dropdowns changed by scripted presses, as a player would change them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

class WidgetValuesTest : public UiTest {
protected:
    // The child comes with no layout of its own choosing, so callers set its anchors or stretch it
    // afterwards.
    RectTransform* Child(const std::string& name, RectTransform* parent) {
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    }
};

TEST_F(WidgetValuesTest, ATapFlipsAToggleAndShowsItsCheckMark) {
    RectTransform* rt = Element("Sound", {540, 960}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* markRt = Child("Checkmark", rt);
    markRt->Stretch(10, 10, 10, 10);
    Image* mark = markRt->gameObject()->AddComponent<Image>();
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(mark);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    ASSERT_TRUE(EventSystem::TapByName("Sound"));
    // A tap by name needs two frames, one for the press and one for the release, and the toggle
    // flips on the click that completes it.
    Step(2);
    // The toggle starts on, so the first tap turns it off and the listener hears false before
    // true.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(mark->rendererAlpha(), 0.f);
    // A tap on the check mark reaches the toggle under it.
    ASSERT_TRUE(EventSystem::TapByName("Checkmark"));
    Step(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->rendererAlpha(), 1.f);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // Setting the same value tells nobody; setting it without notice neither.
    toggle->SetIsOn(true);
    // This one does change the value, from on to off, yet the listener's list must stay at two
    // entries.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetValuesTest, PressingAndDraggingASliderSetsItsValue) {
    // 600 wide at the canvas centre: x from 240 to 840.
    RectTransform* rt = Element("Volume", {540, 500}, {600, 60});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = Child("Fill Area", rt);
    fillArea->Stretch();
    RectTransform* fill = Child("Fill", fillArea);
    fill->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handleArea = Child("Handle Slide Area", rt);
    handleArea->Stretch();
    RectTransform* handle = Child("Handle", handleArea);
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 0}, {0, 0});
    handle->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The value is the pressed fraction of the width: 450 of 600 is 0.75 in the starting range of
    // 0 to 1. The fill's right anchor takes the same fraction, and the handle's centre is at 690
    // canvas units, or 345 pixels.
    Tap({240 + 450, 500});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-3f);
    EXPECT_NEAR(handle->WorldCenter().x, (240 + 450) * 0.5f, 1e-2f);

    slider->SetMaxValue(10);
    // Raising the maximum leaves the value at 0.75; switching to whole numbers rounds it at once,
    // with no press needed.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 1.f); // 0.75 rounded
    // 200 of 600 along a range of 10 is 3.33, which rounds to 3.
    Tap({240 + 200, 500});
    EXPECT_EQ(slider->value(), 3.f); // a third of the way, rounded
    // The track ends at 840, so the drag finishes 160 units beyond it.
    DragCanvas({440, 500}, {1000, 500});
    EXPECT_EQ(slider->value(), 10.f); // dragged past the end: the maximum
    EXPECT_EQ(heard.back(), 10.f);
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10.f);
}

TEST_F(WidgetValuesTest, ADropdownOpensItsListAndTakesThePickedItem) {
    // The caption and the list items are text, so this test loads the fonts, which the others here
    // do without.
    ASSERT_TRUE(LoadUiFonts());
    RectTransform* rt = Element("Difficulty", {540, 1200}, {500, 100});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* captionRt = Child("Label", rt);
    captionRt->Stretch(20, 0, 20, 0);
    auto* caption = captionRt->gameObject()->AddComponent<Text>();
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    dd->SetCaptionText(caption);
    dd->AddOptions({"Easy", "Medium", "Hard"});
    std::vector<int> heard;
    dd->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    // The first option is shown as soon as options are added, before anything is picked and
    // without a notice to the listener.
    EXPECT_EQ(caption->text(), "Easy");

    ASSERT_TRUE(EventSystem::TapByName("Difficulty"));
    Step(2);
    ASSERT_TRUE(dd->IsExpanded());
    // List items are named by their index, counted from 0, and their text, so the third option is
    // item 2.
    ASSERT_TRUE(EventSystem::TapByName("Item 2: Hard"));
    Step(2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "Hard");
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));
    // The list is closed already, but its objects may still be found until another frame has
    // passed.
    Step();
    EXPECT_EQ(GameObject::Find("Item 2: Hard"), nullptr);

    // A press beside the open list closes it and changes nothing.
    ASSERT_TRUE(EventSystem::TapByName("Difficulty"));
    Step(2);
    ASSERT_TRUE(dd->IsExpanded());
    // The dropdown covers 290 to 790 across and 1150 to 1250 up, so this point is far from it. The
    // value must stay at the earlier pick.
    Tap({100, 100});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2); // clamped to the last option: no change
}

} // namespace
} // namespace smtest
