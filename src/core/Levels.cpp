/*
 * Reads and writes a level's completion in the saved settings and stages the finished shoe's hop;
 * a template holding a completion record answers from it without fetching its component.
 */
#include "core/Levels.h"

#include <cassert>

#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"

using engine::PlayerPrefs;

bool Levels::LevelIsCompleted() const {
    // AutoUnlock counts only while nothing is saved under the key.
    return PlayerPrefs::GetInt(CompletionKey(), AutoUnlock ? 1 : 0) == 1;
}

void Levels::Unlock() { PlayerPrefs::SetInt(CompletionKey(), 1); }

engine::GameObject* Levels::Generate3DShoes(engine::Transform* shoesPosition) {
    // Comes before the checks, so the painted copy is hidden even when null is returned.
    gameObject()->SetActive(false);
    if (!shoes3D || !shoesPosition) return nullptr;
    engine::GameObject* copy = engine::Instantiate(shoes3D, shoesPosition);
    if (!copy) return nullptr;
    engine::Transform* t = copy->transform();
    const engine::Vec3 at = shoesPosition->position();
    t->SetPosition(at);
    // The hop: grow and come back, jump and land, twice each.
    engine::Tween::Scale(t, 1.5f, 0.4f).SetLoops(2, engine::LoopType::Yoyo);
    // From y = 1 the shoe rises to 1.5 in 0.4 s and is back by 0.8 s.
    engine::Tween::MoveY(t, at.y + 0.5f, 0.4f).SetLoops(2, engine::LoopType::Yoyo);
    return copy;
}

std::string LevelTemplate::CompletionKey() const {
    if (completion_) return prefab_ ? completion_->key : std::string();
    const Levels* l = get();
    return l ? l->CompletionKey() : std::string();
}

bool LevelTemplate::LevelIsCompleted() const {
    if (completion_)
        return prefab_ && PlayerPrefs::GetInt(completion_->key, completion_->autoUnlock ? 1 : 0) == 1;
    const Levels* l = get();
    return l && l->LevelIsCompleted();
}

Levels* LevelTemplate::operator->() const {
    Levels* l = get();
    // With NDEBUG defined this check vanishes and null is returned, so test the template first.
    assert(l && "a level prefab without a Levels component");
    return l;
}
