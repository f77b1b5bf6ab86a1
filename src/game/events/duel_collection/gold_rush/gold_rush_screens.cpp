/*
 * Shows the rush's stages as a scrolling page, animates progress and lets the player claim gold.
 * SetUIs first draws the containers at the score last shown; Open then records the current score
 * and, after the opening wait or scroll, lets UpdateItemUIs move the bars from the old score to
 * the new. A purchase made here drops the locks and arms the claim buttons instead of granting the
 * gold itself. Each tap claims one stage, while the bottom bar of a completed event claims what is
 * left and disables the event. The controller at the end connects the page to the menu button and
 * passes on state changes.
 */
#include "game/events/duel_collection/gold_rush/gold_rush_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/tiles/badge.h"
#include "game/shop/tiles/item_ui.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::GoldRushUIController);
REGISTER_TYPE(InGameEvents::GoldRushEvent::GoldRushFullScreenPanel);
REGISTER_TYPE(InGameEvents::GoldRushEvent::GoldRushStageContainer);

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

// Keeps a sliver of the bar visible as soon as any level is won.
constexpr float MIN_SHOWN_RATIO = 0.07f;
constexpr float BAR_SECONDS = 0.5f;
constexpr int AFTER_BAR_MILLISECONDS = 50;
constexpr int OPENING_WAIT_MILLISECONDS = 500;
constexpr int SCROLL_DELAY_MILLISECONDS = 250;
constexpr float SCROLL_SECONDS = 1.5f;
constexpr int FIRST_UNLOCK_DELAY_MILLISECONDS = 100;
constexpr int UNLOCK_STEP_MILLISECONDS = 50;
// Taken out of UNLOCK_ANIMATION_SECONDS, which must stay the larger: the remainder is the time of
// the lock's fall.
constexpr float SHACKLE_SECONDS = 0.3f;
constexpr float SHACKLE_DEGREES = 60;
constexpr float LOCK_DROP = 50;
constexpr float TICK_SECONDS = 0.25f;
constexpr int COIN_DELAY_MILLISECONDS = 100;
constexpr int COIN_TEMPLATE = 6;
constexpr float COIN_SCALE = 1.5f;
constexpr float COIN_ARC_RADIUS = 1.25f;
constexpr float COIN_ARC_SPACING = 0.5f;
constexpr float COIN_ARC_DEGREES = 200;
constexpr int COIN_ARC_MOST_OBJECTS = 3;
constexpr int BAR_DELAY_MILLISECONDS = 250;
constexpr float BAR_SLIDE_SECONDS = 0.25f;
constexpr float BAR_SLIDE_DELAY_SECONDS = 0.05f;
constexpr float BAR_OVERSHOOT = 1.3f;

// A missing or empty gift counts as 0, so a stage without gold can still be drawn.
int FirstItemAmount(const std::shared_ptr<Gifts::Gift>& gift) {
    return gift && !gift->consumableItems.empty() ? gift->consumableItems.front()->amount : 0;
}

// Only the first star of the phrase is replaced.
std::string Starred(std::string_view key, std::string_view value) {
    return Extensions::ReplaceFirst(Phrases::Get(key), "*", value);
}

// Compares the store's id of the product, not its name. Without a store or a product no id
// matches.
bool IsProductOf(const GoldRush& rush, const std::string& id) {
    const auto& store = InAppPurchaseController::Instance();
    return store && rush.InAppProduct() && store->GetInAppProductID(rush.InAppProduct()->name) == id;
}

} // namespace

namespace GoldRushEvent {

void RewardIconTemplate::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("size", size);
}

// The stage containers.

void GoldRushStageContainer::Describe(Fields& fields) {
    fields.Required("greenBG", greenBG);
    fields.Required("creamBG", creamBG);
    fields.Required("lockRect", lockRect);
    fields.Required("particlePosition", particlePosition);
    fields.Required("progressBar", progressBar);
    fields.Required("progressText", progressText);
    fields.Required("coinParent", coinParent);
    fields.Required("coinText", coinText);
    fields.Required("coinImage", coinImage);
    fields.Required("claimedTick", claimedTick);
    fields.Required("descriptionText", descriptionText);
    fields.Required("claimText", claimText);
    fields.Required("button", button);
    fields.Required("particle", particle);
}

