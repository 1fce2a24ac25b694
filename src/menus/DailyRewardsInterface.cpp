/*
 * Drives the reward popup from the scheduler beside it. Start builds the tiles and wires the
 * buttons, and the scheduler's onInitialize then decides whether the popup opens and starts the
 * loop that keeps the countdown running. A press on the claim button goes through the scheduler,
 * whose onClaimPrize comes back to OnClaimPrize to pay coins or unlock a category and save, before
 * UpdateUI redraws the tiles. The flag readyToClaim links the two paths: while it is set the
 * countdown rests, and UpdateUI sets it from what the scheduler offers.
 */
#include "menus/DailyRewardsInterface.h"

#include "content/tables/DailyRewards.h"
#include "core/Counters.h"
#include "core/GameManager.h"
#include "menus/DailyRewardUI.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/base/Check.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "scene_controls/ShoeShowcase.h"
#include "scene_controls/particleAttractorMove.h"

using newScripts::GameManager;

namespace {

// Paid on the big prize's day when there is no category left to give.
constexpr int kBigPrizeCoins = 3000;
constexpr std::int64_t kHour = 3600;

template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetPressable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

} // namespace

void DailyRewardsInterface::Awake() {
    // Hidden until OnInitialize knows whether there is something to claim.
    if (canvas) canvas->gameObject()->SetActive(false);
    dailyRewards = GetComponent<DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
    if (!dailyRewards) return;
    dailyRewards->onClaimPrize +=
        engine::Delegate<int>::Bind<DailyRewardsInterface, &DailyRewardsInterface::OnClaimPrize>(this);
    dailyRewards->onInitialize +=
        engine::Delegate<bool, const std::string&>::Bind<DailyRewardsInterface,
                                                         &DailyRewardsInterface::OnInitialize>(this);
}

// Takes back both subscriptions. The payment hangs on onClaimPrize, so a claim made while this
// component is disabled is not paid here.
void DailyRewardsInterface::OnDisable() {
    if (!dailyRewards) return;
    dailyRewards->onClaimPrize -=
        engine::Delegate<int>::Bind<DailyRewardsInterface, &DailyRewardsInterface::OnClaimPrize>(this);
    dailyRewards->onInitialize -=
        engine::Delegate<bool, const std::string&>::Bind<DailyRewardsInterface,
                                                         &DailyRewardsInterface::OnInitialize>(this);
}

void DailyRewardsInterface::Start() {
    SM_CHECK_SAY_OR_RETURN(dailyRewards,
                           "DailyRewardsInterface: no scheduler beside the popup; it stays hidden", );
    InitializeDailyRewardsUI();
    if (panelDebug) panelDebug->SetActive(isDebug);
    Show(buttonClose, false);

    // Buttons live on other objects: a press after this popup is gone must find none.
    const engine::Ref<DailyRewardsInterface> self(this);
    // Wraps each action in the same guard, so the actions below can use the popup and its
    // scheduler without checking either. A button that is not wired up is skipped.
    const auto bind = [&self](const engine::Ref<engine::Button>& button, auto&& action) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self && self->dailyRewards) action(*self);
            });
    };
    bind(buttonClaim, [](DailyRewardsInterface& p) { p.Claim(); });
    bind(buttonClose, [](DailyRewardsInterface& p) { p.Close(); });
    bind(buttonAdvanceDay, [](DailyRewardsInterface& p) {
        // SetDebugTime also reads the clock again, so the UpdateUI that follows already sees the
        // shifted day.
        p.dailyRewards->SetDebugTime(p.dailyRewards->debugTime() + 24 * kHour);
        p.UpdateUI();
    });
    bind(buttonAdvanceHour, [](DailyRewardsInterface& p) {
        p.dailyRewards->SetDebugTime(p.dailyRewards->debugTime() + kHour);
        p.UpdateUI();
    });
    bind(buttonReset, [](DailyRewardsInterface& p) {
        p.dailyRewards->Reset();
        p.dailyRewards->SetDebugTime(0);
        p.dailyRewards->SetLastRewardTime(DailyRewards::kNever);
        // Clearing the flag lets the next CheckTimeDifference run; with no claim on record it
        // finds 0 seconds left and calls UpdateUI, which is why none is called here.
        p.readyToClaim = false;
    });
    bind(buttonReloadScene, [](DailyRewardsInterface&) { engine::SceneManager::LoadScene(0); });
    BindBigPrice();
    Show(BigPrice, false);
    UpdateUI();
}

