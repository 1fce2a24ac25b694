// The daily reward popup: one tile per day of the scheduler's run, the claim and close buttons,
// the waiting time, and the big-prize panel in which the day of the big prize gives away the
// first locked shoe category as a spinning model (or 3000 coins once every category is owned).
//
// It sits on one scene object with its scheduler (DailyRewards), and keeps running
// while its `canvas` is hidden: the claim button comes back by itself when the wait is over.
// The controller holds that object as `dailyReward`; the tutorial destroys it.
//
// A claim saves at once, together with what it pays (the coins, or the prize's category), so a
// game killed after a claim keeps both or neither.
#pragma once
#include <string>
#include <vector>

#include "menus/Categorie.h"
#include "menus/DailyRewards.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Prefab.h"

namespace engine {
class Button;
class CanvasGroup;
class GridLayoutGroup;
class Text;
} // namespace engine

class DailyRewardUI;

class DailyRewardsInterface : public engine::MonoBehaviour {
public:
    // Render layer of the big-prize model; only a camera over the popup draws it.
    static constexpr int kPrizeLayer = 15;

    engine::Ref<engine::Transform> canvas;
    engine::PrefabPtr dailyRewardTemplate;
    bool isDebug = false;
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::Button> buttonAdvanceDay;
    engine::Ref<engine::Button> buttonAdvanceHour;
    engine::Ref<engine::Button> buttonReset;
    engine::Ref<engine::Button> buttonReloadScene;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Text> textTimeDue;
    engine::Ref<engine::GridLayoutGroup> dailyRewardsGroup;
    // The coin burst of a coin reward (its root carries a particleAttractorMove).
    engine::PrefabPtr particleCoin;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::CanvasGroup> BigPrice;
    float durationBigPriceAppear = 0.5f; // seconds
    engine::Ref<engine::Transform> Radial;
    float speedRadial = 200;     // degrees per second
    float speedRotateShoes = 70; // degrees per second
    engine::Ref<engine::Button> ButtonCloseBigPrice;
    engine::Ref<engine::CanvasGroup> ButtonCloseCanvasGroup;
    engine::Ref<engine::Transform> BigPriceSpawnPoint;
    float durationScaleShoeBigPrice = 0.3f;    // seconds
    float delayAppearBigPriceButton = 0.5f;    // seconds
    float durationAppearBigPriceButton = 0.5f; // seconds
    engine::Ref<engine::GameObject> bigPriceShoes;
    CategoriePtr bigPriceCategorie;
    bool readyToClaim = false;
    std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
    engine::Ref<DailyRewards> dailyRewards;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // The big prize panel's contents (its stage, spawn point and collect button) are made the
    // first time it shows, not with the scene (engine::BuiltOnFirstUse on BigPrice's object);
    // this makes them now if they are not. Their maker calls BindBigPrice.
    void EnsureBigPrice();
    void BindBigPrice();
    void Update() override;
    void OnDisable() override;

    void InitializeDailyRewardsUI();
    void UpdateUI();
    void SnapToReward();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& errorMessage);
    void CloseDailyBigPrice();
    void Close();
    void RecursiveChangeMaterial(engine::GameObject* obj);
    void RecursiveChangeLayer(engine::GameObject* obj);

private:
    bool bigPriceBound_ = false;
    // The claim button's press: the claim, its payment and their one save.
    void Claim();
    void ShowBigPrice();
    void PayCoins(int amount);
    engine::Coroutine TickTime();
};