// Fraction of the bar to fill. With 50 levels required, a score of 0 gives 0, 1 gives 0.07 instead
// of 0.02, 25 gives 0.5 and 60 is cut to 1. A stage that requires nothing is full from the start,
// which also avoids dividing by zero.
float GoldRushStageContainer::GetCompleteRatio(int currentScore, int requiredScore) {
    const float ratio = requiredScore == 0 ? 1 : std::abs(static_cast<float>(currentScore) / requiredScore);
    const float lower = currentScore > 0 ? MIN_SHOWN_RATIO : 0;
    return std::clamp(ratio, lower, 1.0f);
}

Ref<Node> GoldRushStageContainer::CoinRect() const {
    return coinImage->node;
}

bool GoldRushStageContainer::IsLockShown() const {
    return lockRect->IsActiveSelf();
}

bool GoldRushStageContainer::IsClaimedTickShown() const {
    return claimedTick->IsActiveSelf();
}

void GoldRushStageContainer::SetLook(bool green) {
    greenBG->SetActive(green);
    creamBG->SetActive(!green);
}

// Containers are drawn again at each opening, so this undoes what the claimable and claimed looks
// and the unlock animation left behind. It must run before Initialize, which only sets what
// differs from this plain state. Whether the lock shows is left to Initialize.
void GoldRushStageContainer::Reset() {
    SetLook(false);
    progressBar->node->SetActive(true);
    descriptionText->node->SetActive(true);
    coinText->node->SetActive(true);
    claimText->SetActive(false);
    claimedTick->SetActive(false);
    button->SetOnClick(this, {});
    button->SetInteractable(false);
    progressBar->SetValue(0);
    CompleteRatio = 0;
    StageIndex = 0;
    ProgressAnimationWillBePlayed = false;
    // Stopped before the position is restored, or a fall still running would carry the lock down
    // again.
    Tween::KillTarget(lockRect);
    lockRect->SetLocalPosition(Vec2(lockRect->LocalPosition().x, 0));
    // The lock's first child is the shackle that UnlockAnimation turns; a lock without children is
    // accepted.
    if (const Ref<Node> shackle = lockRect->ChildCount() > 0 ? lockRect->Child(0) : nullptr) {
        shackle->SetLocalRotation(0);
    }
}

// Draws the stage as the player last saw it, not as it stands now. With 10 levels required, 7 last
// shown and 12 won, the bar starts at 0.7 with "7/10", the particle plays, and
// ProgressAnimationWillBePlayed asks UpdateItemUIs for the rest.
Task GoldRushStageContainer::Initialize(int lastShownScore, int currentScore, int requiredScore, int coinAmount,
                                        bool isPurchased, bool isCollected, int stageIndex,
                                        const RewardIconTemplate& iconTemplate) {
    StageIndex = stageIndex;
    // A collected stage gets no bar animation, so it takes the current score straight away.
    CompleteRatio = GetCompleteRatio(isCollected ? currentScore : lastShownScore, requiredScore);
    // SetClaimedState reads this member for its description, so it has to be set before the
    // branches below.
    RequiredScore = requiredScore;
    // True only at the first showing after the stage was reached.
    const bool complete = currentScore >= requiredScore && lastShownScore < requiredScore;
    coinImage->SetSprite(iconTemplate.icon);
    coinImage->node->SetSize(iconTemplate.size);
    progressBar->SetValue(CompleteRatio);
    coinText->SetText(Extensions::ToString(coinAmount, true));
    if (isCollected) {
        SetClaimedState(false);
    } else if (isPurchased && lastShownScore >= requiredScore) {
        SetPurchasedClaimableState();
    } else {
        SetUnpurchasedState(lastShownScore, currentScore, requiredScore, currentScore >= requiredScore, complete,
                            isPurchased);
    }
    // Comes after the branches, so the purchase alone decides whether the lock shows, whatever
    // they did to it.
    lockRect->SetActive(!isPurchased);
    if (complete && particle) {
        particle->Play();
    }
    return {};
}

// Also used after the purchase, for stages that had not been reached at the last showing. It
// either leaves the old progress on view for UpdateProgressBar or, with nothing to animate, goes
// straight to a claimable look.
void GoldRushStageContainer::SetUnpurchasedState(int lastShownScore, int currentScore, int requiredScore,
                                                 bool stageDone, bool timeToPlayCompleteAnimation, bool purchased) {
    // A stage already done at the last showing skips both texts; SetClaimedState writes them anew
    // once the gold is taken.
    if (timeToPlayCompleteAnimation || !stageDone) {
        progressText->SetText(std::to_string(lastShownScore) + "/" + std::to_string(requiredScore));
        descriptionText->SetText(Starred("TrendQuests/Quests/BeatLevels", std::to_string(requiredScore)));
    }
    ProgressAnimationWillBePlayed = lastShownScore < currentScore && lastShownScore < requiredScore;
    if (stageDone && !ProgressAnimationWillBePlayed) {
        if (purchased) {
            SetPurchasedClaimableState();
        } else {
            SetUnpurchasedClaimableState();
        }
    }
}

