#include "game_controls/ColourAid.h"

#include <optional>

#include "content/assembly/ContentPictures.h"
#include "content/tables/ColourSymbols.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "core/Levels.h"
#include "platform/base/Utf8.h"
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

bool aidOn = false;

void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

} // namespace

bool ColourAid::enabled() { return aidOn; }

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
                engine::Transform* mark =
                    gm->matchSneakerImage->transform()->Find(kPictureMarkName + std::to_string(i));
                if (!mark) break;
                pictureMarks_.push_back(FindMark(mark->gameObject()));
            }
    }
    brushMark_ = FindMark(engine::GameObject::Find(kBrushMarkName));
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
    for (std::size_t i = 0; i < pictureMarks_.size(); ++i) {
        const Mark& m = pictureMarks_[i];
        if (!m.rect) continue;
        const bool shown = i < level.part.size() && i < anchors.size() && anchors[i] && level.part[i].color;
        Show(m.rect->gameObject(), shown);
        if (!shown) continue;
        const auto colour = level.part[i].color->RealColor();
        const engine::Color face = level.part[i].color->Color();
        m.rect->SetAnchors(*anchors[i], *anchors[i]);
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
    brushMark_.rect->SetPosition({at.x + brushMarkOffsetX * scale, at.y + brushMarkOffsetY * scale, 0});
}
