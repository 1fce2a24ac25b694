#include "core/GameManager.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "ads/AdsManager.h"
#include "analytics/SDKManager.h"
#include "content/assembly/ContentPictures.h"
#include "content/tables/Primer.h"
#include "content/tables/Remix.h"
#include "core/Brush.h"
#include "core/ColorButton.h"
#include "core/Counters.h"
#include "core/FTUE.h"
#include "core/Gallery.h"
#include "core/PaintingRules.h"
#include "core/Stars.h"
#include "menus/PopupShowButton.h"
#include "menus/PopupShowLevel.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/animation/Animator.h"
#include "platform/base/Check.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/scene/Singleton.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "scene_controls/ShoeShowcase.h"
#include "scene_controls/particleAttractorMove.h"

using engine::PlayerPrefs;

namespace newScripts {

// These three are static, so the values belong to no single scene's controller; LoadData
// overwrites coins and, when a level number is saved, levelNumber at every Start.
engine::Ref<GameManager> GameManager::_instance;
int GameManager::coins = 0;
int GameManager::levelNumber = 1;

namespace {
constexpr const char* kFinishInvoke = "FinishPainting";
// Remixes finished so far; the next one paints colourway count + 1.
constexpr const char* kRemixCountKey = "RemixCount";

// Switches the component's whole game object, not just the component. A reference left unset is
// skipped, so a scene may lack any of these views.
template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
} // namespace

// ---- properties ---------------------------------------------------------------------------

float GameManager::CurrentMetaEarn() const { return PlayerPrefs::GetFloat("ProgressBarMetaEarn", 0.f); }
void GameManager::CurrentMetaEarn(float value) { PlayerPrefs::SetFloat("ProgressBarMetaEarn", value); }

// True once the press has lasted longer than marge; the comparison is strict, so a press of
// exactly marge does not count yet.
bool GameManager::CanActiveBrush() const { return engine::Time::time() > timeInputDown + marge; }

bool GameManager::PaintingInputHeld() const {
    if (onShop || inputHolds > 0) return true;
    const auto* ads = engine::World::Current().FindService<engine::AdsSdk>();
    return ads && ads->fullScreenAdShowing();
}

// ---- engine calls -------------------------------------------------------------------------

void GameManager::Awake() {
    if (!engine::RegisterSingleton(_instance, this)) return;
    if (brushTouchPoint)
        if (auto* r = brushTouchPoint->GetComponent<engine::MeshRenderer>(); r && r->materialCount() > 1)
            brushTipMaterial = r->materials()[1];
    onShop = true;

    // The buttons live on other objects: a press after this controller is gone must find none.
    const engine::Ref<GameManager> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (GameManager::*operation)()) {
        engine::CallOnClick(button, self, operation);
    };
    if (buttonShowLevel)
        buttonShowLevel->onClick.AddListener([self] {
            if (self && self->popupShowLevel) self->popupShowLevel->OpenMenu();
        });
    bind(ButtonRewardDouble, &GameManager::CanTakeRewardDouble);
    bind(ButtonRewardSimple, &GameManager::RewardSimple);
    BindMetaButtons();
    if (buttonOpenShop)
        buttonOpenShop->onClick.AddListener([self] {
            if (self && self->shopPanel) self->shopPanel->OpenMenu();
        });
    bind(buttonPlayRandomLevel, &GameManager::PlayRandomLevel);
    bind(hapticToggle, &GameManager::ToggleHaptic);

    finishUpdate = false;
    if (text30PercentGain) text30PercentGain->SetAlpha(0);
    // The haptics switch outlives the scene reload that follows every level; the new scene's
    // mark must show what the switch is, not what the scene was saved with.
    Show(hapticDisable, !engine::Haptics::enabled());
}

void GameManager::BindMetaButtons() {
    const engine::Ref<GameManager> self(this);
    engine::CallOnClick(ButtonMetaReward, self, &GameManager::MetaCanTakeReward);
    engine::CallOnClick(ButtonMetaLoseIt, self, &GameManager::MetaClose);
}

void GameManager::EnsureMetaPopUp() {
    if (MetaPopUp) engine::BuiltOnFirstUse::EnsureUnder(MetaPopUp->gameObject());
}

void GameManager::Start() {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    if (auto* ads = Com::Brantwell::Plexa::Ads::AdsManager::Instance()) ads->LoadBanner();
    LoadData();
    OpenGallery();
    Show(iconNew, CanBuyNewCategorie());
    Show(shopPanel, false);
    Show(MetaPopUp, false);
    Show(VictoryScreenPanel, false);
    RefreshChannelRatios();
    if (PlayerPrefs::GetInt("HasFinishFTUE", 0) == 0) {
        PlayFTUE();
        return;
    }
    if (shopPanel) shopPanel->InitShop(categories);
    if (ButtonRewardDoubleCanvasGroup) ButtonRewardDoubleCanvasGroup->SetAlpha(0);
    if (ButtonRewardSimpleCanvasGroup) ButtonRewardSimpleCanvasGroup->SetAlpha(0);
    UpdateGold();
}