// Moves the bar and its count from the last shown score to the current one, then switches a
// reached stage to its claimable look. The score is cut to the requirement, so 12 won levels on a
// stage of 10 count up to "10/10" and not beyond.
Task GoldRushStageContainer::UpdateProgressBar(int lastShownScore, int currentScore, int requiredScore,
                                               bool isPurchased) {
    const bool done = currentScore >= requiredScore;
    currentScore = std::min(currentScore, requiredScore);
    // Not awaited, so the number runs alongside the slider below; both take BAR_SECONDS with
    // linear easing and end together.
    Tween::IntValue(this, lastShownScore, currentScore, BAR_SECONDS, [this, requiredScore](int value) {
        progressText->SetText(std::to_string(value) + "/" + std::to_string(requiredScore));
    }).SetEase(Ease::Linear);
    CompleteRatio = GetCompleteRatio(currentScore, requiredScore);
    co_await Tween::SliderValue(progressBar, CompleteRatio, BAR_SECONDS).SetEase(Ease::Linear).Await(Lifetime());
    co_await Delay(AFTER_BAR_MILLISECONDS, Lifetime());
    if (done) {
        if (isPurchased) {
            SetPurchasedClaimableState();
        } else {
            SetUnpurchasedClaimableState();
        }
    }
    ProgressAnimationWillBePlayed = false;
}

// The look of a reached stage, with the claim text in place of description and bar. The button is
// left alone, which is all that SetPurchasedClaimableState adds.
void GoldRushStageContainer::SetUnpurchasedClaimableState() {
    SetLook(true);
    claimText->SetActive(true);
    descriptionText->node->SetActive(false);
    progressBar->node->SetActive(false);
}

void GoldRushStageContainer::SetPurchasedClaimableState() {
    SetUnpurchasedClaimableState();
    button->SetInteractable(true);
}

// Pass false when drawing a freshly reset container, which already has the plain look. Pass true
// when the player has just claimed: the green look is then undone and the tick pops in.
void GoldRushStageContainer::SetClaimedState(bool stateTransition) {
    claimedTick->SetActive(true);
    progressText->SetText(Phrases::Get("InGameEvents/EventHud/Completed"));
    descriptionText->SetText(Starred("TrendQuests/Quests/BeatLevels", std::to_string(RequiredScore)));
    coinText->node->SetActive(false);
    lockRect->SetActive(false);
    if (!stateTransition) {
        return;
    }
    SetLook(false);
    descriptionText->node->SetActive(true);
    progressBar->node->SetActive(true);
    claimText->SetActive(false);
    button->SetInteractable(false);
    // Starts from nothing so that the tween has something to grow.
    claimedTick->SetLocalScale(0);
    Tween::Scale(claimedTick, 1, TICK_SECONDS).SetEase(Ease::OutBack);
}

// Decides what a tap does. Before the purchase it shakes the lock, with a hint if the stage is
// reached; after it, an unreached stage gives a hint and a reached one is claimed through
// collectAction. Only a stage both bought and collected ignores taps. Call it after Initialize,
// since it overrides the button state set there.
void GoldRushStageContainer::SetButtonClick(bool isPurchased, bool isCollected, Action collectAction) {
    const bool interactable = !(isPurchased && isCollected);
    button->SetInteractable(interactable);
    if (!interactable) {
        button->SetOnClick(this, {});
        return;
    }
    button->SetOnClick(this, [this, isPurchased, isCollected, collectAction = std::move(collectAction)] {
        // Evaluated at the tap, so it follows a ratio that changed after the handler was set. The
        // tolerance absorbs float rounding.
        const bool reached = std::abs(CompleteRatio - 1) < 1e-4f;
        if (!isPurchased) {
            if (reached) {
                DisplayTooltip("InGameEvents/GoldRush/WarningBeforePurchase");
            }
            TweenFunctions::PlayLockAnimation(lockRect, Vec2(1));
        } else if (!isCollected && !reached) {
            DisplayTooltip("InGameEvents/GoldRush/WarningAfterPurchase");
        } else if (!isCollected) {
            SetClaimedState(true);
            button->SetOnClick(this, {});
            if (collectAction) {
                collectAction();
            }
        }
    });
}

