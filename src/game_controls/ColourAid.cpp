/*
 * Keeps one on/off flag for the colour aid and draws its marks in three places. Start reads the
 * saved flag and caches the mark objects, then Apply shows or hides the swatch marks and hides the
 * others. LateUpdate brings those others back: the picture's marks are laid out once when a level
 * comes up, the brush badge is placed anew every frame. Apply clears the remembered level, so a
 * toggle in mid-level lays the picture out again.
 */
#include "game_controls/ColourAid.h"

#include <algorithm>
#include <optional>

#include "content/assembly/ContentPictures.h"
#include "content/tables/ColourSymbols.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "core/Levels.h"
#include "platform/base/Utf8.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::PlayerPrefs;

namespace {

// One flag for the whole process, not one per component, so enabled() needs no instance and the
// value outlives a scene until the next Start reads the saved one.
bool aidOn = false;

void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

} // namespace

bool ColourAid::enabled() { return aidOn; }

void ColourAid::SetEnabled(bool on) { aidOn = on; }

// Fills in what it finds: a null object, or one lacking a Face or Symbol child, leaves those
// fields null, so users test each field before drawing.
ColourAid::Mark ColourAid::FindMark(engine::GameObject* go) {
    Mark m;
    if (!go) return m;
    m.rect = go->GetComponent<engine::RectTransform>();
    if (engine::Transform* face = go->transform()->Find("Face")) m.face = face->GetComponent<engine::Image>();
    if (engine::Transform* symbol = go->transform()->Find("Symbol"))
        m.symbol = symbol->GetComponent<engine::Text>();
    return m;
}

void ColourAid::Start() {
    aidOn = PlayerPrefs::GetInt(kEnabledKey, 0) != 0;
    if (newScripts::GameManager* gm = gameManager.get()) {
        for (const auto& b : gm->colorButtons)
            if (b)
                if (engine::Transform* mark = b->transform()->Find(kSwatchMarkName))
                    swatchMarks_.emplace_back(mark->gameObject());
        if (gm->matchSneakerImage)
            for (int i = 0;; ++i) {
                // Marks are numbered from 0 without gaps, and the first missing number ends the
                // search; the index in pictureMarks_ is therefore also the part's index.
                engine::Transform* mark =
                    gm->matchSneakerImage->transform()->Find(kPictureMarkName + std::to_string(i));
                if (!mark) break;
                pictureMarks_.push_back(FindMark(mark->gameObject()));
            }
    }
    brushMark_ = FindMark(brushBadge.get());
    Apply();
}

void ColourAid::ToggleAid() {
    aidOn = !aidOn;
    PlayerPrefs::SetInt(kEnabledKey, aidOn ? 1 : 0);
    PlayerPrefs::Save();
    Apply();
}

void ColourAid::Apply() {
    if (aidDisable) aidDisable->SetActive(!aidOn);
    for (const auto& mark : swatchMarks_)
        Show(mark.get(), aidOn);
    // The picture's marks are placed again for the level on screen at the next frame.
    markedLevel_ = {};
    for (const Mark& m : pictureMarks_)
        if (m.rect) Show(m.rect->gameObject(), false);
    if (brushMark_.rect) Show(brushMark_.rect->gameObject(), false);
}

void ColourAid::LateUpdate() {
    newScripts::GameManager* gm = gameManager.get();
    if (!gm) return;
    // Stands before the aidOn test because the button has to follow the haptics button even while
    // the aid is off.
    if (gm->hapticToggle && aidButton) Show(aidButton.get(), gm->hapticToggle->gameObject()->activeSelf());
    if (!aidOn) return;
    if (Levels* level = gm->currentLevel.get(); level && markedLevel_ != gm->currentLevel) {
        markedLevel_ = gm->currentLevel;
        MarkPicture(*level);
    }
    MarkBrush(*gm);
}