void DailyRewardsInterface::BindBigPrice() {
    // Both Start and the maker of the panel's contents may call this, in either order. While the
    // button does not exist the flag stays clear, so a later call can still bind it; once it is
    // set, a second listener is never added.
    if (!ButtonCloseBigPrice || bigPriceBound_) return;
    bigPriceBound_ = true;
    const engine::Ref<DailyRewardsInterface> self(this);
    ButtonCloseBigPrice->onClick.AddListener([self] {
        if (self && self->dailyRewards) self->CloseDailyBigPrice();
    });
}

void DailyRewardsInterface::EnsureBigPrice() {
    if (BigPrice) engine::BuiltOnFirstUse::EnsureUnder(BigPrice->gameObject());
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    const int days = static_cast<int>(dailyRewards->rewards.size());
    for (int d = 1; d <= days; ++d) {
        engine::GameObject* copy = engine::Instantiate(dailyRewardTemplate);
        DailyRewardUI* tile = copy ? copy->GetComponent<DailyRewardUI>() : nullptr;
        // A template without the component would fail for each day alike, so the loop ends at the
        // first failure instead of logging one line per day.
        if (!SM_CHECK_SAY(tile, "DailyRewardsInterface: the day tile template has no DailyRewardUI")) {
            if (copy) engine::Destroy(copy);
            return;
        }
        if (dailyRewardsGroup) copy->transform()->SetParent(dailyRewardsGroup->transform(), false);
        copy->transform()->SetLocalScale(engine::Vec3(1, 1, 0));
        tile->day = d;
        tile->reward = dailyRewards->GetReward(d);
        tile->Initialize();
        if (d == content::kBigPrizeDay) tile->IsMystery();
        dailyRewardsUI.emplace_back(tile);
    }
}

// Asks the scheduler again and maps its two numbers onto the tiles. With last 3 and claimable 4,
// days 1 to 3 are claimed, day 4 is available and day 5 onwards is still to come; after a missed
// day last is 0 and claimable 1, so the old claims disappear. The claim and close buttons are
// shown in turn, never together.
void DailyRewardsInterface::UpdateUI() {
    dailyRewards->CheckRewards();
    const int claimable = dailyRewards->availableReward(), last = dailyRewards->lastReward();
    bool available = false;
    for (auto& tile : dailyRewardsUI) {
        if (!tile) continue;
        if (tile->day == claimable)
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
        else
            tile->state =
                tile->day <= last ? DailyRewardState::CLAIMED : DailyRewardState::UNCLAIMED_UNAVAILABLE;
        tile->Refresh();
        available = available || tile->state == DailyRewardState::UNCLAIMED_AVAILABLE;
    }
    Show(buttonClaim, available);
    Show(buttonClose, !available);
    // A claim leaves its button unpressable; a day that turns while the popup is open makes
    // the next one claimable, and the button must take it (unless the big prize is on show).
    if (available && !(BigPrice && BigPrice->gameObject()->activeSelf())) SetPressable(buttonClaim, true);
    if (available) {
        SnapToReward();
        if (textTimeDue) textTimeDue->SetText("You can claim your reward!");
    }
    // Nothing to claim leaves the flag clear, which keeps the countdown going.
    readyToClaim = available;
}

void DailyRewardsInterface::SnapToReward() {
    // Only lays the grid out again; no tile is picked or scrolled to.
    if (dailyRewardsGroup) dailyRewardsGroup->Layout();
}