void GoldRushStageContainer::DisplayTooltip(std::string_view messageKey) {
    using Bubble = AlignableMessagePanel;
    // Two levels above the container; null when the container has no parent.
    const Ref<Node> reference = node->Parent() ? node->Parent()->Parent() : nullptr;
    const Ref<Bubble> bubble = ObjectPoolController::Instance()->GetObject<Bubble>(ObjectType::AlignableMessagePanel);
    bubble->Show(coinParent, Phrases::Get(messageKey), Bubble::Position::AutoVertical, reference, reference,
                 Bubble::CloseOption::Input, std::nullopt, true, Bubble::TemplateType::Gold);
}

// Waits, turns the shackle, drops the lock and hides it. The turn takes 0.3 seconds and the fall
// the rest of UNLOCK_ANIMATION_SECONDS. Without a shackle the turn is skipped and only the fall
// remains.
Task GoldRushStageContainer::UnlockAnimation(int delayMilliseconds, float topBorder) {
    // A lock lying wholly above the visible list is hidden at once, since nobody would see it
    // fall.
    if (Extensions::GetBottomPosition(lockRect).y > topBorder) {
        lockRect->SetActive(false);
        co_return;
    }
    co_await Delay(delayMilliseconds, Lifetime());
    if (lockRect->ChildCount() > 0) {
        co_await Tween::LocalRotate(lockRect->Child(0), SHACKLE_DEGREES, SHACKLE_SECONDS).Await(Lifetime());
    }
    Extensions::Punch(particlePosition, true);
    // The lock ends 50 below where it hung; Reset puts it back before the container is drawn
    // again.
    co_await Tween::LocalMoveY(lockRect, lockRect->LocalPosition().y - LOCK_DROP,
                               UNLOCK_ANIMATION_SECONDS - SHACKLE_SECONDS)
        .SetEase(Ease::InCubic)
        .Await(Lifetime());
    lockRect->SetActive(false);
}

// The page.

void GoldRushFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("itemUIsLayout", itemUIsLayout);
    fields.Required("scrollRect", scrollRect);
    fields.Required("descriptionText", descriptionText);
    fields.Required("goldRushItemUI", goldRushItemUI);
    fields.Required("topDescriptionText", topDescriptionText);
    fields.Required("bottomBar", bottomBar);
    fields.Required("bottomBarButton", bottomBarButton);
    fields.Required("bottomBarButtonText", bottomBarButtonText);
    fields.Required("rewardIconTemplates", rewardIconTemplates);
}

void GoldRushFullScreenPanel::Awake() {
    FindEvent<InGameEvents::GoldRush>();
}

void GoldRushFullScreenPanel::OnEnable() {
    // Subscribed only while the page is enabled, so purchases completed at other times do not
    // reach it.
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &GoldRushFullScreenPanel::OnPurchaseComplete);
}

void GoldRushFullScreenPanel::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

void GoldRushFullScreenPanel::Initialize(Ref<MenuController> menu) {
    // Made hidden, so it is initialised before it wakes.
    FindEvent<InGameEvents::GoldRush>();
    InGameEventFullScreenPanel::Initialize(menu);
    cancelButton->SetOnClick(this, [this] { Close(); });
    bottomBarButton->SetOnClick(this, [this] { OnBottomBarButtonClicked(); });
    // These three record the untouched layout, with the offer on view. They must be read before
    // FitStagesToOffer first moves anything, because it works from them as its baseline.
    stagesBottom = scrollRect->node->OffsetMin().y;
    descriptionY = descriptionText->node->AnchoredPosition().y;
    offerRoom = descriptionY - goldRushItemUI->node->AnchoredPosition().y;
    topDescriptionText->SetText(
        Starred("InGameEvents/GoldRush/ChanceToWin", Extensions::ToString(Rush().GetMaxAmountOfEarnableCoins(), true)));
}

// Spreads the pictures evenly over the stages, first on first and last on last. With 10 stages and
// 4 pictures, stage 5 gives 5 / 9 * 3 = 1.67 and so picture 2. Under the default rounding mode a
// tie goes to the even index: the middle of 3 stages with 2 pictures gives 0.5 and picture 0. At
// least one picture is needed.
const RewardIconTemplate& GoldRushFullScreenPanel::IconTemplateOf(int stage, int stageCount) const {
    const int last = static_cast<int>(rewardIconTemplates.size()) - 1;
    if (stageCount < 2 || last <= 0) {
        // One stage leaves nothing to spread the pictures over.
        return rewardIconTemplates.at(std::max(0, last));
    }
    const double at = static_cast<double>(stage) / (stageCount - 1) * last;
    return rewardIconTemplates.at(std::clamp(static_cast<int>(std::nearbyint(at)), 0, last));
}