// The order matters: a release that finishes the level in CheckForInput sets the meta target that
// MetaBarAndLabelsStep reads in the same frame. finishUpdate ends these three steps after the meta
// bar is done, while the spinning goes on behind the victory screen and the popup.
void GameManager::Update() {
    if (!finishUpdate) {
        CheckForInput();
        UpdateProgressBar();
        MetaBarAndLabelsStep();
    }
    SpinStep();
}

// Read after the frame's Update calls; the next Update's progress bar works from this reading.
void GameManager::LateUpdate() { RefreshChannelRatios(); }

void GameManager::RefreshChannelRatios() {
    RemainingAlphaChannelValue = engine::ChannelCounter::GetRatioRGBA();
}

// ---- saved progress and small services ----------------------------------------------------

void GameManager::LoadData() {
    coins = LoadedCount("Coins", 0, 0);
    if (!PlayerPrefs::HasKey("LevelNumber")) {
        engine::Log::Line("No save data is available");
        return;
    }
    levelNumber = LoadedCount("LevelNumber", 1, levelNumber);
}

void GameManager::OpenGallery() {
    const std::string store = PlayerPrefs::store().path();
    const std::string folder =
        store.empty() ? std::string() : (std::filesystem::path(store).parent_path() / "gallery").string();
    Gallery::Current().Open(folder, [this](const std::string& key) -> std::optional<bool> {
        for (const auto& c : categories)
            for (const auto& l : c ? c->levels : std::vector<LevelTemplate>{})
                if (const std::string k = l.CompletionKey(); !k.empty() && k == key)
                    return l.LevelIsCompleted();
        return std::nullopt;
    });
}

void GameManager::KeepPainting() {
    if (!currentLevel || currentLevel->part.empty() || !currentLevel->part[0].PartColor) return;
    const engine::TexturePtr& paint = currentLevel->part[0].PartColor->paintTexture();
    if (!paint) return;
    // The colours the parts were painted in (a remix's included), not their materials' of the
    // moment: the last part may still be flashing its end.
    std::vector<engine::Color> colors;
    for (const Part& p : currentLevel->part)
        colors.push_back(p.color ? p.color->Color() : engine::Color::White());
    Gallery::Current().Keep(currentLevel->CompletionKey(), colors, currentLevel->colourway, *paint);
}

void GameManager::SaveData(int levelNumberCount, int coinsCount) {
    PlayerPrefs::SetInt("LevelNumber", levelNumberCount);
    PlayerPrefs::SetInt("Coins", coinsCount);
    // Every caller saves a moment that matters (a finish, a payment, a purchase, a claim): the
    // WAL is folded into the main file each time, so it never grows to fill a small disk.
    if (PlayerPrefs::Save()) PlayerPrefs::Checkpoint();
}

void GameManager::ClearSavedSettings() {
    PlayerPrefs::DeleteAll();
    engine::Log::Line("Stats Data cleared");
}

// Stops at kMaxCount instead of wrapping: 500 coins become 1500, and a purse already at the top
// stays there.
void GameManager::GiveMoney() { coins = AddSaturated(coins, 1000); }

void GameManager::UpdateGold() {
    if (coinsText) coinsText->SetText(coins);
    if (goldCountShowLevel) goldCountShowLevel->SetText(coins);
    if (goldCountShop) goldCountShop->SetText(std::to_string(coins));
    Show(iconNew, CanBuyNewCategorie());
}

void GameManager::ToggleHaptic() {
    engine::Haptics::SetEnabled(!engine::Haptics::enabled());
    engine::Haptics::Light();
    Show(hapticDisable, !engine::Haptics::enabled());
}

void GameManager::ReloadScene() { engine::SceneManager::LoadScene(0); }

void GameManager::LoadNextLevel() {
    // The level is marked as completed before SaveData flushes the preferences and before the
    // scene reload takes this copy away.
    if (currentLevel) {
        currentLevel->gameObject()->SetActive(false);
        currentLevel->Unlock();
    }
    SaveData(levelNumber, coins);
    engine::SceneManager::LoadScene(0);
}

void GameManager::SelectBG() {
    if (!bgPanelImage || bgImage.empty()) return;
    bgPanelImage->SetSprite(
        bgImage[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bgImage.size())))]);
}

void GameManager::EnableColorPanel(bool enable) { Show(colorPanel, enable); }

// The list's order decides: it sets which category the meta bar works towards and which level the
// tutorial uses. Empty entries are skipped, and nullptr means that nothing matched.
CategoriePtr GameManager::FirstCategorie(const std::function<bool(Categorie&)>& matches) const {
    for (const auto& c : categories)
        if (c && matches(*c)) return c;
    return nullptr;
}

CategoriePtr GameManager::GetCategorieByID(int idLine) {
    return FirstCategorie([idLine](Categorie& c) { return c.LineCategorie() == idLine; });
}

CategoriePtr GameManager::GetFirstCategorieUnlockWithoutLine() {
    return FirstCategorie([](Categorie& c) { return c.CategorieIsUnlock() && c.LineCategorie() == -1; });
}

CategoriePtr GameManager::GetCategorieNotUnlock() {
    return FirstCategorie([](Categorie& c) { return !c.CategorieIsUnlock(); });
}

