/*
 * Plays the result sequence each time the object is enabled. OnEnable shrinks the stars and title
 * to nothing and writes the match share, then PopIn grows them back over several frames. Earned
 * supplies the count that decides which stars light and which title word comes last.
 */
#include "game_controls/VictoryStars.h"

#include <cmath>

#include "content/assembly/GameSounds.h"
#include "core/GameManager.h"
#include "core/Stars.h"
#include "platform/audio/Audio.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string VictoryStars::TitleFor(int stars) {
    switch (stars) {
    case 3:
        return "PERFECT!";
    case 2:
        return "GREAT!";
    case 1:
        return "GOOD!";
    default:
        return "DONE!";
    }
}

int VictoryStars::Earned() const {
    int lit = 0;
    if (const auto* gm = gameManager.get())
        for (const auto& s : gm->stars)
            if (s && s->isAppear) ++lit;
    // Capped at 3, the number of star roots; without a controller the count is 0.
    return lit < 3 ? lit : 3;
}

void VictoryStars::OnEnable() {
    for (const auto& s : starRoots)
        if (s) s->SetLocalScale(engine::Vec3(0));
    if (title) title->transform()->SetLocalScale(engine::Vec3(0));
    if (match) {
        const auto* gm = gameManager.get();
        // A fill of 0.874 gives 87.4, rounded to "87% match"; without a controller or bar it reads
        // 0%.
        const float fill = gm && gm->progressBarInGame ? gm->progressBarInGame->fillAmount() : 0.f;
        match->SetText(std::to_string(static_cast<int>(std::lround(fill * 100.f))) + "% match");
    }
    StartCoroutine(PopIn());
}

engine::Coroutine VictoryStars::PopIn() {
    // Counted once, before the first wait, so stars changing later don't alter a running sequence.
    const int earned = Earned();
    co_await engine::WaitForSeconds{firstDelay};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::Transform* root = starRoots[k].get();
        if (!root) continue;
        const bool lit = i < earned;
        if (stars[k]) stars[k]->SetColor(lit ? litColor : unlitColor);
        engine::Tween::Scale(root, lit ? 1.f : 0.8f, 0.3f).SetEase(engine::Ease::OutBack);
        if (lit) {
            engine::Audio::Play(content::GameSounds::OfStar(i), {.volume = 0.8f});
            // The title climbs with the stars: it pops in with the first and bumps at each next.
            if (title) {
                title->SetText(TitleFor(i + 1));
                // With the default step of 0.25 s, the previous 0.3 s tween is still running here
                // and would fight the new scale.
                engine::Tween::Kill(title->transform());
                title->transform()->SetLocalScale(engine::Vec3(i == 0 ? 0.f : 0.85f));
                engine::Tween::Scale(title->transform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack);
            }
        }
        co_await engine::WaitForSeconds{step};
    }
    // No star: the title still closes the level.
    if (title && earned == 0) {
        // No lit star has touched the title, so it still has the zero scale set in OnEnable.
        title->SetText(TitleFor(0));
        engine::Tween::Scale(title->transform(), 1.f, 0.35f).SetEase(engine::Ease::OutBack);
    }
}
