// A graph of the main thread's last frames (FrameTimes): for each frame a bar of its wall time
// and, over it, a narrower bar of its CPU time, with a line at the frame budget. One graphic and
// one draw call however many frames it shows; its feed rebuilds it only on frames that recorded
// a new figure, and only while it is shown.
#pragma once
#include <cstdint>

#include "platform/scene/MonoBehaviour.h"
#include "platform/time/FrameTimes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace engine {

class FrameGraph : public Graphic {
public:
    static constexpr std::uint32_t kBudgetMicros = 16667; // one frame at 60 Hz
    static constexpr std::uint32_t kFullMicros = 33333;   // the graph's height: two budgets

    // Colours: a frame within the budget, one over it (its wall bar), the CPU bar, the line.
    Color32 wallColor{120, 170, 255, 150};
    Color32 overColor{255, 90, 90, 200};
    Color32 cpuColor{40, 90, 220, 255};
    Color32 lineColor{255, 255, 255, 230};

    // The figures drawn; none draws only the budget line.
    void SetSource(const FrameTimes* source);
    const FrameTimes* source() const { return source_; }
    // The worst CPU and wall time among the kept frames, microseconds.
    FrameTimes::Frame Worst() const;

protected:
    void PopulateMesh(UiMeshBuilder& mb, const Rect& rect) override;

private:
    const FrameTimes* source_ = nullptr;
};

// Beside a FrameGraph: marks it for a rebuild when its source recorded a frame since it was
// last built, and writes the worst of the kept frames on its label ("worst 3.1 ms CPU, 4.0 ms
// wall"). Runs only while the graph's object is active.
class FrameGraphFeed : public MonoBehaviour {
public:
    Ref<Text> worstLabel;

    void LateUpdate() override;

private:
    std::uint64_t drawn_ = UINT64_MAX;
};

} // namespace engine
