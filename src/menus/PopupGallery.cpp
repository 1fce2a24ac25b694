/*
 * Fills a grid with one card per painted shoe and runs the viewer that a tapped card brings up.
 * OpenMenu closes the viewer and calls Refill, which turns the gallery's paintings into cards,
 * finding each one's level through LevelOf. A card's press calls ShowPainting, which stands a live
 * model under viewerSpot and records it in shoe_ and viewedKey_. Update then turns that model,
 * while SavePicture renders a separate still for viewedKey_. CloseViewer clears both members, so
 * it runs before another shoe is shown and when the menu closes.
 */
#include "menus/PopupGallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeStage.h"
#include "core/Gallery.h"
#include "core/GameManager.h"
#include "platform/base/Check.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Png.h"
#include "platform/resources/UserFiles.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using newScripts::GameManager;

namespace {

// Sets the parent first, then recurses to the full depth of the tree. It reaches the children
// present at the time of the call, so a model must be fully built before it is passed in.
void SetLayerBelow(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.transform()->Children())
        SetLayerBelow(*child->gameObject(), layer);
}

// The saved picture stands on the gallery's own backdrop: a transparent picture turns black in
// many of the places a player would show it.
void OverBackdrop(engine::Texture2D& t) {
    const engine::Color top{0.99f, 0.96f, 0.9f, 1.f}, bottom{0.93f, 0.88f, 0.98f, 1.f};
    for (int y = 0; y < t.height(); ++y) {
        // Row 0 takes the bottom colour and the last row the top one: at height 1024, y = 1023
        // gives 1023 / 1023 = 1. The max keeps a picture of one row from dividing by zero.
        const engine::Color back = engine::Color::Lerp(
            bottom, top, static_cast<float>(y) / static_cast<float>(std::max(1, t.height() - 1)));
        for (int x = 0; x < t.width(); ++x) {
            engine::Color32& p = t.Data()[y * t.width() + x];
            const engine::Color c = p.ToColor();
            // Blends by straight alpha and writes alpha 1. A red of 1 at alpha 0.25 over a
            // backdrop red of 0.95 gives 0.25 + 0.7125 = 0.9625.
            p = engine::Color32::From({c.r * c.a + back.r * (1 - c.a), c.g * c.a + back.g * (1 - c.a),
                                       c.b * c.a + back.b * (1 - c.a), 1.f});
        }
    }
}

} // namespace

void PopupGallery::Awake() {
    const engine::Ref<PopupGallery> self(this);
    // The listener holds a handle and tests it, so a press that arrives after the popup is gone
    // does nothing.
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (PopupGallery::*call)()) {
        if (button)
            button->onClick.AddListener([self, call] {
                if (self) (self.get()->*call)();
            });
    };
    bind(buttonClose, &PopupGallery::CloseMenu);
    bind(buttonCloseViewer, &PopupGallery::CloseViewer);
    // Bound by hand because SavePicture returns a string and does not fit the void member pointer
    // that bind takes.
    if (buttonSavePicture)
        buttonSavePicture->onClick.AddListener([self] {
            if (self) self->SavePicture();
        });
    if (viewer) viewer->SetActive(false);
}

// Scans the categories in order and stops at the first level with the key. The title is written on
// a match alone; without a match or a manager the caller's string keeps its value and the result
// is null.
const Levels* PopupGallery::LevelOf(const std::string& key, std::string* title) const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    for (const auto& c : gm->categories) {
        if (!c) continue;
        for (std::size_t i = 0; i < c->levels.size(); ++i) {
            const LevelTemplate& l = c->levels[i];
            if (!l || l->CompletionKey() != key) continue;
            // The number is the level's place in its category, counted from 1. Empty entries keep
            // their place, so a level at index 2 is titled 3 even when index 0 is empty.
            if (title) *title = TypeOfShoesSpacedName(c->typeOfShoes) + "  " + std::to_string(i + 1);
            return l.get();
        }
    }
    return nullptr;
}

void PopupGallery::OpenMenu() {
    engine::Haptics::Light();
    if (GameManager* gm = GameManager::Instance()) gm->onShop = true;
    gameObject()->SetActive(true);
    CloseViewer();
    Refill();
    // Counts cards made by Refill, so it must come after it; a painting whose level is not found
    // is left out of the number.
    engine::Log::Line("Gallery: open (" + std::to_string(shownKeys_.size()) +
                      (shownKeys_.size() == 1 ? " painting)" : " paintings)"));
}

