#include "content/tables/PrototypeItems.h"

#include "content/shoes/PaintSetup.h"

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

float MaxPaintablePixels(const GeneratedShoe& shoe, int size) {
    engine::Texture2D scratch(size, size);
    scratch.Fill({0, 0, 0, 0});
    for (const auto& part : shoe.parts)
        FillPart(scratch, part, {255, 255, 255, 255});
    std::size_t n = 0;
    for (const auto& p : scratch.Pixels())
        n += p.a != 0;
    return static_cast<float>(n);
}

} // namespace content
