// The colour aid: a player's switch that marks every colour with a shape of its own, so the game
// can be played without telling hues apart. While it is on, each swatch of the colour panel shows
// its colour's mark (content::ColourSymbol), the target picture shows the same mark over each
// part in the part's colour, and a badge with the current part's mark rides beside the brush.
//
// The switch is the player's and is kept under "ColourAidEnabled" (1 on, 0 off; off when
// missing), read when the scene starts. The marks are built hidden by the screens that hold them,
// under the names below; the aid finds them when it starts.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace newScripts {
class GameManager;
}
class Levels;

class ColourAid : public engine::MonoBehaviour {
public:
    static constexpr const char* kEnabledKey = "ColourAidEnabled";
    // The mark on a colour button (a text of the icon font, a child of the button).
    static constexpr const char* kSwatchMarkName = "AidSymbol";
    // The target picture's marks, children of the picture "AidMark0" to "AidMark<n-1>", one for
    // each part a level can have, and the brush's badge (brushBadge). Each is a badge: a "Face"
    // image tinted with the colour and a "Symbol" text.
    static constexpr const char* kPictureMarkName = "AidMark";
    static constexpr const char* kBrushMarkName = "AidBrushMark";

    // Whether the aid is on (the saved switch, once a scene has started). SetEnabled sets the
    // flag alone (a test's reset); the player's press goes through ToggleAid.
    static bool enabled();
    static void SetEnabled(bool on);

    engine::Ref<newScripts::GameManager> gameManager;
    // The switch's button, shown and hidden with the haptics button (the tutorial and the
    // victory screen hide that one), and its "off" mark.
    engine::Ref<engine::GameObject> aidButton;
    engine::Ref<engine::GameObject> aidDisable;
    // The badge beside the brush, on the game canvas (whose world units are screen pixels).
    engine::Ref<engine::GameObject> brushBadge;
    engine::Ref<engine::Canvas> canvas;
    // Canvas units from the brush tip to the badge's centre: off to the side of the tip, away
    // from the handle and the end-of-part tick above it.
    float brushMarkOffsetX = 110.f;
    float brushMarkOffsetY = 40.f;

    void ToggleAid();

    void Start() override;
    void LateUpdate() override;

private:
    struct Mark {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> symbol;
    };
    static Mark FindMark(engine::GameObject* go);
    void Apply();
    void MarkPicture(Levels& level);
    void MarkBrush(newScripts::GameManager& gm);

    std::vector<engine::Ref<engine::GameObject>> swatchMarks_;
    std::vector<Mark> pictureMarks_;
    Mark brushMark_;
    engine::Ref<Levels> markedLevel_;
};