CategoriePtr GameManager::GetCategorieUnlock() {
    return FirstCategorie([](Categorie& c) { return c.CategorieIsUnlock(); });
}

// A price equal to the purse counts as affordable. The answer depends on the static coins, so it
// has to be asked again whenever they change, as UpdateGold does.
bool GameManager::CanBuyNewCategorie() {
    return FirstCategorie([](Categorie& c) { return !c.CategorieIsUnlock() && c.Price <= coins; }) != nullptr;
}

void GameManager::ReportProgression(engine::ProgressionStatus status) const {
    engine::AnalyticsSdk::NewProgressionEvent(status, engine::Application::version(),
                                              std::to_string(levelNumber));
}

// ---- painting a level ---------------------------------------------------------------------

bool GameManager::LevelCanBePlayed(const Levels& level, std::string& problem) const {
    // What this check establishes lets the rest of the class use a part's colour, paintable, path
    // and button without testing them. Any new unguarded use of a part's field needs its test
    // here. The first problem found is the one reported.
    if (level.part.empty()) {
        problem = "it has no part";
        return false;
    }
    for (std::size_t i = 0; i < level.part.size(); ++i) {
        const Part& p = level.part[i];
        const std::string which = "part " + std::to_string(i);
        if (!p.color || !p.PartColor || !p.PathColor) {
            problem = which + " has no colour, paintable or path";
            return false;
        }
        // Colours are matched by value, so a button with another asset of the same value will do.
        // One button can serve several parts.
        bool hasButton = false;
        for (const auto& b : colorButtons)
            if (b && b->ColorInformation && b->ColorInformation->RealColor() == p.color->RealColor())
                hasButton = true;
        if (!hasButton) {
            problem = which + " has no colour button";
            return false;
        }
    }
    return true;
}

void GameManager::PlaySelectedLevel(const LevelTemplate& level) {
    Levels* templ = level.get();
    std::string problem = "it is missing";
    SM_CHECK_SAY_OR_RETURN(templ && LevelCanBePlayed(*templ, problem),
                           "Level cannot be played: " + problem, );
    if (popupShowLevel) popupShowLevel->SavePosition();
    ResetLevel();
    onShop = false;
    EnableColorPanel(true);
    Show(popupShowLevel, false);

    engine::GameObject* copy = engine::Instantiate(level.prefab());
    copy->transform()->SetParent(ContainerLevel.get(), false);
    copy->transform()->SetLocalPosition(engine::Vec3(0));
    currentLevel = copy->GetComponent<Levels>();
    Levels& lv = *currentLevel;
    if (pendingColourway_ > 0) ApplyRemix(lv, pendingColourway_);
    Show(remixTag, lv.colourway > 0);

    for (auto& s : stars)
        if (s) s->SetActive(true);
    Show(levelCountBG, true);

    isLevelCompleted = false;
    currencyEarn = static_cast<int>(std::floor(TotalMutliplicator() * static_cast<float>(lv.ValueEarn)));

    for (auto& b : colorButtons) {
        if (!b) continue;
        b->gameObject()->SetActive(false);
        if (!b->ColorInformation) continue; // a button without a colour paints nothing
        const selectColors color = b->ColorInformation->RealColor();
        const int bound = PaintingRules::BoundPart(lv.part, color);
        if (bound < 0) continue;
        b->gameObject()->SetActive(true);
        b->idButton = bound;
        for (Part& p : lv.part) {
            if (p.color->RealColor() != color) continue;
            p.assosiateButton = b;
            p.PartColor->SetEnabled(false);
        }
    }

    currentColor = 0;
    Part& first = lv.part[0];
    first.PartColor->SetEnabled(true);
    first.assosiateButton->SetCurrentButton(true);
    ChangeBrushColor(first.assosiateButton->ColorInformation->Color());
    copy->SetActive(true);
    currentPath = first.PathColor;

    engine::Log::Line("Level Started");
    if (SDKManager::instance)
        SDKManager::instance->LevelStarted(levelNumber, static_cast<double>(levelNumber));
    ReportProgression(engine::ProgressionStatus::Start);

    Show(brushTouchPoint, true);
    Show(brushDragObject, true);
    SelectBG();
    if (matchSneakerImage && lv.matchImage) matchSneakerImage->SetTexture(lv.matchImage->texture);
    Show(progressBarInGame, true);
}

// Used for a replaced level as well as for the first one. A level still held is reported as failed
// and cancelled; with none held, only the state shared between levels is cleared.
void GameManager::ResetLevel() {
    if (currentLevel) {
        ReportProgression(engine::ProgressionStatus::Fail);
        if (SDKManager::instance)
            SDKManager::instance->LevelCanceled(levelNumber, static_cast<double>(levelNumber));
        // Deactivated now, destroyed at the end of the frame: the dropped copy must neither take
        // this frame's paint nor count in this frame's match ratios.
        engine::GameObject* old = currentLevel->gameObject();
        old->SetActive(false);
        engine::Destroy(old);
        currentLevel = nullptr;
    }
    isLevelCompleted = false;
    // The dropped level's measure goes with it. This frame's bar step would read it (the ratios
    // are those of the previous frame's end) and light the new level's stars from the old
    // level's paint; and a new shoe covers its own share of the texture, so its bar is measured
    // against its own first reading, not the old shoe's.
    RemainingAlphaChannelValue = engine::Vec4(0);
    isAlphaChannelCalculated = false;
    for (auto& b : colorButtons) {
        if (!b) continue;
        // Unmarked while still shown: a hidden button keeps its mark and would bring it back
        // beside the new level's current one.
        b->SetCurrentButton(false);
        b->gameObject()->SetActive(false);
        b->ResetValue();
    }
    // Capped at three because UpdateProgressBar knows three star marks; further entries in the
    // list are left alone.
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (stars[i]) stars[i]->ResetValue();
}

