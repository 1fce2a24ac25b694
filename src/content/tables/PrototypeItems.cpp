/*
 * Supplies the two fixed item lists of the older painting scenes, each built on its first call and
 * shared by reference afterwards, so callers may keep pointers to the entries.
 */
#include "content/tables/PrototypeItems.h"

namespace content {

const std::vector<PrototypeItemDef>& FivePotItems() {
    static const std::vector<PrototypeItemDef> items = {
        {"Court Classic", ShoeKind::WhiteShoes},
        {"Canvas Low", ShoeKind::CanvasClassic},
        {"Hoop High", ShoeKind::HoopClassic},
        {"Air Runner", ShoeKind::AirBubble},
    };
    return items;
}

const std::vector<PrototypeItemDef>& TwoPotItems() {
    static const std::vector<PrototypeItemDef> items = {
        {"Skater", ShoeKind::SkateClassic},
        {"Slip-on", ShoeKind::SteadShoes},
        {"Striper", ShoeKind::StripeSimple},
    };
    return items;
}

} // namespace content