void GoldRushFullScreenPanel::SetUIs() {
    GoldRush& rush = Rush();
    // Both scores are read before Open overwrites the last shown one, which is why Open has to
    // call this first.
    const int last = Track::LastShownScore(rush);
    const int current = Track::CurrentScore(rush);
    SetDescriptionText();
    const int count = rush.StageCount();
    if (!initialized) {
        // Built from the last stage down to the first, so index and stage run in opposite
        // directions: with 10 stages, container 0 holds stage 9.
        for (int stage = count - 1; stage >= 0; --stage) {
            const auto container =
                ObjectPoolController::Instance()->GetObject<GoldRushStageContainer>(ObjectType::GoldRushStageContainer);
            container->node->SetParent(itemUIsLayout, false);
            container->node->SetLocalScale(1);
            containers.push_back(container);
        }
        initialized = true;
    }
    // The containers are made once, but every opening shows what was earned since the last, also within one visit
    // of the menu.
    for (int at = 0; at < static_cast<int>(containers.size()); ++at) {
        const Ref<GoldRushStageContainer>& container = containers[at];
        const int stage = count - 1 - at;
        // The requirement passed on below is cumulative, so each container can compare it directly
        // with the run's total score.
        const GoldRushStageInfo& info = Track::GetStageInfo(rush, stage);
        container->Reset();
        container->Initialize(last, current, Track::GetCumulativeRequiredScore(rush, stage), FirstItemAmount(info.gift),
                              rush.IsPurchased(), info.isCollected, stage, IconTemplateOf(stage, count));
        container->SetButtonClick(rush.IsPurchased(), info.isCollected,
                                  [this, coin = container->CoinRect(), stage] { CollectCoinGift(coin, stage); });
    }
}

// Once the upgrade is bought and the track is full, the text depends on whether any stage is still
// uncollected. It is therefore set again after a purchase and after each claim.
void GoldRushFullScreenPanel::SetDescriptionText() {
    const GoldRush& rush = Rush();
    std::string key;
    if (rush.IsPurchased() && Track::CurrentScore(rush) >= Track::MaxScore(rush)) {
        const auto& stages = rush.RushData().stages->items;
        const bool anyLeft =
            std::ranges::any_of(stages, [](const GoldRushStageInfo& info) { return !info.isCollected; });
        key = anyLeft ? "UnclaimedRewards" : "Congratulations";
    } else {
        key = rush.IsPurchased() ? "InGameEvents/GoldRush/DescriptionAfterPurchase"
                                 : "InGameEvents/GoldRush/DescriptionBeforePurchase";
    }
    descriptionText->SetText(Phrases::Get(key));
}

// Opens the page in a fixed order: draw the old state, choose the stage to focus, record the new
// score as shown, fit the layout to the offer, then scroll and animate. Recording earlier would
// leave the bars nothing to animate.
Task GoldRushFullScreenPanel::Open(Action callback) {
    GoldRush& rush = Rush();
    const bool intro = rush.isReadyToActivation;
    GiftClaimed = false;
    SetUIs();
    InGameEventFullScreenPanel::Open(std::move(callback));

    const int lastStage = std::max(0, rush.StageCount() - 1);
    // An introduction focuses the last stage, other openings the stage last shown. The limits also
    // keep the index at 0 for a run without stages.
    int focus = intro ? lastStage : std::clamp(Track::LastShowedStageIndex(rush), 0, lastStage);
    // With the whole track done there is no progress to point at, so the first uncollected stage
    // is preferred. If stages 0 to 2 are collected, the focus goes to 3; if none is left, it stays
    // on the last.
    if (!intro && rush.IsPurchased() && Track::AreAllStagesCompleted(rush) && focus == lastStage) {
        const auto& stages = rush.RushData().stages->items;
        const auto left = std::ranges::find_if(stages, [](const GoldRushStageInfo& info) { return !info.isCollected; });
        if (left != stages.end()) {
            focus = static_cast<int>(left - stages.begin());
        }
    }
    // Kept before the two calls below overwrite it. With 7 shown and 12 won, UpdateItemUIs later
    // gets 7 and 12.
    const int before = Track::LastShownScore(rush);
    Track::SetLastShowedStageIndex(rush, rush.CurrentStageIndex());
    Track::SetLastShownScore(rush, Track::CurrentScore(rush));

    if (rush.IsPurchased()) {
        rush.SetPanelSeenAfterPurchase(true);
        actionButton->node->SetActive(false);
        goldRushItemUI->node->SetActive(false);
        FitStagesToOffer(false);
    } else {
        actionButton->node->SetActive(true);
        goldRushItemUI->node->SetActive(true);
        FitStagesToOffer(true);
        goldRushItemUI->TryToInitialize(rush.InAppProduct());
        goldRushItemUI->SetBadgeState(true, BadgeType::Bonus, "");
    }
    if (rush.eventState == InGameEventState::Completed) {
        cancelButton->node->SetActive(false);
        DisplayBottomBar();
    } else {
        cancelButton->node->SetActive(true);
        bottomBar->SetActive(false);
    }

    co_await NextFrame(Lifetime());
    // The list holds the last stage first.
    const int at = static_cast<int>(containers.size()) - 1 - focus;
    // A run without stages gives -1 here, and nothing is focused.
    if (at >= 0 && at < static_cast<int>(containers.size())) {
        Extensions::FocusOnItem(scrollRect, containers[at]);
    }
    if (intro) {
        co_await PlayScrollAnimation();
    } else {
        co_await Delay(OPENING_WAIT_MILLISECONDS, Lifetime());
    }
    // Started only after the wait or the scroll, so the bars move once the page has settled.
    UpdateItemUIs(before, Track::CurrentScore(rush));
}