void PopupGallery::CloseMenu() {
    engine::Haptics::Light();
    CloseViewer();
    if (GameManager* gm = GameManager::Instance()) gm->onShop = false;
    gameObject()->SetActive(false);
}

void PopupGallery::Refill() {
    shownKeys_.clear();
    if (!grid) return;
    // A destroyed child may remain under the grid for the rest of the frame, so it is hidden first
    // and does not show beside the new cards.
    for (engine::Transform* child : grid->Children()) {
        child->gameObject()->SetActive(false);
        engine::Destroy(child->gameObject());
    }
    Gallery& gallery = Gallery::Current();
    auto& pictures = engine::World::Current().Service<content::PicturesToDraw>();
    for (const GalleryPainting* painting : gallery.Paintings()) {
        std::string title;
        const Levels* level = LevelOf(painting->key, &title);
        if (!level || !templateCard) continue;
        engine::GameObject* card = engine::Instantiate(templateCard, grid.get());
        if (!card) continue;
        // The grid's pictures can wait their turn: one is drawn a frame.
        const content::LazyPicturePtr picture =
            gallery.Picture(*painting, content::kTilePictureSize, level->shoe,
                            level->tilePicture ? level->tilePicture->ready : nullptr);
        pictures.Want(picture, false);
        if (engine::Transform* p = card->transform()->Find("Picture"))
            if (auto* image = p->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(picture->sprite);
        if (engine::Transform* c = card->transform()->Find("CaptionFace/Caption"))
            if (auto* text = c->gameObject()->GetComponent<engine::Text>()) text->SetText(title);
        // The key is copied into the listener rather than the painting's pointer, so the press
        // looks the painting up afresh and does not depend on the gallery's list staying as it
        // was.
        if (auto* button = card->GetComponent<engine::Button>())
            button->onClick.AddListener([self = engine::Ref<PopupGallery>(this), key = painting->key] {
                if (self) self->ShowPainting(key);
            });
        shownKeys_.push_back(painting->key);
    }
    // The grid's rect holds every row, so the scroll view can reach the last.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(grid.get())) {
        const auto* layout = rt->gameObject()->GetComponent<engine::GridLayoutGroup>();
        // Three cards to a row, rounded up: 6 cards give 8 / 3 = 2 rows, 7 give 9 / 3 = 3.
        const int rows = static_cast<int>((shownKeys_.size() + 2) / 3);
        // The rect grows to fit the rows but keeps at least its present height. Three rows of 300
        // with spacing 20 and padding 40 in total need 3 * 320 + 40 = 1000 units.
        if (layout && rows > 0)
            rt->SetSizeDelta(
                {rt->sizeDelta().x,
                 std::max(rt->sizeDelta().y,
                          static_cast<float>(rows) * (layout->cellSize().y + layout->spacing().y) +
                              static_cast<float>(layout->padding().top + layout->padding().bottom))});
    }
    if (emptyLine) emptyLine->SetActive(shownKeys_.empty());
    if (countText)
        countText->SetText(std::to_string(shownKeys_.size()) + (shownKeys_.size() == 1 ? " shoe" : " shoes"));
}

// Everything that can fail is tested before CloseViewer, so a refused key leaves the shoe now in
// the viewer where it is.
bool PopupGallery::ShowPainting(const std::string& key) {
    Gallery& gallery = Gallery::Current();
    const GalleryPainting* painting = gallery.Find(key);
    std::string title;
    const Levels* level = LevelOf(key, &title);
    if (!painting || !level || !level->shoe || !viewerSpot) return false;
    CloseViewer();
    engine::Haptics::Light();
    const engine::TexturePtr mask = gallery.PaintTexture(*painting);
    auto shown =
        content::BuildShoeObjects(viewerSpot.get(), level->shoe(), painting->colors, false, "GalleryShoe");
    for (engine::MeshRenderer* r : shown.renderers)
        if (r && r->sharedMaterial()) r->sharedMaterial()->SetMaskTexture(mask);
    SetLayerBelow(*shown.root, kViewerLayer);
    shoe_ = shown.root;
    // Each shoe starts from the stage's angle, not from where the last one stopped. It is applied
    // here too, so the model has it before the next Update.
    yaw_ = content::kShoeStageYawDegrees;
    shoe_->transform()->SetLocalEulerAngles({0, yaw_, 0});
    viewedKey_ = key;
    if (viewerTitle) viewerTitle->SetText(title);
    if (savedText) savedText->SetText("");
    if (viewer) viewer->SetActive(true);
    engine::Log::Line("Gallery: shows " + key);
    return true;
}

