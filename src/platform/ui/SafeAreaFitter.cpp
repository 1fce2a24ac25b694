/*
 * Turns the screen's safe area into fractions of the screen size for the rect, skipping the work
 * while neither has changed.
 */
#include "platform/ui/SafeAreaFitter.h"

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void SafeAreaFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const int w = Screen::width(), h = Screen::height();
    const Rect safe = Screen::safeArea();
    if (!rt || w <= 0 || h <= 0) return;
    if (w == width_ && h == height_ && safe.x == fitted_.x && safe.y == fitted_.y &&
        safe.width == fitted_.width && safe.height == fitted_.height)
        return;
    // Remembered only past both returns, so a call that found no rect or a zero-sized screen is
    // tried again.
    width_ = w;
    height_ = h;
    fitted_ = safe;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // With h 2000, safe.y 100 and safe.height 1800 give 0.05 and 0.95.
    rt->Set({safe.x / fw, safe.y / fh}, {(safe.x + safe.width) / fw, (safe.y + safe.height) / fh},
            {0.5f, 0.5f}, {0, 0}, {0, 0});
}

} // namespace engine
