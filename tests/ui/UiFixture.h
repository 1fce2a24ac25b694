// A test world with a canvas (1080x1920 reference on the default 540x960 screen, so one
// canvas unit is half a pixel) and an event system, plus helpers to build elements.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace smtest {

// Loads the shipped fonts once; the asset folder comes from the build or from the source tree
// the test runs in.
inline bool LoadUiFonts() {
    if (Font::Default()) return true;
    if (const char* src = std::getenv("SM_SOURCE_DIR"); src && !std::getenv("SOLEMARK_ASSETS"))
        setenv("SOLEMARK_ASSETS", (std::string(src) + "/assets").c_str(), 0);
    std::string error;
    const bool ok = Font::LoadDefaults(error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

class UiTest : public TestWorld {
protected:
    UiTest() {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = go->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    RectTransform* root() { return canvas->rectTransform(); }

    // An element centred at (x, y) canvas units from the canvas's bottom left corner.
    RectTransform* Element(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent : root());
        auto* rt = static_cast<RectTransform*>(go->transform());
        if (parent)
            rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, center);
        else
            rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, size, center);
        return rt;
    }
    Button* MakeButton(const std::string& name, Vec2 center, Vec2 size, int* clicks,
                       Transform* parent = nullptr) {
        RectTransform* rt = Element(name, center, size, parent);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Canvas units to screen pixels (the canvas is scaled by one half).
    static Vec2 Screen(Vec2 canvasUnits) { return canvasUnits * 0.5f; }

    // A press and release at a canvas point, one frame each.
    void Tap(Vec2 canvasPoint) {
        PointerDown(Screen(canvasPoint));
        Step();
        PointerUp(Screen(canvasPoint));
        Step();
    }
    // Press at from, move in steps to to, release there.
    void DragCanvas(Vec2 from, Vec2 to, int steps = 6) {
        PointerDown(Screen(from));
        Step();
        for (int i = 1; i <= steps; ++i) {
            PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
            Step();
        }
        PointerUp(Screen(to));
        Step();
    }

    Canvas* canvas = nullptr;
};

} // namespace smtest
