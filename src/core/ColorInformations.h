// A paint colour as an asset: parts and colour buttons name their colour through one. Colours
// are compared by their selectColors value, never by asset, so two assets of one value are the
// same colour.
#pragma once
#include <memory>

#include "core/selectColors.h"
#include "platform/base/Color.h"

class ColorInformations {
public:
    ColorInformations() = default;
    explicit ColorInformations(selectColors c) : m_color(c) {}

    selectColors m_color = selectColors::Black;

    selectColors RealColor() const { return m_color; }
    // The palette's colour of the value; white for a value outside the palette.
    engine::Color Color() const { return content::PaintColorValue(m_color); }
};

using ColorInformationsPtr = std::shared_ptr<const ColorInformations>;
