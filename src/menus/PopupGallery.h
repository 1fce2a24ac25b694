// The gallery screen, opened from the home screen: every shoe the player has painted, newest
// first, as pictures in a scrolling grid. A tap on one opens the viewer: that shoe large, as
// painted, on a turntable that turns by itself and follows a horizontal drag, with "Save
// picture", which writes a PNG of it to `<data dir>/pictures/` (in the browser, a download).
// An empty gallery says in one line how to fill it.
//
// Logs "Gallery: open (N paintings)", "Gallery: shows KEY" and "Gallery: saved a picture to PATH".
#pragma once
#include <string>
#include <vector>

#include "core/Levels.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Prefab.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

struct GalleryPainting;

class PopupGallery : public engine::MonoBehaviour {
public:
    // The layer of the viewer's shoe, drawn over the screen by an overlay camera of its own.
    static constexpr int kViewerLayer = 16;
    static constexpr int kSavedPictureSize = 1024;

    // A card of the grid: a button whose children "Picture" (an image) and "Caption" (a text)
    // show the painting.
    engine::PrefabPtr templateCard;
    engine::Ref<engine::Transform> grid;
    engine::Ref<engine::GameObject> emptyLine;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Button> buttonClose;
    // The viewer: its root (hidden until a card is tapped), the spot the shoe stands on (a UI
    // rect scaled to canvas units per shoe unit), the area a drag turns it in, its labels.
    engine::Ref<engine::GameObject> viewer;
    engine::Ref<engine::Transform> viewerSpot;
    engine::Ref<engine::RectTransform> viewerStage;
    engine::Ref<engine::Text> viewerTitle;
    engine::Ref<engine::Text> savedText;
    engine::Ref<engine::Button> buttonSavePicture;
    engine::Ref<engine::Button> buttonCloseViewer;
    float spinSpeed = 30;      // degrees per second while nobody drags
    float dragDegrees = 0.45f; // degrees per pixel of horizontal drag

    void Awake() override;
    void Update() override;

    void OpenMenu();
    void CloseMenu();
    // Opens the viewer on the painting of a level (its completion key); false when there is none.
    bool ShowPainting(const std::string& key);
    void CloseViewer();
    // Writes the viewed shoe's picture; the path written, empty when it could not.
    std::string SavePicture();

    // The cards now in the grid, newest first (their level keys).
    const std::vector<std::string>& shownKeys() const { return shownKeys_; }
    const std::string& viewedKey() const { return viewedKey_; }
    engine::GameObject* viewedShoe() const { return shoe_.get(); }

private:
    void Refill();
    // The level template of a key among the controller's categories, with its name for people.
    const Levels* LevelOf(const std::string& key, std::string* title = nullptr) const;

    std::vector<std::string> shownKeys_;
    std::string viewedKey_;
    engine::Ref<engine::GameObject> shoe_;
    float yaw_ = 0;
    bool dragging_ = false;
    float lastX_ = 0;
};
