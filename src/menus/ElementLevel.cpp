#include "menus/ElementLevel.h"

#include "content/assembly/ContentPictures.h"
#include "core/Gallery.h"
#include "core/GameManager.h"
#include "menus/PopupShowButton.h"
#include "platform/log/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene_controls/ShoeShowcase.h"

namespace {

template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

} // namespace

bool ElementLevel::HasModel() const {
    if (!ContainerShoes) return false;
    for (engine::Transform* child : ContainerShoes->Children())
        if (!child->gameObject()->IsDestroyPending()) return true;
    return false;
}

void ElementLevel::Awake() {
    // The buttons outlive neither the tile nor the scene, but a press may come in the frame the
    // tile goes: the handle finds none then.
    const engine::Ref<ElementLevel> self(this);
    if (playCurrentLevel)
        playCurrentLevel->onClick.AddListener([self] {
            if (self) self->PlayLevel();
        });
    if (buttonAddShoes)
        buttonAddShoes->onClick.AddListener([self] {
            if (self) self->OpenShop();
        });
    // Both stay hidden until ActiveButtonLevel picks one.
    Show(playCurrentLevel, false);
    Show(buttonAddShoes, false);
    if (completedMark) completedMark->SetActive(false);
    if (currentMark) currentMark->SetActive(false);
}

content::LazyPicturePtr ElementLevel::PictureOf(const Levels& level, bool completed) {
    if (!completed) return level.lockedTilePicture;
    Gallery& gallery = Gallery::Current();
    if (const GalleryPainting* painting = gallery.Find(level.CompletionKey()))
        return gallery.Picture(*painting, content::TilePictureSize(), level.shoe,
                               level.tilePicture ? level.tilePicture->ready : nullptr);
    return level.tilePicture;
}

void ElementLevel::Init(const LevelTemplate& level, bool allReadyBuy, newScripts::GameManager* gm) {
    ActiveButtonLevel(true);
    associateLevel = level;
    // The shoe as a picture made once, not a live model: a page of nine full shoes would cost
    // nine times the stage's triangles for a few hundred pixels each.
    const content::LazyPicturePtr picture = level ? PictureOf(*level.get(), allReadyBuy) : nullptr;
    engine::GameObject* copy =
        picture && ContainerShoes
            ? engine::GameObject::CreateWith<engine::RectTransform>("TilePicture", ContainerShoes.get())
            : nullptr;
    model = copy;
    if (copy) {
        // A picture that may have to wait for its shoe takes its turn, one a frame, each shoe made
        // on a worker as its turn comes: a page of tiles does not make its shoes all at once.
        engine::World::Current().Service<content::PicturesToDraw>().Want(picture, !picture->ready);
        auto* rt = static_cast<engine::RectTransform*>(copy->transform());
        rt->SetSizeDelta(pictureSize);
        auto* image = copy->AddComponent<engine::Image>();
        image->SetSprite(picture->sprite);
        image->SetRaycastTarget(false);
        rt->SetLocalScale(engine::Vec3(0));
        rt->SetLocalPosition(engine::Vec3(0));
        engine::Tween::Scale(rt, targetScale, timeToScale);
    }
    manager = gm;
    RecursiveChangeLayer();
    RecursiveChangeMaterial(allReadyBuy || !gm ? (level ? level->UIMaterial : nullptr) : gm->lockMaterial);
    ShowMarks(allReadyBuy);
    canBump = true;
    Bump();
}

void ElementLevel::OnEnable() {
    if (associateLevel) ShowMarks(associateLevel->LevelIsCompleted());
}

void ElementLevel::ShowMarks(bool completed) {
    if (completedMark) completedMark->SetActive(completed && associateLevel);
    if (!currentMark) return;
    const auto* gm = newScripts::GameManager::Instance();
    // Levels are matched by completion key, not by pointer, so two objects standing for one level
    // still match.
    const Levels* playing = gm && gm->currentLevel ? gm->currentLevel.get() : nullptr;
    currentMark->SetActive(playing && associateLevel &&
                           playing->CompletionKey() == associateLevel->CompletionKey());
}

void ElementLevel::ActiveButtonLevel(bool enableButtonPlayLevel) {
    Show(playCurrentLevel, enableButtonPlayLevel);
    Show(buttonAddShoes, !enableButtonPlayLevel);
}

void ElementLevel::PlayLevel() {
    if (auto* gm = newScripts::GameManager::Instance(); gm && associateLevel)
        gm->PlaySelectedLevel(associateLevel);
}

void ElementLevel::OpenShop() {
    if (auto* gm = newScripts::GameManager::Instance(); gm && gm->shopPanel) gm->shopPanel->OpenMenu();
}

void ElementLevel::CleanModel() {
    // Stopped first, so that no bump goes on scaling a model about to be destroyed.
    EndBump();
    // With no level left, a late press on play does nothing and OnEnable leaves the marks alone.
    associateLevel = LevelTemplate();
    if (engine::GameObject* m = model.get()) {
        // Hidden at once: it is gone from the tile for this frame's drawing already.
        m->SetActive(false);
        engine::Destroy(m);
    }
    model = nullptr;
}

void ElementLevel::StartBump() {
    canBump = true;
    Bump();
}

void ElementLevel::EndBump() {
    canBump = false;
    tweenScale.Kill();
    tweenBump.Kill();
}

void ElementLevel::Bump() {
    if (!canBump) return;
    // A waiting bump is dropped before a new one is made; otherwise calling StartBump twice would
    // leave two chains on one model.
    tweenScale.Kill();
    tweenBump.Kill();
    engine::GameObject* m = model.get();
    if (!m) return;
    // Drawn anew for each bump, so that tiles filled together drift apart.
    const float pause = engine::Random::Range(minTimeBump, maxTimeBump);
    const engine::Ref<ElementLevel> self(this);
    // Two yoyo loops go up to 1.2 and back, 0.4 s in all with the default half of 0.2 s.
    tweenScale = engine::Tween::Scale(m->transform(), engine::Vec3(1.2f), durationBump)
                     .SetEase(engine::Ease::InOutBack)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .SetDelay(pause)
                     .OnComplete([self] {
                         if (self) self->Bump();
                     });
}

// A display copy is its root and its parts, so its whole tree is the two levels the tile needs.
void ElementLevel::RecursiveChangeLayer() {
    if (model) model->SetLayerRecursively(kModelLayer);
}

void ElementLevel::RecursiveChangeMaterial(const engine::MaterialPtr& materialToChange) {
    ShoeShowcase::ChangeMaterial(model.get(), materialToChange);
}
