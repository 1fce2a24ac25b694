/*
 * Keeps a chosen index into the options, mirrors its text in the caption, and builds the open list
 * on demand as new objects under the canvas. Show creates a full-screen blocker first and the list
 * after it, so the list draws above the blocker. A press on an item goes through Pick, one on the
 * blocker goes to Hide, and both destroy the two objects. The list reference doubles as the open
 * flag.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> o) {
    options_ = std::move(o);
    // The inner max keeps the clamp's bounds in order when there are no options, which leaves
    // value 0. A value moved by the clamp is not reported to listeners.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options_.push_back({t, nullptr});
    // The value may only now point at an option: after ClearOptions it is 0 with nothing to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    const int c = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (c == value_) return;
    value_ = c;
    // The caption is refreshed before listeners run, so they already see the new text and value.
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshShownValue();
}

Text* Dropdown::captionText() const { return caption_.get(); }
void Dropdown::SetCaptionText(Text* t) {
    caption_ = t;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With no options, value 0 fails the range check and the caption is emptied.
    if (Text* t = caption_.get())
        t->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_].text : "");
}

bool Dropdown::IsExpanded() const { return static_cast<bool>(list_); }

void Dropdown::OnPointerClick(PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    Canvas* canvas = Canvas::Of(transform());
    RectTransform* self = rectTransform();
    if (!canvas || !self) return;
    RectTransform* root = canvas->rectTransform();
    const Rect rootRect = root->rect();
    // The listeners below hold this reference instead of a raw pointer, so a click after the
    // dropdown is gone does nothing.
    Ref<Dropdown> me(this);

    // Behind the list and over everything else: a press anywhere else closes the list.
    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root);
    static_cast<RectTransform*>(blocker->transform())->Stretch();
    // The image is invisible but gives presses something to hit across the whole canvas.
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (Dropdown* d = me.get()) d->Hide();
    });
    blocker_ = blocker;

    const auto corners = self->GetWorldCorners();
    // The corners are taken into the canvas's local space, so the list is sized and placed in
    // canvas units whatever the scale factor.
    const Vec3 bl = root->InverseTransformPoint(corners[0]);
    const Vec3 tl = root->InverseTransformPoint(corners[1]);
    const Vec3 tr = root->InverseTransformPoint(corners[2]);
    const float width = tr.x - tl.x;
    const int n = static_cast<int>(options_.size());
    // Five options at the default look need 5 * 96 + 2 * 12 = 504 units.
    const float height = static_cast<float>(n) * itemHeight + 2 * listPadding;
    // Local coordinates are measured from the root's pivot, while the list is anchored to the
    // root's bottom left corner; subtracting this corner converts one to the other.
    const Vec2 rootMin{rootRect.x, rootRect.y};

    GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", root);
    auto* lrt = static_cast<RectTransform*>(list->transform());
    // Below the dropdown when it fits on screen, above it otherwise.
    if (bl.y - height >= rootRect.y)
        lrt->Set({0, 0}, {0, 0}, {0, 1}, {width, height}, Vec2{bl.x, bl.y - 8} - rootMin);
    else
        lrt->Set({0, 0}, {0, 0}, {0, 0}, {width, height}, Vec2{tl.x, tl.y + 8} - rootMin);
    auto* bg = list->AddComponent<Image>();
    bg->SetColor(listColor);
    if (listSprite) {
        bg->SetSprite(listSprite);
        bg->SetType(Image::Type::Sliced);
    }
    list_ = list;

    Text* captionStyle = caption_.get();
    for (int i = 0; i < n; ++i) {
        const std::string label = options_[i].text;
        GameObject* item =
            GameObject::CreateWith<RectTransform>("Item " + std::to_string(i) + ": " + label, lrt);
        auto* irt = static_cast<RectTransform*>(item->transform());
        // Items hang from the list's top edge and are inset by the padding on both sides. With the
        // defaults, item 2 starts at -12 - 2 * 96 = -204.
        irt->Set({0, 1}, {1, 1}, {0.5f, 1}, {-2 * listPadding, itemHeight},
                 {0, -listPadding - static_cast<float>(i) * itemHeight});
        auto* ibg = item->AddComponent<Image>();
        ibg->SetColor(i == value_ ? selectedItemColor : Color::Clear());
        if (listSprite) {
            ibg->SetSprite(listSprite);
            ibg->SetType(Image::Type::Sliced);
        }
        // The index is captured by value, so each item keeps its own after the loop moves on.
        item->AddComponent<Button>()->onClick.AddListener([me, i] {
            if (Dropdown* d = me.get()) d->Pick(i);
        });
        GameObject* textGo = GameObject::CreateWith<RectTransform>("Item Label", irt);
        static_cast<RectTransform*>(textGo->transform())->Stretch(28, 0, 28, 0);
        auto* t = textGo->AddComponent<Text>();
        if (captionStyle) t->SetFont(captionStyle->font());
        t->SetFontSize(itemFontSize);
        t->SetColor(itemTextColor);
        t->SetAlignment(TextAnchor::MiddleLeft);
        // Presses pass through the label to the item's own image.
        t->SetRaycastTarget(false);
        t->SetText(i == value_ ? label + "  \xEF\x80\x8C" : label); // U+F00C, the icon font's check mark
    }
}

void Dropdown::Hide() {
    // Read before the references are reset, since IsExpanded looks at list_. Hide also runs on a
    // closed dropdown, for example from OnDisable, and must not take the selection then.
    const bool wasOpen = IsExpanded();
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    list_.Reset();
    blocker_.Reset();
    // The item pressed goes with the list; the dropdown itself is what stays selected.
    if (wasOpen && isActiveAndEnabled())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Dropdown::Pick(int index) {
    // The list closes first, so onValueChanged listeners find the dropdown collapsed and may open
    // it again. Picking the current option only closes the list, as SetValue ignores an unchanged
    // value.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker sit under the canvas root, not under this object, so they would stay on
    // screen if they were not removed here.
    Hide();
}

} // namespace engine
