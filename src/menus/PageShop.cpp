/*
 * Reports an empty page or a missing icon as unfilled.
 */
#include "menus/PageShop.h"

#include "menus/ButtonShop.h"
#include "platform/ui/Image.h"

bool PageShop::FirstElementHasItem() const {
    return !buttons.empty() && buttons.front() && buttons.front()->icon && buttons.front()->icon->enabled();
}