void GameManager::PlayRandomLevel() {
    engine::Haptics::Light();
    std::vector<const LevelTemplate*> notCompleted, completed;
    for (auto& c : categories) {
        if (!c || !c->CategorieIsUnlock()) continue;
        for (const auto& l : c->levels) {
            if (!l) continue;
            (l->LevelIsCompleted() ? completed : notCompleted).push_back(&l);
        }
    }
    const auto& pool = notCompleted.empty() ? completed : notCompleted;
    SM_CHECK_SAY_OR_RETURN(!pool.empty(), "PlayRandomLevel: no level to play", );
    const LevelTemplate picked =
        *pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // Every owned level is painted: the replay comes in a colourway of its own.
    if (notCompleted.empty()) pendingColourway_ = AddSaturated(PlayerPrefs::GetInt(kRemixCountKey, 0), 1, 1);
    PlaySelectedLevel(picked);
    pendingColourway_ = 0;
}

void GameManager::ApplyRemix(Levels& lv, int colourway) {
    std::vector<selectColors> designed;
    for (const Part& p : lv.part)
        designed.push_back(p.color ? p.color->RealColor() : selectColors::White);
    const std::vector<selectColors> remix = content::RemixColourway(designed, levelNumber, colourway);
    std::vector<engine::Color> colors;
    for (std::size_t i = 0; i < lv.part.size() && i < remix.size(); ++i) {
        Part& p = lv.part[i];
        p.color = std::make_shared<ColorInformations>(remix[i]);
        colors.push_back(p.color->Color());
        if (auto* r = p.PartColor ? p.PartColor->GetComponent<engine::MeshRenderer>() : nullptr)
            if (r->sharedMaterial()) {
                r->sharedMaterial()->SetColor(colors.back());
                r->sharedMaterial()->SetPrimerColor(content::PrimerUnder(colors.back()));
            }
    }
    lv.colourway = colourway;
    if (lv.shoe) {
        // At the size of the level's own picture, the size it is shown at.
        const int size = lv.matchImage && lv.matchImage->texture ? lv.matchImage->texture->width()
                                                                 : content::kTargetPictureSize;
        auto picture = content::MakeLazyPicture(
            size, [shoe = lv.shoe, colors, key = lv.CompletionKey(), colourway, size] {
                return content::ShoePicture(shoe(), colors, size, false, nullptr,
                                            "Remix_" + key + "_" + std::to_string(colourway));
            });
        engine::World::Current().Service<content::PicturesToDraw>().Want(picture, true);
        lv.matchImage = picture->sprite;
    }
    engine::Log::Line("Remix: " + std::to_string(levelNumber) + " colourway " + std::to_string(colourway));
}

void GameManager::RecolourRemix(engine::GameObject* shown) const {
    if (!shown || !currentLevel || currentLevel->colourway == 0) return;
    // The display copy's parts come first, in painting order, as the live copy's do.
    const auto renderers = shown->GetComponentsInChildren<engine::MeshRenderer>(true);
    const std::vector<Part>& parts = currentLevel->part;
    for (std::size_t i = 0; i < parts.size() && i < renderers.size(); ++i)
        if (renderers[i]->sharedMaterial() && parts[i].color)
            renderers[i]->sharedMaterial()->SetColor(parts[i].color->Color());
}

void GameManager::PlayFTUE() {
    if (dailyReward) engine::Destroy(dailyReward.get());
    Show(coinGo, false);
    Show(retryButton, false);
    Show(buttonShowLevel, false);
    Show(hapticToggle, false);
    const CategoriePtr first = GetCategorieUnlock();
    SM_CHECK_SAY_OR_RETURN(first && !first->levels.empty(), "GameManager: no level to teach the game with", );
    PlaySelectedLevel(first->levels.front());
    // The level's start brings the retry button in with the level label; the tutorial's level
    // offers nothing but the colours.
    Show(retryButton, false);
    // The tutorial's own background, over the random one the level start chose.
    if (bgPanelImage && bgImage.size() > 1) bgPanelImage->SetSprite(bgImage[1]);
    if (ftueManager) ftueManager->ActiveHand();
}

