// One page of the shop: up to nine buttons, in the order of the categories.
#pragma once
#include <vector>

#include "platform/scene/MonoBehaviour.h"

class ButtonShop;

class PageShop : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<ButtonShop>> buttons;

    // Whether the page is filled: its first button shows its icon.
    bool FirstElementHasItem() const;
};
