/*
 * Maps each paint colour to its value and name through one constant table, and lists the colours
 * for the panel. The enumeration value is the table index, so both lookups are a range check
 * followed by a direct read.
 */
#include "content/tables/PaintPalette.h"

namespace content {

namespace {
struct Entry {
    std::string_view name;
    engine::Color color;
};
// Rows must stay in the order of the enumeration values: swapping two would still compile but give
// both colours the wrong name and value.
constexpr std::array<Entry, kPaintColorCount> kPalette = {{
    {"Black", {0.f, 0.f, 0.f, 1.f}},
    {"Blue", {0.1490196f, 0.4823529f, 0.9098039f, 1.f}},
    {"Brown", {0.8784314f, 0.4274510f, 0.f, 1.f}},
    {"Cream", {0.9647059f, 0.8509805f, 0.4745098f, 1.f}},
    {"DarkBlue", {0.07450981f, 0.2509804f, 0.5686275f, 1.f}},
    {"DarkGray", {0.3803922f, 0.3843137f, 0.3686275f, 1.f}},
    {"DarkGreen", {0.1019608f, 0.4117647f, 0.1529412f, 1.f}},
    {"DarkOrange", {0.8862745f, 0.2705882f, 0.0627451f, 1.f}},
    {"DarkPink", {0.9607843f, 0.07843138f, 0.3098039f, 1.f}},
    {"Gray", {0.7254902f, 0.7176471f, 0.7294118f, 1.f}},
    {"Green", {0.1450980f, 0.8862745f, 0.08627451f, 1.f}},
    {"LemonYellow", {0.9176471f, 1.f, 0.2588235f, 1.f}},
    {"LightBlue", {0.6549020f, 0.8784314f, 0.9960784f, 1.f}},
    {"LightGreen", {0.6784314f, 0.9960784f, 0.01176471f, 1.f}},
    {"LightRed", {0.8274511f, 0.4509804f, 0.3254902f, 1.f}},
    {"Maroon", {0.6549020f, 0.08627451f, 0.07450981f, 1.f}},
    {"NavyBlue", {0.6039216f, 0.6666667f, 0.7568628f, 1.f}},
    {"Orange", {0.9450980f, 0.6392157f, 0.3450980f, 1.f}},
    {"Pink", {1.f, 0.3843137f, 0.9843137f, 1.f}},
    {"Purple", {0.7773685f, 0.f, 1.f, 1.f}},
    {"Red", {1.f, 0.1058824f, 0.f, 1.f}},
    {"White", {1.f, 1.f, 1.f, 1.f}},
    {"Yellow", {0.9764706f, 0.9058824f, 0.f, 1.f}},
}};
} // namespace

// Takes a plain int so that a number can be tested before it is trusted as a colour: 0 to 22 pass,
// -1 and 23 do not.
bool IsPaintColor(int value) { return value >= 0 && value < kPaintColorCount; }

engine::Color PaintColorValue(PaintColor c) {
    const int i = static_cast<int>(c);
    return IsPaintColor(i) ? kPalette[static_cast<std::size_t>(i)].color : engine::Color::White();
}

// A value outside the palette gives an empty view; the others point at string literals, which live
// as long as the program.
std::string_view PaintColorName(PaintColor c) {
    const int i = static_cast<int>(c);
    return IsPaintColor(i) ? kPalette[static_cast<std::size_t>(i)].name : std::string_view{};
}

const std::array<PaintColor, kPaintColorCount>& ColorPanel() {
    // Panel position equals enumeration value, which gives each colour exactly one button.
    static const std::array<PaintColor, kPaintColorCount> panel = [] {
        std::array<PaintColor, kPaintColorCount> p{};
        for (int i = 0; i < kPaintColorCount; ++i)
            p[static_cast<std::size_t>(i)] = static_cast<PaintColor>(i);
        return p;
    }();
    return panel;
}

} // namespace content