// Also works with nothing open. Dropping the drag keeps a pointer still held down from turning the
// next shoe by a distance measured from an old lastX_.
void PopupGallery::CloseViewer() {
    if (engine::GameObject* s = shoe_.get()) {
        s->SetActive(false);
        engine::Destroy(s);
    }
    shoe_ = nullptr;
    viewedKey_.clear();
    dragging_ = false;
    if (viewer) viewer->SetActive(false);
}

void PopupGallery::Update() {
    engine::GameObject* s = shoe_.get();
    if (!s) return;
    const engine::Vec3 pointer = engine::Input::mousePosition();
    // A drag must begin inside the stage, but once begun it follows the pointer anywhere until the
    // button is released.
    if (engine::Input::GetMouseButtonDown(0) && viewerStage &&
        viewerStage->ContainsScreenPoint({pointer.x, pointer.y})) {
        dragging_ = true;
        lastX_ = pointer.x;
    }
    if (dragging_ && engine::Input::GetMouseButton(0)) {
        // Adds this frame's movement alone, since lastX_ moves along: 20 pixels to the right at
        // 0.45 turn the shoe by 9 degrees.
        yaw_ += (pointer.x - lastX_) * dragDegrees;
        lastX_ = pointer.x;
    } else {
        dragging_ = false;
        yaw_ += spinSpeed * engine::Time::deltaTime();
    }
    // Keeps the angle small so that a long spin loses no float precision. The sign stays: 725
    // becomes 5 and -370 becomes -10.
    yaw_ = std::fmod(yaw_, 360.f);
    s->transform()->SetLocalEulerAngles({0, yaw_, 0});
}

std::string PopupGallery::SavePicture() {
    Gallery& gallery = Gallery::Current();
    const GalleryPainting* painting = gallery.Find(viewedKey_);
    const Levels* level = LevelOf(viewedKey_);
    const auto say = [this](const std::string& line) {
        if (savedText) savedText->SetText(line);
    };
    if (!painting || !level || !level->shoe) return {};
    if (!SM_CHECK_SAY(!gallery.folder().empty(), "Gallery: no data folder to save a picture in")) {
        say("Pictures cannot be saved here");
        return {};
    }
    // Rendered anew from the painting at the saved size. The viewer's yaw_ is not passed, so
    // turning the shoe does not change the picture.
    engine::SpritePtr picture =
        content::ShoePicture(level->shoe(), painting->colors, kSavedPictureSize, false,
                             gallery.PaintTexture(*painting), "Saved_" + painting->key);
    if (!picture || !picture->texture) return {};
    engine::Texture2D& t = *picture->texture;
    OverBackdrop(t);
    // The folder is a sibling of the gallery's: data/gallery leads to data/pictures.
    const fs::path folder = fs::path(gallery.folder()).parent_path() / "pictures";
    std::error_code ec;
    fs::path path;
    // Takes the first free number, so earlier pictures are kept: with -1 and -2 present the new
    // one is -3. With the error code, exists reports a failed query as false instead of throwing;
    // the loop then ends and the write decides.
    for (int n = 1;; ++n) {
        path = folder / (painting->key + "-" + std::to_string(n) + ".png");
        if (!fs::exists(path, ec)) break;
    }
    // Four bytes a pixel, copied after the backdrop was blended in. The cast relies on Color32
    // being four packed bytes in the order the PNG writer expects.
    std::vector<std::uint8_t> rgba(t.Pixels().size() * 4);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(t.Data()), rgba.size(), rgba.data());
    // The file is offered to the player once the write has succeeded; if either step fails, the
    // message is shown and the path returned is empty.
    if (!SM_CHECK_SAY(engine::WritePng(path.string(), rgba, t.width(), t.height()) &&
                          engine::OfferFileToPlayer(path.string(), "image/png"),
                      "Gallery: could not save a picture to " + path.string())) {
        say("The picture could not be saved");
        return {};
    }
    engine::Haptics::Success();
    say(engine::FilesGoAsDownloads() ? "Picture downloaded"
                                     : "Saved to pictures/" + path.filename().string());
    engine::Log::Line("Gallery: saved a picture to " + path.string());
    return path.string();
}