void DailyRewardsInterface::Claim() {
    // The event is raised inside this call, so OnClaimPrize has already paid and saved when
    // UpdateUI runs. The scheduler then has nothing left for today, and the close button replaces
    // the claim button.
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

// Chooses the payment. A negative amount with a category still locked unlocks that category; the
// big prize's day without one pays kBigPrizeCoins; any other claim pays the table's amount.
void DailyRewardsInterface::OnClaimPrize(int day) {
    engine::Haptics::Success();
    engine::AnalyticsSdk::NewDesignEvent("DailyReward:Day", static_cast<float>(day));
    SetPressable(buttonClaim, false);
    int amount = dailyRewards->GetReward(day).reward;
    GameManager* gm = GameManager::Instance();
    bigPriceCategorie = gm ? gm->GetCategorieNotUnlock() : nullptr;
    if (amount < 0 && bigPriceCategorie) {
        // The category is the player's from the claim on, saved with it; the panel only shows
        // it, so closing the game with the panel open loses neither.
        bigPriceCategorie->Unlock();
        // The unlock comes before this save, so it is written together with the claim keys the
        // scheduler has just set.
        if (engine::PlayerPrefs::Save()) engine::PlayerPrefs::Checkpoint();
        ShowBigPrice();
        return;
    }
    // Replaces the table's amount, for example -1 by 3000, so the marker of the big prize is not
    // paid out as coins.
    if (day == content::kBigPrizeDay && !bigPriceCategorie) amount = kBigPrizeCoins;
    PayCoins(amount);
}

void DailyRewardsInterface::PayCoins(int amount) {
    // The burst is only decoration: without a copy of it the coins are still paid below.
    if (engine::GameObject* copy = engine::Instantiate(particleCoin)) {
        // The burst flies in the stage's world: it springs from the claim button's screen
        // point at the depth of the counter it flies to.
        engine::Vec3 from = buttonClaim ? buttonClaim->transform()->position() : engine::Vec3(0);
        if (const engine::Camera* cam = engine::Camera::main(); cam && target) {
            const engine::Transform* eye = cam->transform();
            // Distance along the view direction, not in a straight line: an eye at z -10 looking
            // along +z and a target at z 5 give 15, however far the target lies to the side.
            const float depth = glm::dot(target->position() - eye->position(), eye->forward());
            from = cam->ScreenToWorldPoint(engine::Vec3(from.x, from.y, depth));
        }
        copy->transform()->SetPosition(from);
        if (auto* burst = copy->GetComponent<particleAttractorMove>()) {
            burst->SetCount(amount);
            burst->target = target;
        }
    }
    GameManager* gm = GameManager::Instance();
    if (!SM_CHECK_SAY(gm, "DailyRewardsInterface: no game to pay " + std::to_string(amount) + " coins to")) {
        // SaveData is not reached on this path, so the claim keys are saved here.
        engine::PlayerPrefs::Save();
        return;
    }
    GameManager::coins = newScripts::AddSaturated(GameManager::coins, amount);
    gm->UpdateGold();
    // Saved with the claim the scheduler has just stored: one transaction for both.
    gm->SaveData(GameManager::levelNumber, GameManager::coins);
}

// Expects bigPriceCategorie to be set, as OnClaimPrize has checked. The contents are built first
// because the spawn point and the collect button may not exist before that.
void DailyRewardsInterface::ShowBigPrice() {
    EnsureBigPrice();
    // The popup cannot be closed from under the prize; CloseDailyBigPrice gives the button back.
    SetPressable(buttonClose, false);
    engine::GameObject* model = ShoeShowcase::PopIn(bigPriceCategorie->ShowcaseModel(),
                                                    BigPriceSpawnPoint.get(), durationScaleShoeBigPrice);
    if (SM_CHECK_SAY(model, "DailyRewardsInterface: the big prize has no model to show")) {
        RecursiveChangeMaterial(model);
        RecursiveChangeLayer(model);
        bigPriceShoes = model;
    }
    if (!BigPrice) return;
    BigPrice->SetAlpha(0);
    BigPrice->gameObject()->SetActive(true);
    BigPrice->transform()->SetLocalScale(engine::Vec3(0));
    if (ButtonCloseCanvasGroup) ButtonCloseCanvasGroup->SetAlpha(0);
    engine::Tween::Alpha(BigPrice.get(), 1, durationBigPriceAppear);
    const engine::Ref<DailyRewardsInterface> self(this);
    // The steps are chained through callbacks, and each checks self again because the popup may be
    // gone by then. With the default times the last one enables the button 0.5 + 0.5 + 0.5 = 1.5
    // seconds after the panel starts to grow.
    engine::Tween::Scale(BigPrice->transform(), 1, durationBigPriceAppear)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (!self) return;
            SetPressable(self->ButtonCloseBigPrice, false);
            // With no group to fade in there is nothing to wait for, so the button works at once.
            if (!self->ButtonCloseCanvasGroup) {
                SetPressable(self->ButtonCloseBigPrice, true);
                return;
            }
            engine::Tween::Alpha(self->ButtonCloseCanvasGroup.get(), 1, self->durationAppearBigPriceButton)
                .SetDelay(self->delayAppearBigPriceButton)
                .OnComplete([self] {
                    if (self) SetPressable(self->ButtonCloseBigPrice, true);
                });
        });
}

