/*
 * Pays out the gifts still claimable when a season pass is over, then ends the pass. Open lists
 * them as popping tiles, grants and saves them before its first wait, and keeps input off until
 * the claim button has grown. Close hands over to Finish, which disables the event, hides the
 * panel, flies the granted gifts to their counters and may play an environment change before the
 * base close runs. `granted` carries the gifts from Open to Finish.
 */
#include "game/events/season_pass/ui/zud_oriv_complete_panel.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(ZudOrivCompletePanel);

using namespace InGameEvents;

namespace {

constexpr float POP_SECONDS = 0.5f;
constexpr float POP_GAP_SECONDS = 0.1f;
constexpr int AFTER_FLIGHT_MS = 500;
constexpr float TRANSITION_SHARE = 0.5f;
/// The grid of what is left: at least three columns, one more for each five items, and smaller cells past four.
constexpr float DEFAULT_CELL_SIZE = 250;
constexpr int DEFAULT_COLUMN_COUNT = 4;
constexpr int MIN_COLUMN_COUNT = 3;
constexpr int ITEMS_PER_COLUMN = 5;
constexpr int AVATAR_TEMPLATE = 3;

// Twelve items give (12 + 4) / 5 = 3 columns at the full 250. Twenty-three give 5 columns and a
// side of 250 * sqrt(4 / 5), about 224. The root makes the cell's area, not its side, shrink in
// step with the columns.
void ArrangeGrid(GridLayout& grid, int itemCount) {
    const int columns = std::max(MIN_COLUMN_COUNT, (itemCount + ITEMS_PER_COLUMN - 1) / ITEMS_PER_COLUMN);
    const float cell =
        DEFAULT_CELL_SIZE * std::sqrt(std::min(static_cast<float>(DEFAULT_COLUMN_COUNT) / columns, 1.0f));
    grid.SetConstraintCount(columns);
    grid.SetCellSize(Vec2(cell));
}

} // namespace

void ZudOrivCompletePanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("titleText", titleText);
    fields("headerTextAnimator", headerTextAnimator);
    fields.Required("rewardsLayout", rewardsLayout);
    fields.Required("rewardPanelClaimTransform", rewardPanelClaimTransform);
    fields.Required("rewardPrefab", rewardPrefab);
    fields.Operation("Claim", [this] { Close(); });
}

void ZudOrivCompletePanel::Awake() {
    FindEvent<ZudOriv>();
}

bool ZudOrivCompletePanel::Displayable() {
    // Asked before the hidden panel has ever woken.
    const Ref<ZudOriv> pass = inGameEvent ? inGameEvent.As<ZudOriv>() : FindEvent<ZudOriv>();
    return pass && pass->GetClaimableGiftCount(pass->StageIndex()) > 0;
}

Task ZudOrivCompletePanel::Open(Action callback) {
    // Tested after the wait below, when the panel may have been destroyed.
    const Ref<ZudOrivCompletePanel> self = this;
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    // Close leaves the flag set, so a panel opened again could not be closed without this.
    isClosing = false;
    InGameEventFullScreenPanel::Open();
    titleText->SetText(pass->HeaderText());
    if (headerTextAnimator) {
        headerTextAnimator->Initialize();
        headerTextAnimator->AnimateTexts();
    }
    CommonSignals::SetInputState(false);
    // Tiles of an earlier opening go. Pooled nodes are spared, since they belong to their pool and
    // not to this panel.
    for (const Ref<Node>& old : rewardsLayout->Children()) {
        if (!old->Get<PoolObject>()) {
            Destroy(old);
        }
    }
    Gifts::GiftItems gifts = pass->CheckAllClaimableGifts();
    ArrangeGrid(*rewardsLayout->Get<GridLayout>(), static_cast<int>(gifts.size()));
    // Sorted before the loop and the grant: the order sets both the pop delays and the avatars'
    // priorities.
    Extensions::SortByPriority(gifts);
    for (size_t index = 0; index < gifts.size(); ++index) {
        const Ref<Node> shown = Show(gifts[index]);
        // A gift without a tile is still granted and still uses up its index, so the next tile
        // pops 0.1 s later than it otherwise would.
        if (!shown) {
            continue;
        }
        shown->SetLocalScale(0);
        Tween::Scale(shown, 1, POP_SECONDS)
            .SetEase(Ease::OutBack)
            .SetDelay(POP_GAP_SECONDS * static_cast<float>(index));
    }
    // Granted before the wait, so leaving during the pops loses nothing.
    CollectClaimableGifts(gifts);
    Tween::KillTarget(rewardPanelClaimTransform);
    rewardPanelClaimTransform->SetLocalScale(0);
    // The button follows the last tile. With six gifts that tile starts at 0.5 s and ends at 1.0
    // s, the button starts at 1.1 s, and input returns at about 1.6 s.
    co_await Tween::Scale(rewardPanelClaimTransform, 1, POP_SECONDS)
        .SetEase(Ease::OutBack)
        .SetDelay(POP_GAP_SECONDS * static_cast<float>(gifts.size()) + POP_SECONDS)
        .Await(Lifetime());
    if (self) {
        CommonSignals::SetInputState(true);
    }
}

