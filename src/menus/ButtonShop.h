// One button of the shop: the category's icon (its own when owned, the lock icon otherwise),
// a new-item badge while the category is locked and affordable, and a bump now and then while
// it is locked. An owned category's button is inert and shows the owned background. Its look
// and interactivity change only when the shop fills it.
#pragma once
#include "menus/Categorie.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class PopupShowButton;

class ButtonShop : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    CategoriePtr categorie;
    // The button counts as filled exactly while this image is enabled.
    engine::Ref<engine::Image> icon;
    // Seen only while both the image is enabled and its object is active.
    engine::Ref<engine::Image> iconNew;
    engine::SpritePtr unlockSprite;
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<PopupShowButton> manager;
    float durationBump = 0.2f; // seconds, one half of a bump
    bool canBump = false;
    engine::TweenHandle tween;
    float minTimeBump = 2;  // seconds
    float maxTimeBump = 15; // seconds
    // The price under a locked category's icon and the mark of an owned one, set when filled so
    // that a player reads at a glance what is for sale and what is theirs.
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::GameObject> ownedMark;

    void OpenBuy();
    void StartBump();
    void EndBump();
    void Bump();

    void Start() override;
};