// Scrolls from wherever the focus left the list to normalised position 1. Input is held off by the
// scoped object, which lives until this coroutine ends.
Task GoldRushFullScreenPanel::PlayScrollAnimation() {
    ScopedInputOff inputOff;
    co_await Delay(SCROLL_DELAY_MILLISECONDS, Lifetime());
    const float from = scrollRect->VerticalNormalizedPosition();
    co_await Tween::Value(this, from, 1.0f, SCROLL_SECONDS,
                          [scroll = scrollRect](float value) { scroll->SetVerticalNormalizedPosition(value); })
        .SetEase(Ease::InOutCubic)
        .Await(Lifetime());
}

void GoldRushFullScreenPanel::UpdateItemUIs(int lastShownScore, int currentScore) {
    const bool purchased = Rush().IsPurchased();
    // Goes from the first stage to the last. The bars are not awaited, so they move together: from
    // 7 to 12 won levels, a stage of 10 fills up while a stage of 15 stops at "12/15".
    for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
        if ((*it)->ProgressAnimationWillBePlayed) {
            (*it)->UpdateProgressBar(lastShownScore, currentScore, (*it)->RequiredScore, purchased);
        }
    }
}

// Grants one stage's gold, then flies a coin to its target. The grant, the mark and the local save
// all happen before the first wait, so a second call for the same stage finds it collected and
// does nothing.
Task GoldRushFullScreenPanel::CollectCoinGift(Ref<Node> coinRect, int stage) {
    GoldRush& rush = Rush();
    // GetStageInfo gives a const reference, but the mark has to land in the run's own stage. The
    // reference is not used after the first wait.
    auto& info = const_cast<GoldRushStageInfo&>(Track::GetStageInfo(rush, stage));
    if (info.isCollected || !info.gift || info.gift->consumableItems.empty()) {
        co_return;
    }
    const auto item = info.gift->consumableItems.front();
    GameEconomy::Instance()->CollectItem(item, CurrencyChangeSource::GoldRush, true, false);
    info.isCollected = true;
    // With the grant, so that no restart finds the gold both granted and owed.
    InGameEventSystem::Instance()->SaveEventDatas();
    co_await Delay(COIN_DELAY_MILLISECONDS, Lifetime());
    const auto coin = CurrencyObjectController::Instance()->GetCurrencyObject(COIN_TEMPLATE, item,
                                                                              {.rectSize = 250, .autoDisable = true});
    // Alone on the arcs that gifts rise on, it starts just above the picture.
    coin->node->SetPosition(Extensions::GetPositionOnMultipleArcs(coinRect->Position() - Vec2(0, 1), COIN_ARC_RADIUS,
                                                                  COIN_ARC_SPACING, COIN_ARC_DEGREES,
                                                                  COIN_ARC_MOST_OBJECTS, 1, 0, true));
    coin->node->SetLocalScale(COIN_SCALE);
    // The gold was already granted above, so the flight is told not to collect it again.
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectToTarget(
        CurrencyChangeSource::GoldRush, coin,
        {.duration = 1, .collectItem = false, .muteIndicator = false, .autoDisable = true});
    // Makes Close save to the cloud; the claim itself has so far been saved by SaveEventDatas
    // only.
    GiftClaimed = true;
    SetDescriptionText();
}