Ref<Node> ZudOrivCompletePanel::Show(const std::shared_ptr<Gifts::IGiftItem>& gift) {
    if (std::dynamic_pointer_cast<Gifts::CollectableAvatar>(gift)) {
        return RewardPictures::Make(gift, AVATAR_TEMPLATE,
                                    {.parent = rewardsLayout, .rectSize = DEFAULT_CELL_SIZE, .autoDisable = true});
    }
    // Event tokens are granted but not shown.
    const auto counted = std::dynamic_pointer_cast<Gifts::ConsumableItem>(gift);
    if (!counted || !counted->GetIconSprite()) {
        return nullptr;
    }
    const Ref<Node> tile = Instantiate(rewardPrefab, rewardsLayout);
    tile->Find("Icon")->Get<Image>()->SetSprite(counted->GetIconSprite());
    tile->Find("Amount")->Get<Text>()->SetText(counted->AmountString());
    return tile;
}

void ZudOrivCompletePanel::CollectClaimableGifts(const Gifts::GiftItems& gifts) {
    const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>();
    int avatarPriority = 0;
    for (const auto& gift : gifts) {
        // Only avatars advance the number: avatar, currency, avatar get 0, none and 1. The items
        // are shared pointers, so the caller's list sees the new values too.
        if (const auto avatar = std::dynamic_pointer_cast<Gifts::CollectableAvatar>(gift)) {
            avatar->displayingPriority = avatarPriority++;
        }
    }
    // Muting has to come before the grant: the amounts are added now, while their flight to the
    // counters waits for Finish.
    for (const auto& gift : gifts) {
        if (const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(gift)) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(counted);
        }
    }
    GameEconomy::Instance()->CollectItems(gifts, CurrencyChangeSource::ZudOrivCompletePanel, true, false);
    pass->SetAllClaimableGiftToCollected();
    // Stored with what they grant, or a game killed now would grant them again.
    InGameEventSystem::Instance()->SaveEventDatas();
    // Built afresh on each opening, so that Finish flies only these gifts and not those of an
    // earlier one.
    granted = std::make_shared<Gifts::Gift>();
    granted->AddGiftItems(gifts);
}

void ZudOrivCompletePanel::Close(Action callback, bool ignoreCommand) {
    // Finish runs over several waits, and a second tap meanwhile must not start it again.
    if (isClosing) {
        return;
    }
    isClosing = true;
    Finish(std::move(callback), ignoreCommand);
}

Task ZudOrivCompletePanel::Finish(Action callback, bool ignoreCommand) {
    const Ref<ZudOrivCompletePanel> self = this;
    CommonSignals::SetInputState(false);
    if (const Ref<ZudOriv> pass = inGameEvent.As<ZudOriv>()) {
        pass->DisableEvent(true);
    }
    // Only hides the panel. The base close, which takes the callback, comes last, after the flight
    // and any transition.
    SetState(false);
    if (granted && !granted->AllItems().empty()) {
        co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectMutedGifts(
            granted, CurrencyChangeSource::ZudOrivCompletePanel, false, false, false);
    }
    co_await Delay(AFTER_FLIGHT_MS);
    // The next season's look may be here already: the menu then turns to it.
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
        self && environments && environments->IsNewTemplateAvailable()) {
        co_await environments->CompleteEnvironmentTemplateWithAnimation(TRANSITION_SHARE);
    }
    // Asked again, since the panel may have gone during the transition as well.
    if (self) {
        InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    }
}