void GameManager::CheckForInput() {
    if (PaintingInputHeld()) {
        // A stroke that was going on when the panel came up ends here; its release will not
        // reach this controller.
        if (hitBetween && hitBetween->enabled()) hitBetween->SetEnabled(false);
        return;
    }
    if (!currentLevel || isLevelCompleted) return;
    const float now = engine::Time::time();
    Levels& lv = *currentLevel;

    if (engine::Input::GetMouseButtonDown(0) && currentPath) {
        timeInputDown = now;
        if (brush) brush->SetPosition(currentPath->GetPointAtDistance(0, endOfPathInstruction));
        if (hitBetween) {
            hitBetween->ResetConnector();
            hitBetween->ClearHitCache();
        }
        if (ftueManager) ftueManager->ActiveHold();
    }

    const bool pastMarge = now > timeInputDown + marge;
    if (pastMarge && engine::Input::GetMouseButton(0)) {
        if (currentPath) {
            Part& p = lv.part[static_cast<std::size_t>(currentColor)];
            p.currentPositionInPath += speed * engine::Time::deltaTime();
            if (brush)
                brush->SetPosition(
                    currentPath->GetPointAtDistance(p.currentPositionInPath, endOfPathInstruction));
            if (ftueManager && p.currentPositionInPath >= 0.95f * currentPath->length())
                ftueManager->ActiveRelease();
        }
        if (hitBetween) hitBetween->SetEnabled(true);
    }

    if (pastMarge && engine::Input::GetMouseButtonUp(0)) {
        if (hitBetween) hitBetween->SetEnabled(false);
        Part& p = lv.part[static_cast<std::size_t>(currentColor)];
        if (currentPath && p.currentPositionInPath >= currentPath->length()) {
            p.isFinish = true;
            p.assosiateButton->SetCurrentButton(false);
            p.assosiateButton->NotInteractable();
            p.PartColor->SetEnabled(false);
            Part* next = GetNextPartAvailable();
            if (!next) {
                engine::Haptics::Success();
                FinishPainting();
                return;
            }
            if (ftueManager) ftueManager->ActiveHand();
            engine::Haptics::Light();
            ColorButton& nb = *next->assosiateButton;
            currentColor = nb.idButton;
            currentPath = next->PathColor;
            next->PartColor->SetEnabled(true);
            SwitchParts(nb.idButton, nb.ColorInformation->RealColor());
            nb.SetCurrentButton(true);
            ChangeBrushColor(nb.ColorInformation->Color());
            return;
        }
        if (ftueManager) ftueManager->ActiveHand();
        return;
    }

    if (engine::Input::GetMouseButtonUp(0) && !pastMarge) {
        if (ftueManager) ftueManager->ActiveHand();
    }
}

// The pointer leads into the current copy's part list, so it must not be kept beyond this level.
// nullptr means that there is no level or that no part is left to paint.
Part* GameManager::GetNextPartAvailable() {
    if (!currentLevel) return nullptr;
    const int next = PaintingRules::NextUnfinishedPart(currentLevel->part);
    return next < 0 ? nullptr : &currentLevel->part[static_cast<std::size_t>(next)];
}

// Makes all parts of one colour paintable and flashes them, and turns the others off. id is a
// first guess at the current part, replaced when the rules name one for the colour. Every part's
// button ends unmarked, so the caller must mark the right one afterwards; both
// ColorButton::OnClick and CheckForInput do.
void GameManager::SwitchParts(int id, selectColors color) {
    engine::Haptics::Medium();
    currentColor = id;
    if (!currentLevel) return;
    auto& parts = currentLevel->part;
    for (Part& p : parts) {
        const bool ofColor = p.color->RealColor() == color;
        p.PartColor->SetEnabled(ofColor);
        if (ofColor) AnimateParts(p.PartColor->gameObject());
    }
    if (const int current = PaintingRules::CurrentPartOfColor(parts, color); current >= 0) {
        currentColor = current;
        currentPath = parts[static_cast<std::size_t>(current)].PathColor;
    }
    for (auto& p : parts)
        if (p.assosiateButton) p.assosiateButton->SetCurrentButton(false);
}

void GameManager::AnimateParts(engine::GameObject* obj) {
    if (!obj) return;
    if (auto* a = obj->GetComponent<engine::Animator>()) a->Play("FlickAlphaValue");
}

void GameManager::RecursiveChangeMaterial(engine::GameObject* obj) {
    ShoeShowcase::ChangeMaterial(obj, lockMaterial);
}

// A display copy is its root and its parts, so its whole tree is the two levels the preview needs.
void GameManager::RecursiveChangeLayer(engine::GameObject* obj) {
    if (obj) obj->SetLayerRecursively(kPreviewLayer);
}

// ---- paint colours ------------------------------------------------------------------------

void GameManager::ChangeBrushColor(engine::Color color) {
    // Keeps the three places that show the paint colour in step: the brush tip, the particles and
    // the visual brush. Each may be missing without holding back the others.
    if (brushTipMaterial) brushTipMaterial->SetColor(color);
    if (paintParticles)
        if (auto* r = paintParticles->GetComponent<engine::ParticleSystemRenderer>())
            if (auto m = r->material()) m->SetColor(color);
    if (visualBrush) visualBrush->SetColor(color);
}

// ---- match progress and finish ------------------------------------------------------------

