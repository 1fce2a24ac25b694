/*
 * The height is worked out once, in Start, so a later change of the count or of the item leaves
 * the list as it is.
 */
#include "ui_theme/DropdownContentsCount.h"

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

void DropdownContentsCount::Start() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    auto* itemRect = item ? dynamic_cast<RectTransform*>(item->transform()) : nullptr;
    SM_CHECK_SAY_OR_RETURN(own && itemRect,
                           "DropdownContentsCount: " + gameObject()->name() +
                               " needs a rectangle and an item; not sized", );
    rectSize = own->sizeDelta();
    // No gap between items is added: 5 items 40 high give 200, and a count of 0 gives 0.
    rectSize.y = itemRect->rect().height * static_cast<float>(itemCount);
    own->SetSizeDelta(rectSize);
}