// Turns the page from locked to claimable without rebuilding it. Reached stages that are not
// collected get the claimable look, and each button gets a new handler, because the old one was
// made for an unbought run.
Task GoldRushFullScreenPanel::UnlockItemUIs() {
    ScopedInputOff inputOff;
    GoldRush& rush = Rush();
    const float top = Extensions::GetTopPosition(scrollRect).y;
    int delay = FIRST_UNLOCK_DELAY_MILLISECONDS;
    for (const Ref<GoldRushStageContainer>& container : containers) {
        // Not awaited, so the locks overlap. They start 100, 150, 200 milliseconds in and so on,
        // the last stage first.
        container->UnlockAnimation(delay, top);
        delay += UNLOCK_STEP_MILLISECONDS;
        const int stage = container->StageIndex;
        const bool collected = Track::GetStageInfo(rush, stage).isCollected;
        if (!collected && container->CompleteRatio >= 1 - 1e-4f) {
            container->SetPurchasedClaimableState();
        }
        container->SetButtonClick(true, collected,
                                  [this, coin = container->CoinRect(), stage] { CollectCoinGift(coin, stage); });
    }
    // Input returns after four fifths of one lock's animation time: a length of 1 second would
    // give 800 milliseconds. Locks that started late may still be falling then.
    co_await Delay(static_cast<int>(GoldRushStageContainer::UNLOCK_ANIMATION_SECONDS * 800), Lifetime());
}

// Reacts only to the run's own product, and only while the event has a UI controller. No gold is
// granted here; the player claims it stage by stage or through the bottom bar.
void GoldRushFullScreenPanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    GoldRush& rush = Rush();
    if (!IsProductOf(rush, id) || !rush.GetUIController()) {
        return;
    }
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    UnlockItemUIs();
    actionButton->node->SetActive(false);
    // The list takes over the offer's room only once the tile has shrunk away. The scale is
    // restored on the hidden node so that a later showing starts at full size.
    Tween::Scale(goldRushItemUI->node, 0, TICK_SECONDS).SetEase(Ease::InBack).OnComplete(this, [this] {
        goldRushItemUI->node->SetActive(false);
        goldRushItemUI->node->SetLocalScale(1);
        FitStagesToOffer(false);
    });
    goldRushItemUI->SetBadgeState(false, std::nullopt);
    SetDescriptionText();
    if (rush.eventState == InGameEventState::Completed) {
        // The purchase can change the claimable count, and with it the choice between the two
        // labels.
        SetBottomBarButtonText();
    }
}

void GoldRushFullScreenPanel::OnEventStateChanged(InGameEventState newState) {
    // A closed page needs no update, since Open checks the event's state itself.
    if (newState == InGameEventState::Completed && isActive) {
        cancelButton->node->SetActive(false);
        DisplayBottomBar();
    }
}

// Gives the offer's room to the list when the offer is gone. With the description at 300 and the
// offer at 100 the room is 200: the description moves down to 100 and the list's bottom edge drops
// by 200. Positions come from the recorded layout, so repeated calls do not add up.
void GoldRushFullScreenPanel::FitStagesToOffer(bool isOfferShown) {
    const float room = isOfferShown ? 0 : offerRoom;
    const Ref<Node> stages = scrollRect->node;
    stages->SetOffsets(Vec2(stages->OffsetMin().x, stagesBottom - room), stages->OffsetMax());
    descriptionText->node->SetAnchoredPosition(Vec2(descriptionText->node->AnchoredPosition().x, descriptionY - room));
}

Task GoldRushFullScreenPanel::DisplayBottomBar() {
    SetBottomBarButtonText();
    // A slide still running from an earlier call would fight the new starting position.
    Tween::KillTarget(bottomBar);
    const float height = bottomBar->Size().y;
    // Starts one full height down: a bar of 120 begins at -120 and slides up to 0.
    bottomBar->SetAnchoredPosition(Vec2(bottomBar->AnchoredPosition().x, -height));
    bottomBar->SetActive(true);
    co_await Delay(BAR_DELAY_MILLISECONDS, Lifetime());
    Tween::AnchorPosY(bottomBar, 0, BAR_SLIDE_SECONDS)
        .SetDelay(isActive ? BAR_SLIDE_DELAY_SECONDS : 0)
        .SetEase(Ease::OutBack, BAR_OVERSHOOT);
}