void GameManager::UpdateProgressBar() {
    // Measured even when there is no bar to show it. The flag and total passed along are the
    // level's measuring state; ResetLevel clears the flag so that a new shoe is measured afresh.
    const float m = PaintingRules::MatchValue(RemainingAlphaChannelValue, isAlphaChannelCalculated,
                                              totalAlphaChannelCounted);
    if (!progressBarInGame) return;
    progressBarInGame->SetFillAmount(m);
    // The marks are taken from the fill read back from the bar, so the stars follow what the
    // player sees.
    const PaintingRules::BarMarks marks =
        PaintingRules::MarksOfFill(progressBarInGame->fillAmount(), isLevelCompleted);
    const bool lit[3] = {marks.firstStar, marks.secondStar, marks.thirdStar};
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (lit[i] && stars[i]) stars[i]->Appear();
    if (marks.complete) {
        // The half second leaves the full bar and the confetti in view. If a release finishes the
        // level within that time, the scheduled call finds isLevelCompleted set and does nothing.
        Show(confetti, true);
        // The bar stays full for the half second: one scheduled finish is enough.
        if (!IsInvoking(kFinishInvoke)) Invoke([this] { FinishPainting(); }, 0.5f, kFinishInvoke);
    }
}

// Starts at 1, so with no category unlocked rewards are unchanged; unlocked ones add up and do not
// multiply. Two of 0.25 and 0.5 give 1.75.
float GameManager::TotalMutliplicator() {
    float total = 1;
    for (auto& c : categories)
        if (c && c->CategorieIsUnlock()) total += c->multiplicator;
    return total;
}

void GameManager::FinishPainting() {
    if (isLevelCompleted) return;
    PlayerPrefs::SetInt("HasFinishFTUE", 1);
    metaCategorie = GetCategorieNotUnlock();
    if (!metaCategorie) HideMetaBarGroup();
    engine::Haptics::Success();
    Show(m_matchPanel, false);
    Show(buttonShowLevel, false);
    if (currentLevel) Shoes3DVictory = currentLevel->Generate3DShoes(position3DShoes.get());
    RecolourRemix(Shoes3DVictory.get());
    if (MetaProgressBar) MetaProgressBar->SetFillAmount(0);
    Show(hapticToggle, false);
    Show(retryButton, false);
    if (ftueManager) engine::Destroy(ftueManager->gameObject());
    if (currentLevel)
        currencyEarn =
            currentLevel->LevelIsCompleted() ? currentLevel->ValueEarn : currentLevel->BonusForFirstComplete;
    if (textButtonRewardSimple) textButtonRewardSimple->SetText(std::to_string(currencyEarn));
    if (textButtonRewardDouble)
        textButtonRewardDouble->SetText(
            std::to_string(static_cast<long long>(currencyEarn) * multiplicatorReward));
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (stars[i]) stars[i]->SetActive(false);
    Show(VictoryScreenPanel, true);
    Show(brushDragObject, false);
    Show(confetti, true);
    Show(brushTouchPoint, false);
    for (auto& b : colorButtons)
        if (b) b->gameObject()->SetActive(false);
    Show(colorPanel, false);
    isLevelCompleted = true;
    Show(progressBarInGame, false);
    UpdateMatchPanelProgressBar();
    ReportProgression(engine::ProgressionStatus::Complete);
    if (SDKManager::instance)
        SDKManager::instance->LevelFinished(levelNumber, static_cast<double>(levelNumber));
    engine::Log::Line("Level Finished: " + std::to_string(levelNumber));
    wonLevelNumber_ = levelNumber;
    levelNumber = AddSaturated(levelNumber, 1, 1);
    // The painting goes to the gallery first: a kill before the save below leaves a painting of
    // a level not completed, which the next start drops.
    KeepPainting();
    // The remix counter moves with the finish, so a remix left unfinished comes back the same.
    if (currentLevel && currentLevel->colourway > 0)
        PlayerPrefs::SetInt(kRemixCountKey, currentLevel->colourway);
    // The reward's coins fly to the counter: it shows for the victory even where the tutorial
    // hid it, and counts up from what the player held before the finish.
    Show(coinGo, true);
    UpdateGold();
    // Everything the finish earns is saved in one save with the meta progress it has just
    // stored: the next level number, the level's completion and the plain reward, which the
    // finish owes whichever button is pressed (the video pays the difference). A game killed on
    // the victory screen keeps them all; it never pays the first-clear bonus twice, nor keeps the
    // bar's gain without the level.
    firstClear_ = currentLevel && !currentLevel->LevelIsCompleted();
    coinsBeforeFinish_ = coins;
    if (currentLevel) currentLevel->Unlock();
    coins = AddSaturated(coins, currencyEarn);
    SaveData(levelNumber, coins);
}

// Hides the bar's parent, so whatever else sits under that parent goes with it.
void GameManager::HideMetaBarGroup() {
    if (MetaProgressBar && MetaProgressBar->transform()->parent())
        MetaProgressBar->transform()->parent()->gameObject()->SetActive(false);
}

// The stored progress jumps to the new value at once, while the visible bar takes its time to
// reach it. Clamping drops the excess: 0.9 stored plus 0.3 for a game gives 1, not 1.2.
void GameManager::UpdateMatchPanelProgressBar() {
    targetProgress = engine::Clamp01(CurrentMetaEarn() + MetaEarnPerGame);
    CurrentMetaEarn(targetProgress);
}