void ColourAid::MarkPicture(Levels& level) {
    std::vector<std::optional<engine::Vec2>> anchors;
    if (level.shoe) anchors = content::PartAnchors(level.shoe());
    anchors.resize(std::min(level.part.size(), pictureMarks_.size()));
    // A part without a colour loses its anchor here; the last loop relies on that when it
    // dereferences the colour.
    for (std::size_t i = 0; i < anchors.size(); ++i)
        if (!level.part[i].color) anchors[i].reset();
    // Neighbouring parts have their spots close together: the marks are spread until none covers
    // another, each as near its spot as that allows, and kept inside the picture.
    const engine::RectTransform* picture =
        pictureMarks_.empty() || !pictureMarks_[0].rect
            ? nullptr
            : pictureMarks_[0].rect->parent()->GetComponent<engine::RectTransform>();
    const engine::Rect frame = picture ? picture->rect() : engine::Rect{0, 0, 1, 1};
    const engine::Vec2 size{std::max(frame.width, 1.f), std::max(frame.height, 1.f)};
    const float mark =
        pictureMarks_.empty() || !pictureMarks_[0].rect ? 0.f : pictureMarks_[0].rect->rect().width;
    std::vector<engine::Vec2> at(anchors.size());
    for (std::size_t i = 0; i < anchors.size(); ++i)
        if (anchors[i]) at[i] = *anchors[i] * size;
    for (int pass = 0; pass < 40; ++pass) {
        // Each overlapping pair is pushed apart by half the shortfall on each side: with marks 40
        // wide and centres 10 apart, both move 15 and end 40 apart. That can push either onto a
        // third mark or past the edge, hence the repeated passes with a clamp after each.
        for (std::size_t a = 0; a < at.size(); ++a)
            for (std::size_t b = a + 1; b < at.size(); ++b) {
                if (!anchors[a] || !anchors[b]) continue;
                engine::Vec2 d = at[b] - at[a];
                const float len = glm::length(d);
                if (len >= mark) continue;
                // Centres that coincide have no direction to normalise, so the pair is split
                // sideways, the sign depending on whether a is even.
                d = len > 1e-3f ? d / len : engine::Vec2(a % 2 ? -1.f : 1.f, 0.f);
                at[a] -= d * (0.5f * (mark - len));
                at[b] += d * (0.5f * (mark - len));
            }
        // The inner max keeps the upper bound from falling below the lower one when the picture is
        // smaller than a mark.
        for (engine::Vec2& p : at)
            p = glm::clamp(p, engine::Vec2(0.5f * mark),
                           glm::max(size - engine::Vec2(0.5f * mark), engine::Vec2(0.5f * mark)));
    }
    for (std::size_t i = 0; i < pictureMarks_.size(); ++i) {
        const Mark& m = pictureMarks_[i];
        if (!m.rect) continue;
        const bool shown = i < anchors.size() && anchors[i];
        Show(m.rect->gameObject(), shown);
        if (!shown) continue;
        const auto colour = level.part[i].color->RealColor();
        const engine::Color face = level.part[i].color->Color();
        // Both anchors take the same fraction of the picture, so a mark at x 50 in a width of 200
        // sits at 0.25 and keeps its relative place if the picture is resized.
        m.rect->SetAnchors(at[i] / size, at[i] / size);
        m.rect->SetAnchoredPosition({0, 0});
        if (m.face) m.face->SetColor(face);
        if (m.symbol) {
            m.symbol->SetText(engine::Utf8(content::ColourSymbol(colour)));
            m.symbol->SetColor(content::SymbolInk(face));
        }
    }
}

void ColourAid::MarkBrush(newScripts::GameManager& gm) {
    if (!brushMark_.rect) return;
    engine::GameObject* badge = brushMark_.rect->gameObject();
    engine::Camera* cam = engine::Camera::main();
    // A negative currentColor becomes a huge index and fails the bounds test below.
    const auto index = static_cast<std::size_t>(gm.currentColor);
    Levels* level = gm.currentLevel.get();
    const bool painting = level && !gm.isLevelCompleted && gm.brush && cam && index < level->part.size() &&
                          level->part[index].color && !level->part[index].isFinish;
    Show(badge, painting);
    if (!painting) return;
    const Part& part = level->part[index];
    const engine::Color face = part.color->Color();
    if (brushMark_.face) brushMark_.face->SetColor(face);
    if (brushMark_.symbol) {
        const std::string symbol = engine::Utf8(content::ColourSymbol(part.color->RealColor()));
        if (brushMark_.symbol->text() != symbol) brushMark_.symbol->SetText(symbol);
        brushMark_.symbol->SetColor(content::SymbolInk(face));
    }
    const engine::Vec3 at = cam->WorldToScreenPoint(gm.brush->position());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Near the screen's right edge the badge goes to the tip's other side, where it stays seen.
    const float half = 0.5f * brushMark_.rect->rect().width * scale;
    // On a screen 1080 wide at scale 1, a badge 80 wide with the tip at x 960 would reach 960 +
    // 110 + 40 = 1110, so it moves to 850.
    float x = at.x + brushMarkOffsetX * scale;
    if (x + half > static_cast<float>(engine::Screen::width())) x = at.x - brushMarkOffsetX * scale;
    brushMark_.rect->SetPosition({x, at.y + brushMarkOffsetY * scale, 0});
}
