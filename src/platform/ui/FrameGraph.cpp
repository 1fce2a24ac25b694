/*
 * Draws recorded frame times as bars and keeps them current. FrameGraphFeed compares the source's
 * recorded count with the one it last handled; on a change it marks the graph's vertices dirty and
 * refreshes the label from Worst. PopulateMesh then rebuilds all quads from the source, which the
 * graph only points to and which must outlive its use here.
 */
#include "platform/ui/FrameGraph.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/GameObject.h"

namespace engine {

void FrameGraph::SetSource(const FrameTimes* source) { SetShaping(source_, source); }

// The two maxima are taken separately, so they may come from different frames. Without a source or
// frames the result is a default Frame.
FrameTimes::Frame FrameGraph::Worst() const {
    FrameTimes::Frame worst;
    if (!source_) return worst;
    for (std::size_t i = 0; i < source_->count(); ++i) {
        const FrameTimes::Frame f = (*source_)[i];
        worst.cpuMicros = std::max(worst.cpuMicros, f.cpuMicros);
        worst.wallMicros = std::max(worst.wallMicros, f.wallMicros);
    }
    return worst;
}

void FrameGraph::PopulateMesh(UiMeshBuilder& mb, const Rect& rect) {
    const float x0 = rect.x, y0 = rect.y, w = rect.width, h = rect.height;
    // The budget of 16667 out of 33333 reaches half the height; longer frames are cut off at the
    // top.
    const auto heightOf = [&](std::uint32_t micros) {
        return h * std::min(1.f, static_cast<float>(micros) / static_cast<float>(kFullMicros));
    };
    // Vertices keep their own colours and take only the graphic's alpha.
    const auto bar = [&](float left, float right, float top, Color32 c) {
        const std::uint32_t first = mb.AddQuad({left, y0}, {right, y0 + top}, {0, 0}, {1, 1}, c);
        for (std::uint32_t i = first; i < first + 4; ++i)
            mb.vertices[i].params[3] = 0;
    };
    const float slot = w / static_cast<float>(FrameTimes::kFrames);
    if (source_) {
        // The newest frame at the right edge, older ones to its left.
        const std::size_t n = source_->count();
        for (std::size_t i = 0; i < n; ++i) {
            const FrameTimes::Frame f = (*source_)[i];
            // With n = 3, frame 2 ends at the right edge and frame 0 two slots further left.
            const float right = x0 + w - slot * static_cast<float>(n - 1 - i);
            const float left = right - slot;
            const bool over = f.cpuMicros > kBudgetMicros || f.wallMicros > kBudgetMicros;
            // Wall first, so the CPU bar lies over it: 0.9 of a slot wide against 0.4.
            bar(left, right - slot * 0.1f, heightOf(f.wallMicros), over ? overColor : wallColor);
            bar(left + slot * 0.25f, right - slot * 0.35f, heightOf(f.cpuMicros), cpuColor);
        }
    }
    const float line = y0 + heightOf(kBudgetMicros);
    const float thick = std::max(1.f, h * 0.012f);
    const std::uint32_t first =
        mb.AddQuad({x0, line - thick}, {x0 + w, line + thick}, {0, 0}, {1, 1}, lineColor);
    for (std::uint32_t i = first; i < first + 4; ++i)
        mb.vertices[i].params[3] = 0;
}

void FrameGraphFeed::LateUpdate() {
    auto* graph = gameObject()->GetComponent<FrameGraph>();
    if (!graph || !graph->source()) return;
    // drawn_ starts at UINT64_MAX, so the first update with a source goes through even when
    // nothing is recorded.
    if (graph->source()->recorded() == drawn_) return;
    drawn_ = graph->source()->recorded();
    graph->SetVerticesDirty();
    if (!worstLabel) return;
    const FrameTimes::Frame worst = graph->Worst();
    char text[64];
    std::snprintf(text, sizeof text, "worst %.1f ms CPU, %.1f ms wall", worst.cpuMicros / 1000.0,
                  worst.wallMicros / 1000.0);
    worstLabel->SetText(text); // the same text again costs nothing
}

} // namespace engine