// ---- the victory screen's per-frame work ---------------------------------------------------

void GameManager::MetaBarAndLabelsStep() {
    float fill = 0;
    if (MetaProgressBar) {
        if (isLevelCompleted && MetaProgressBar->fillAmount() < targetProgress)
            MetaProgressBar->SetFillAmount(MetaProgressBar->fillAmount() +
                                           MetaProgressBarFillSpeed * engine::Time::deltaTime());
        fill = MetaProgressBar->fillAmount();
    }
    const int percent = static_cast<int>(std::nearbyint(fill * 100.f));
    if (MetaProgressPercentText && percent != shownMetaPercent_) {
        shownMetaPercent_ = percent;
        MetaProgressPercentText->SetText("New shoe! (" + std::to_string(percent) + "%)");
    }
    // The finish has moved levelNumber on to the next level (it is saved with the finish); the
    // victory screen still celebrates the level just won.
    const int shownLevel = isLevelCompleted && wonLevelNumber_ > 0 ? wonLevelNumber_ : levelNumber;
    if (levelCountText && shownLevel != shownLevelNumber_) {
        shownLevelNumber_ = shownLevel;
        levelCountText->SetText("LEVEL  " + std::to_string(shownLevel));
    }
    if (metaCategorie && isLevelCompleted && fill >= targetProgress) {
        finishUpdate = true;
        OnFillMetaProgressCompleted(fill >= 0.97f);
    } else if (!metaCategorie && isLevelCompleted) {
        finishUpdate = true;
        OnFillMetaProgressCompleted(false);
    }
}

void GameManager::SpinStep() {
    ShoeShowcase::SpinRays(Radial.get(), speedRadial);
    ShoeShowcase::Spin(Shoes3DVictory.get(), speedRotateShoes);
    ShoeShowcase::Spin(metaShoes.get(), speedRotateShoes);
}

// ---- victory rewards and meta progress -------------------------------------------------------

void GameManager::OnFillMetaProgressCompleted(bool openMetaScreen) {
    if (metaCategorie && openMetaScreen) EnsureMetaPopUp();
    if (metaCategorie && openMetaScreen && MetaPopUp) {
        SetRewardButtonsPressable(false);
        if (ButtonMetaRewardCanvasGroup) ButtonMetaRewardCanvasGroup->SetAlpha(0);
        if (ButtonMetaLoseItCanvasGroup) ButtonMetaLoseItCanvasGroup->SetAlpha(0);
        MetaPopUp->SetAlpha(0);
        MetaPopUp->transform()->SetLocalScale(engine::Vec3(0));
        MetaPopUp->gameObject()->SetActive(true);
        engine::Tween::Alpha(MetaPopUp.get(), 1, durationMetaAppear);
        const engine::Ref<GameManager> self(this);
        engine::Tween::Scale(MetaPopUp->transform(), 1, durationMetaAppear)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (self) self->OnMetaPopUpGrown();
            });
        return; // the reward buttons wait for MetaClose
    }
    if (!metaCategorie) {
        if (MetaPopUp) MetaPopUp->SetAlpha(0);
        HideMetaBarGroup();
    }
    if (text30PercentGain && firstClear_) {
        const float half = durationFade * 0.5f;
        text30PercentGain->SetAlpha(0);
        engine::Tween::Alpha(text30PercentGain.get(), 1, half).SetDelay(half);
        engine::Tween::Scale(text30PercentGain->transform(), 1, half)
            .SetDelay(half)
            .SetEase(engine::Ease::OutBack);
    }
    FadeInRewardButtons();
}

void GameManager::OnMetaPopUpGrown() {
    // Lost before it had grown: no preview to show any more, no buttons to bring in.
    if (metaClosed_) return;
    engine::Haptics::Success();
    engine::GameObject* preview =
        ShoeShowcase::PopIn(metaCategorie ? metaCategorie->ShowcaseModel() : nullptr, MetaSpawnPoint.get(),
                            durationScaleShoeMeta);
    if (SM_CHECK_SAY(preview, "GameManager: the new shoe has no preview to show")) {
        RecursiveChangeMaterial(preview);
        RecursiveChangeLayer(preview);
        metaShoes = preview;
    }
    if (ButtonMetaRewardCanvasGroup)
        engine::Tween::Alpha(ButtonMetaRewardCanvasGroup.get(), 1, durationAppearMetaButton)
            .SetDelay(delayAppearMetaButton);
    if (ButtonMetaLoseItCanvasGroup)
        engine::Tween::Alpha(ButtonMetaLoseItCanvasGroup.get(), 1, durationAppearMetaButton)
            .SetDelay(delayAppearLoseItButton);
}

// The verdict may come long after the press, so the callback keeps a Ref and is dropped if the
// controller has gone.
void GameManager::MetaCanTakeReward() {
    const engine::Ref<GameManager> self(this);
    RequestRewardedVideo([self](bool sucess) {
        if (self) self->MetaTakeReward(sucess);
    });
}