void DailyRewardsInterface::CloseDailyBigPrice() {
    ShoeShowcase::PopOut(bigPriceShoes.get(), durationBigPriceAppear);
    if (bigPriceCategorie) bigPriceCategorie->Unlock();
    // Without a panel no tween will run to hand the close button back, so it is done here.
    if (!BigPrice) {
        SetPressable(buttonClose, true);
        return;
    }
    const engine::Ref<DailyRewardsInterface> self(this);
    engine::Tween::Scale(BigPrice->transform(), 0, durationBigPriceAppear)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (self) SetPressable(self->buttonClose, true);
        });
}

// The scheduler raises this after its first clock reading and check, so the tiles drawn here rest
// on a real time. An error leaves the popup hidden and starts no countdown.
void DailyRewardsInterface::OnInitialize(bool error, const std::string& /*errorMessage*/) {
    if (error) return;
    const bool open = dailyRewards->availableReward() > 0 || dailyRewards->keepOpen;
    UpdateUI();
    if (canvas) canvas->gameObject()->SetActive(open);
    SnapToReward();
    CheckTimeDifference();
    StartCoroutine(TickTime());
}

engine::Coroutine DailyRewardsInterface::TickTime() {
    for (;;) {
        // The clock is read first, since GetTimeDifference only compares against the last reading.
        if (dailyRewards) dailyRewards->TickTime();
        CheckTimeDifference();
        co_await engine::NextFrame{};
    }
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards) return;
    const std::int64_t left = dailyRewards->GetTimeDifference();
    // At 0 the time is exactly the midnight after the claim, so CheckRewards sees the next
    // calendar day. UpdateUI then overwrites the flag with the scheduler's answer, so if nothing
    // is offered the check goes on with the next tick.
    if (left <= 0) {
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
        return;
    }
    if (textTimeDue)
        textTimeDue->SetText("Come back in " + DailyRewards::GetFormattedTime(left) +
                             " for your next reward");
}

void DailyRewardsInterface::Close() {
    if (canvas) canvas->gameObject()->SetActive(false);
}

void DailyRewardsInterface::Update() {
    ShoeShowcase::SpinRays(Radial.get(), speedRadial);
    ShoeShowcase::Spin(bigPriceShoes.get(), speedRotateShoes);
}

void DailyRewardsInterface::RecursiveChangeMaterial(engine::GameObject* obj) {
    // Without a game the model keeps the materials it came with.
    if (GameManager* gm = GameManager::Instance()) gm->RecursiveChangeMaterial(obj);
}

// A display copy is its root and its parts, so its whole tree is the two levels the prize needs.
void DailyRewardsInterface::RecursiveChangeLayer(engine::GameObject* obj) {
    if (obj) obj->SetLayerRecursively(kPrizeLayer);
}