void GoldRushFullScreenPanel::SetBottomBarButtonText() {
    const bool claim = Rush().ClaimableGiftCount() > 0;
    bottomBarButtonText->SetText(Phrases::Get(claim ? "Claim" : "Continue"));
}

// With nothing to claim the button just closes the page. Otherwise it queues a command that
// collects the merged gold and then disables the event. The command holds the event and not the
// page, so it does not depend on the page while it runs.
void GoldRushFullScreenPanel::OnBottomBarButtonClicked() {
    GoldRush& rush = Rush();
    if (rush.ClaimableGiftCount() <= 0) {
        Close();
        return;
    }
    const Ref<GoldRush> event = inGameEvent.As<GoldRush>();
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [event]() -> Task {
                // Read when the command runs, not at the tap, so it reflects the stages still
                // uncollected by then.
                const auto gift = event->GetClaimableMergedGiftAfterPurchase();
                const auto screen = GiftSystem::Instance()->nonPackedGiftsUIController;
                screen->Initialize(Phrases::Get("InGameEvents/GoldRush/Title"), Phrases::Get("UnclaimedRewards"),
                                   false);
                // Marked and saved in the frame of the tap that grants it, so that no restart grants it twice.
                co_await screen->CollectGifts(
                    gift, CurrencyChangeSource::GoldRush,
                    {.forceIncrease = false, .activateGameUIEventSystem = true, .onClick = [event] {
                         event->SetReachedStagesAsCollected();
                         InGameEventSystem::Instance()->SaveEventDatas();
                     }});
                // Comes after the gifts have been collected, because the claim still needs the
                // run's stages.
                event->DisableEvent(true);
                // Releases the main flow for the next command, so it has to come last.
                CommandManager::CompleteCurrentCommand();
            },
            "GoldRushClaim"),
        true, true);
}

// A completed event may go only when no gold is left to claim; otherwise closing the page keeps
// it.
bool GoldRushFullScreenPanel::CanDisableOnClose() const {
    const GoldRush& rush = Rush();
    return rush.eventState == InGameEventState::Completed && rush.ClaimableGiftCount() <= 0;
}

void GoldRushFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    GoldRush& rush = Rush();
    // Covers a purchase made while the page was open, which Open could not yet have recorded.
    rush.SetPanelSeenAfterPurchase(rush.IsPurchased());
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    // Checked after the base class has closed the page. A disabled event skips the button's
    // progress and the separate cloud save below, as DisableEvent is itself asked to save to the
    // cloud.
    if (CanDisableOnClose()) {
        rush.DisableEvent(true);
        return;
    }
    if (const auto controller = rush.GoldRushUIController()) {
        controller->SetEventButtonProgressionOnPanelClose();
    }
    if (GiftClaimed) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

} // namespace GoldRushEvent

// The controller.

Ref<GoldRushEvent::GoldRushFullScreenPanel> GoldRushUIController::GoldRushFullScreenPanel() {
    return EventFullScreenPanel().As<GoldRushEvent::GoldRushFullScreenPanel>();
}

void GoldRushUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    MenuCommands::ShowNow(GoldRushFullScreenPanel());
}

void GoldRushUIController::OnEventStateChanged(InGameEventState state) {
    // A change that arrives before the page exists can be dropped, because Open reads the state
    // for itself.
    if (fullScreenPanel) {
        GoldRushFullScreenPanel()->OnEventStateChanged(state);
    }
}

int GoldRushUIController::ClaimableGiftCount() const {
    return GoldRush()->ClaimableGiftCount();
}

bool GoldRushUIController::HasNewsBesidesGifts() {
    return GoldRush()->UnlockedNewStage();
}

// Builds the menu button's progress for one stage. With a score of 12, 5 of it pending, and stage
// 2, it starts at 7, shows stage number 3 and, if withTarget is set, runs up to 12. Without it the
// target stays unset.
MenuButton::Progression GoldRushUIController::ProgressOfStage(int stage, int pending, bool withTarget) const {
    const auto rush = GoldRush();
    const int score = Track::CurrentScore(*rush);
    MenuButton::Progression progression{.current = score - pending,
                                        .max = Track::GetCumulativeRequiredScore(*rush, stage),
                                        .stageIndex = stage + 1,
                                        .showClaim = rush->ClaimableGiftCount() > 0};
    if (withTarget) {
        progression.target = score;
    }
    return progression;
}

} // namespace InGameEvents