void GameManager::MetaTakeReward(bool sucess) {
    // A second verdict (two presses, two videos) finds the category already given.
    if (!sucess || !metaCategorie) return;
    metaCategorie->Unlock();
    metaCategorie = nullptr;
    MetaClose();
    // The player has watched the video for it: the category and the restarted meta progress
    // must survive the game being killed before the next level.
    if (PlayerPrefs::Save()) PlayerPrefs::Checkpoint();
}

void GameManager::MetaClose() {
    // Both popup buttons stay usable while it shrinks; the popup closes once.
    if (metaClosed_) return;
    metaClosed_ = true;
    CurrentMetaEarn(0);
    ShoeShowcase::PopOut(metaShoes.get(), durationMetaAppear);
    if (!MetaPopUp) {
        FadeInRewardButtons();
        SetRewardButtonsPressable(true);
        return;
    }
    // A popup closed while still growing must not finish growing afterwards.
    engine::Tween::Kill(MetaPopUp->transform());
    const engine::Ref<GameManager> self(this);
    engine::Tween::Scale(MetaPopUp->transform(), 0, durationMetaAppear)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (!self) return;
            self->FadeInRewardButtons();
            self->SetRewardButtonsPressable(true);
        });
}

void GameManager::CanTakeRewardDouble() {
    if (text30PercentGain) text30PercentGain->SetAlpha(0);
    engine::Haptics::Light();
    const engine::Ref<GameManager> self(this);
    RequestRewardedVideo([self](bool success) {
        if (self) self->RewardDouble(success);
    });
}

void GameManager::RewardDouble(bool success) {
    if (!success) {
        RewardSimple();
        return;
    }
    // The plain reward is already paid: the video adds the rest of the multiplied one.
    const long long multiplied = static_cast<long long>(currencyEarn) * multiplicatorReward;
    PayReward(multiplied - currencyEarn, particleCoinBIG);
}

void GameManager::RewardSimple() {
    if (text30PercentGain) text30PercentGain->SetAlpha(0);
    engine::Haptics::Light();
    PayReward(0, particleCoinSMALL);
}

void GameManager::PayReward(long long extra, const engine::PrefabPtr& coinBurst) {
    // The buttons hide at once, but a late verdict of a video reaches here without a button.
    if (rewardPaid_) return;
    rewardPaid_ = true;
    Show(ButtonRewardSimple, false);
    Show(ButtonRewardDouble, false);
    if (extra != 0) {
        coins = AddSaturated(coins, extra);
        // Paid coins are saved at once: the burst takes seconds before LoadNextLevel saves.
        SaveData(levelNumber, coins);
    }
    LaunchCoinBurst(coinBurst);
    // The counter has shown the coins from before the finish until now.
    UpdateProgressiveGold(coinsBeforeFinish_);
}

void GameManager::LaunchCoinBurst(const engine::PrefabPtr& coinBurst) {
    const engine::Ref<GameManager> self(this);
    auto next = [self] {
        if (self) self->LoadNextLevel();
    };
    engine::GameObject* copy = engine::Instantiate(coinBurst);
    auto* burst = copy ? copy->GetComponent<particleAttractorMove>() : nullptr;
    // Without its burst the reward must still lead to the next level.
    if (!SM_CHECK_SAY(burst, "GameManager: no coin burst to fly; the next level loads at once")) {
        if (copy) engine::Destroy(copy);
        next();
        return;
    }
    burst->Callback = next;
    burst->target = targetParticle;
}

// Only the label moves here; coins already holds the new amount, so it must be raised before this
// call or the count would end where it began.
void GameManager::UpdateProgressiveGold(int old) {
    if (!coinsText) return;
    engine::Tween::Scale(coinsText->transform(), 1.2f, 0.1f).SetLoops(15, engine::LoopType::Yoyo);
    // Values in between are rounded down to whole coins: 124.9 shows as 124. The callback keeps
    // its own reference to the label, because the count runs for 1.2 s and the label may go before
    // that.
    engine::Tween::Float(coinsText, static_cast<float>(old), static_cast<float>(coins), 1.2f,
                         [label = coinsText](float value) {
                             if (label) label->SetText(static_cast<int>(std::floor(value)));
                         });
}

// Raises the alpha alone; whether the buttons accept a press is set separately by
// SetRewardButtonsPressable, and after the popup both are needed.
void GameManager::FadeInRewardButtons() {
    if (ButtonRewardDoubleCanvasGroup)
        engine::Tween::Alpha(ButtonRewardDoubleCanvasGroup.get(), 1, durationFade);
    if (ButtonRewardSimpleCanvasGroup)
        engine::Tween::Alpha(ButtonRewardSimpleCanvasGroup.get(), 1, durationFade);
}

void GameManager::SetRewardButtonsPressable(bool pressable) {
    if (ButtonRewardDouble) ButtonRewardDouble->SetInteractable(pressable);
    if (ButtonRewardSimple) ButtonRewardSimple->SetInteractable(pressable);
}

void GameManager::RequestRewardedVideo(std::function<void(bool)> cb) {
    // A scene without the ads kit (a test's, a demo's) offers no video: no verdict comes, as
    // when the network has none to show.
    if (auto* ads = Com::Brantwell::Plexa::Ads::AdsManager::Instance()) ads->ShowRewardedVideo(std::move(cb));
}

} // namespace newScripts
