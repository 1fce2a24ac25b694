/*
 * Walks all objects of a world and turns the active graphics and buttons into tab-separated lines.
 * DescribeUi builds the whole text in memory, and WriteUiDump streams that text to a file. The
 * helpers format the columns that the line kinds share. Names and label texts pass through
 * OneLine, so a tab or line break inside them cannot add a column or a row.
 */
#include "platform/ui/UiDump.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string Names(const Component& c) {
    const Transform* parent = c.transform()->parent();
    return OneLine(c.gameObject()->name()) + "\t" + (parent ? OneLine(parent->gameObject()->name()) : "-");
}

// A rect at x 10, y 20 with width 100 and height 50 gives "10.0 20.0 110.0 70.0": opposite
// corners, not a size.
std::string Corners(const RectTransform* rt) {
    const Rect r = rt->WorldRect();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", r.x, r.y, r.x + r.width, r.y + r.height);
    return buf;
}

} // namespace

std::string DescribeUi(const World& world) {
    std::ostringstream out;
    for (const auto& go : world.AllObjects()) {
        if (!go || !go->activeInHierarchy()) continue;
        // An object with a plain Transform has no rectangle to report, so it is skipped.
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (!rt) continue;
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            const Color c = g->FinalColor();
            // Colour alpha 0.8, renderer alpha 0.5 and group alpha 0.5 print as 0.200. A fully
            // transparent graphic still gets its line, with 0.000.
            const float alpha = c.a * g->rendererAlpha() * GroupStateAt(go->transform()).alpha;
            char look[96];
            std::snprintf(look, sizeof look, "%.3f\t%.3f %.3f %.3f", alpha, c.r, c.g, c.b);
            const auto* text = dynamic_cast<const Text*>(g);
            out << (text ? "text\t" : "image\t") << Names(*g) << '\t' << Corners(rt) << '\t' << look;
            if (text)
                out << '\t' << OneLine(text->text());
            else if (const auto* image = dynamic_cast<const Image*>(g))
                out << '\t'
                    << (image->sprite() && !image->sprite()->name.empty() ? OneLine(image->sprite()->name)
                                                                          : "-");
            out << '\n';
        }
        for (Button* b : go->GetComponents<Button>())
            if (b->isActiveAndEnabled())
                out << "button\t" << Names(*b) << '\t' << Corners(rt) << '\t' << (b->IsInteractable() ? 1 : 0)
                    << '\n';
    }
    return out.str();
}

bool WriteUiDump(const World& world, const std::string& path) {
    std::ofstream file(path);
    file << DescribeUi(world);
    // If the file did not open, the stream is already in a failed state, the write does nothing
    // and this gives false.
    return static_cast<bool>(file);
}

} // namespace engine
