// The round buttons down the right edge of the game view: retry, the level popup, the shop with
// its new-item badge, and a random level.
#include "core/GameManager.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

void BuildSideButtons(GameManager& gm, const GameCanvas& ui) {
    // Stacked from just above the colour panel upwards.
    const float x = -100, y0 = kBannerReserve + 420, step = 150, size = 124;
    Button* retry = RoundButton("ButtonRetry", ui.gameView, {1, 0}, {x, y0 + 3 * step}, size, kPanel,
                                icons::kRetry, kAccent);
    gm.retryButton = retry;
    // The controller's own code gives the retry button no binding: the scene does.
    retry->onClick.AddListener([self = Ref<GameManager>(&gm)] {
        if (self) self->ReloadScene();
    });
    gm.buttonShowLevel = RoundButton("ButtonShowLevel", ui.gameView, {1, 0}, {x, y0 + 2 * step}, size, kPanel,
                                     icons::kGrid, kAccent);
    Button* shop = RoundButton("ButtonOpenShop", ui.gameView, {1, 0}, {x, y0 + step}, size, kPanel,
                               icons::kCart, kAccent);
    Image* badge = Decor(Box("IconNew", shop->transform(), {1, 1}, {44, 44}, {-12, -12}),
                         ShapeSprites::Circle(64), kDanger);
    Label(badge->transform(), "Mark", "!", 30, Color::White());
    gm.buttonOpenShop = shop;
    gm.iconNew = badge;
    gm.buttonPlayRandomLevel = RoundButton("ButtonPlayRandomLevel", ui.gameView, {1, 0}, {x, y0}, size,
                                           kAccent, icons::kRandom, kPanel);
}

} // namespace scenes
