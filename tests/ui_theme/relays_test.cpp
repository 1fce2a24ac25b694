/*
 * Tests the small components that carry a value from one widget to another or size a list to its
 * contents. The tests build the widgets, fill in the component's public fields, and call Step() so
 * that its start and frame work run; the outcome is then read from the receiving widget, the rect
 * or the captured log. The fields have to be set before the first Step(), because a component
 * checks what it was given at its start. Nothing is passed on at the moment a source widget
 * changes: the result is looked for after the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"
#include "ui_theme/DropdownContentsCount.h"
#include "ui_theme/ScrollContanetsCount.h"
#include "ui_theme/SliderValueReciver.h"
#include "ui_theme/SliderValueSender.h"
#include "ui_theme/ToggleSender.h"
#include "ui_theme/ToggleValue.h"

namespace smtest {
namespace {

using WidgetRelays = TestWorld;

// The object is created with a RectTransform as its transform, which is what makes the unchecked
// cast valid. Without a parent it stands at the root of the scene.
RectTransform* NewRect(const std::string& name, Transform* parent = nullptr) {
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

TEST_F(WidgetRelays, ScrollContentsAreSizedAlongTheWayTheyScroll) {
    // Three 100 wide cells with a spacing of 10 give 3 * (100 + 10) + 10 = 340, while the height
    // is one cell, 80. With no items just one spacing, 10, remains. A horizontal list has only its
    // x moved, a vertical one only its y.
    const struct {
        bool horizontal, vertical;
        int count;
        Vec2 size;
        Vec3 position;
    } cases[] = {
        {true, false, 3, {340, 80}, {1000, 300, 0}},
        {false, true, 0, {100, 10}, {200, 0, 0}},
        {true, true, 3, {340, 80}, {1000, 300, 0}}, // both ways: sized as a horizontal list
        {false, false, 3, {50, 50}, {200, 300, 0}}, // neither way: left as it was
    };
    for (const auto& c : cases) {
        GameObject* view = GameObject::CreateWith<RectTransform>("View");
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(c.horizontal);
        scroll->SetVertical(c.vertical);
        RectTransform* contents = NewRect("Contents", view->transform());
        // Starting values that differ from the sized results, so the case that scrolls neither way
        // can show it was left alone.
        contents->SetSizeDelta({50, 50});
        contents->SetPosition({200, 300, 0});
        auto* grid = contents->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 80});
        grid->SetSpacing({10, 10});
        auto* sizer = contents->gameObject()->AddComponent<ScrollContanetsCount>();
        sizer->ScrollView = view;
        sizer->contentsCount = c.count;
        Step();

        EXPECT_EQ(contents->sizeDelta(), c.size) << c.horizontal << c.vertical;
        EXPECT_EQ(contents->position(), c.position) << c.horizontal << c.vertical;
        Destroy(view);
        Step();
    }
}

TEST_F(WidgetRelays, DropdownListHoldsItsItemsAndKeepsItsWidth) {
    RectTransform* list = NewRect("List");
    list->SetSizeDelta({420, 30});
    RectTransform* item = NewRect("Item", list);
    item->SetSizeDelta({400, 64});
    auto* sizer = list->gameObject()->AddComponent<DropdownContentsCount>();
    sizer->item = item->gameObject();
    sizer->itemCount = 4;
    Step();

    // Four items of height 64 make 256. The width stays the list's own 420 and does not become the
    // item's 400.
    EXPECT_EQ(list->sizeDelta(), Vec2(420, 256));
}

TEST_F(WidgetRelays, SliderValueShowsTruncatedTowardZero) {
    // Rounding down would turn -2.9 into -3, and -0.5 must not show as "-0". 3e9 is beyond a
    // 32-bit int and shows as the largest one.
    const struct {
        float value;
        const char* text;
    } cases[] = {{2.9f, "2"}, {-2.9f, "-2"}, {-0.5f, "0"}, {3e9f, "2147483647"}};
    RectTransform* labelRt = NewRect("Value");
    auto* label = labelRt->gameObject()->AddComponent<Text>();
    auto* slider = NewRect("Slider")->gameObject()->AddComponent<Slider>();
    // The range has to hold every case, or the slider would clamp the value before the sender saw
    // it.
    slider->SetMinValue(-10);
    slider->SetMaxValue(4e9f);
    auto* sender = slider->gameObject()->AddComponent<SliderValueSender>();
    sender->SliderValueTarget = labelRt->gameObject();
    for (const auto& c : cases) {
        slider->SetValue(c.value);
        Step();
        EXPECT_EQ(label->text(), c.text) << c.value;
    }
}

TEST_F(WidgetRelays, ReceivingSliderFollowsItsSourceEveryFrame) {
    auto* source = NewRect("Source")->gameObject()->AddComponent<Slider>();
    auto* follower = NewRect("Follower")->gameObject()->AddComponent<Slider>();
    auto* relay = follower->gameObject()->AddComponent<SliderValueReciver>();
    relay->SliderController = source->gameObject();
    // Two values in turn: a relay that copied only at its start would pass the first and fail the
    // second.
    for (float v : {0.25f, 0.75f}) {
        source->SetValue(v);
        Step();
        EXPECT_FLOAT_EQ(follower->value(), v);
        EXPECT_FLOAT_EQ(relay->SliderValue, v);
    }
}

TEST_F(WidgetRelays, ToggleTextFollowsTheToggle) {
    auto* label = NewRect("State")->gameObject()->AddComponent<Text>();
    auto* toggle = NewRect("Toggle")->gameObject()->AddComponent<Toggle>();
    auto* sender = toggle->gameObject()->AddComponent<ToggleSender>();
    sender->ToggleText = label;
    sender->ToggleOn = "ON";
    sender->ToggleOff = "OFF";
    // Set explicitly, so the first check does not depend on the toggle's initial state.
    toggle->SetIsOn(false);
    Step();
    EXPECT_EQ(label->text(), "OFF");
    toggle->SetIsOn(true);
    Step();
    EXPECT_EQ(label->text(), "ON");
}

// A relay without the widgets it joins names itself once, at its start, and the frames go on.
TEST_F(WidgetRelays, ARelayWithoutItsWidgetsSaysSoOnceByName) {
    // Each case leaves out one piece: the label for Lamp, a Text on the target for Volume, and the
    // follower's own slider for Echo. The lambdas capture nothing, so they convert to plain
    // function pointers.
    const struct {
        void (*make)();
        const char* line;
    } cases[] = {
        {[] {
             NewRect("Lamp")
                 ->gameObject()
                 ->AddComponent<Toggle>()
                 ->gameObject()
                 ->AddComponent<ToggleSender>();
         },
         "ToggleSender: Lamp needs its own toggle and a label"},
        {[] {
             auto* sender = NewRect("Volume")->gameObject()->AddComponent<SliderValueSender>();
             // Added after the sender but before the first step, so the slider is there when the
             // sender starts and only the label is missing.
             sender->gameObject()->AddComponent<Slider>();
             sender->SliderValueTarget = NewRect("Unlabelled")->gameObject();
         },
         "SliderValueSender: Volume needs its own slider and a target label"},
        {[] {
             auto* relay = NewRect("Echo")->gameObject()->AddComponent<SliderValueReciver>();
             relay->SliderController = NewRect("Source")->gameObject()->AddComponent<Slider>()->gameObject();
         },
         "SliderValueReciver: Echo needs its own slider and a source slider"},
    };
    for (const auto& c : cases) {
        Log::ClearCaptured();
        c.make();
        // Three frames, so a relay that complained in each of them would leave three lines. Relays
        // from earlier cases are still in the scene, and the exact comparison shows that they stay
        // quiet too.
        Step(3);
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(WidgetRelays, ToggleValueInvertsOnceBeforeItsFirstFrame) {
    auto* value = GameObject::Create("Flag")->AddComponent<ToggleValue>();
    // Set after AddComponent and read back as false, so the inversion happens during the steps and
    // not when the component is added.
    value->ToggleBool = true;
    Step(3);
    EXPECT_FALSE(value->ToggleBool);
}

} // namespace
} // namespace smtest
