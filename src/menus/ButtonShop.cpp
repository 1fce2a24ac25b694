#include "menus/ButtonShop.h"

#include "core/GameManager.h"
#include "menus/PopupShowButton.h"
#include "platform/log/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using newScripts::GameManager;

void ButtonShop::Start() {
    if (!button) return;
    const engine::Ref<ButtonShop> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OpenBuy();
    });
}

void ButtonShop::OpenBuy() {
    if (manager && categorie) manager->OpenBuyPanel(categorie);
}

void ButtonShop::StartBump() {
    if (!categorie) return;
    const bool owned = categorie->CategorieIsUnlock();
    if (priceLabel) priceLabel->SetText(std::to_string(categorie->Price));
    if (priceTag) priceTag->SetActive(!owned);
    if (ownedMark) ownedMark->SetActive(owned);
    if (owned) {
        // An owned category never bumps and cannot be bought again; one bought while its button
        // was bumping stops here, when the purchase refills its page.
        EndBump();
        // Nor is it new: the badge of a category just bought goes with its look.
        if (iconNew) iconNew->gameObject()->SetActive(false);
        if (button) button->SetInteractable(false);
        if (imageBackground) imageBackground->SetSprite(unlockSprite);
        return;
    }
    if (iconNew) iconNew->gameObject()->SetActive(GameManager::coins >= categorie->Price);
    canBump = true;
    Bump();
}

void ButtonShop::Bump() {
    if (!canBump) return;
    tween.Kill();
    const engine::Ref<ButtonShop> self(this);
    tween = engine::Tween::Scale(transform(), 1.1f, durationBump)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetDelay(engine::Random::Range(minTimeBump, maxTimeBump))
                .OnComplete([self] {
                    if (self) self->Bump();
                });
}

void ButtonShop::EndBump() {
    canBump = false;
    tween.Kill();
    transform()->SetLocalScale(engine::Vec3(1));
}
