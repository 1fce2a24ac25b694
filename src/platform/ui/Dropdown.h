// A list of options shown as a caption; a press opens the list of items over everything (a
// transparent blocker behind it closes it on a press elsewhere), and picking an item sets
// value and tells onValueChanged listeners.
//
// The open list is built under the root canvas from the look settings below; its items are
// named "Item <index>: <text>" so scripts and tests can tap them by name.
#pragma once
#include <string>
#include <vector>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Text;

struct OptionData {
    std::string text;
    SpritePtr image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> o);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return value_; }
    // Clamped to the options; listeners hear real changes only.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the chosen option's text.
    Text* captionText() const;
    void SetCaptionText(Text* t);
    void RefreshShownValue();

    // Look of the open list.
    float itemHeight = 96;
    float listPadding = 12;
    float itemFontSize = 40;
    SpritePtr listSprite; // sliced background of the list
    Color listColor = Color::White();
    Color itemTextColor{0.2f, 0.2f, 0.25f, 1};
    Color selectedItemColor{0.85f, 0.92f, 1.f, 1};

    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Pick(int index);
    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<GameObject> list_, blocker_;
};

} // namespace engine
