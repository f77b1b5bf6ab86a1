/*
 * Draws the life counter from LifeSystem's record and opens the inbox or the store on a click.
 * While enabled it listens to LifeSystem's signals, which hand it the record or the number of
 * waiting lives, so it keeps no copy of either. Both the count and the timer setters recheck the
 * heart, because unlimited time can begin or end with either update.
 */
#include "game/economy/lives/life_indicator.h"

#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/text/text.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/neighbours.h"
#include "game/economy/store_visits.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/labels.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"

REGISTER_TYPE(LifeIndicator);

namespace {

// Compared after the timer is cut to whole seconds; `SetTimer` shows this value as full lives even
// when the count is below the maximum.
constexpr int STOPPED_TIMER = -1;

// One waiting life is enough, whatever the state of the team service. With none waiting, the inbox
// still counts as present unless that service is disabled or passive.
bool HasInbox() {
    const SystemState teams = ZubZorphServices::TeamService().CurrentState();
    return LifeSystem::Instance()->ConsumableUserLifeCount() > 0 ||
           (teams != SystemState::Disabled && teams != SystemState::Passive);
}

} // namespace

void LifeIndicator::Describe(Fields& fields) {
    CurrencyIndicator::Describe(fields);
    fields.Required("classicHeart", classicHeart);
    fields.Required("infinityHeart", infinityHeart);
    fields.Required("countText", countText);
    fields("consumableUserLifeInfoCountBackground", consumableUserLifeInfoCountBackground);
    fields("consumableUserLifeInfoCountText", consumableUserLifeInfoCountText);
    fields("plusSign", plusSign);
}

void LifeIndicator::OnEnable() {
    CurrencyIndicator::OnEnable();
    const auto& lives = LifeSystem::Instance();
    lives->OnLifeCountIncreased.Subscribe(this, [this] { OnLifeCountIncreasedEvent(); });
    lives->OnSetLifeCountText.Subscribe(this, &LifeIndicator::SetLifeCount);
    lives->OnSetTimerText.Subscribe(this, &LifeIndicator::SetTimer);
    lives->OnUserLifeInfoCountChanged.Subscribe(this, &LifeIndicator::SetConsumableUserLifeCount);
    // The signals tell only of later changes, so the present state is drawn once by hand.
    SetLifeCount(lives->GetLifeData());
    SetTimer(lives->GetLifeData());
    SetConsumableUserLifeCount(lives->ConsumableUserLifeCount());
}

void LifeIndicator::OnDisable() {
    CurrencyIndicator::OnDisable();
    // The singleton may already be gone when the counter is disabled, for example while the game
    // shuts down.
    if (const auto& lives = LifeSystem::Instance()) {
        lives->OnLifeCountIncreased.Unsubscribe(this);
        lives->OnSetLifeCountText.Unsubscribe(this);
        lives->OnSetTimerText.Unsubscribe(this);
        lives->OnUserLifeInfoCountChanged.Unsubscribe(this);
    }
}

void LifeIndicator::CheckHeartIcon() {
    const bool isUnlimited = LifeSystem::Instance()->IsInfinityTimerActive();
    SetIcon(isUnlimited ? infinityHeart : classicHeart);
    countText->node->SetActive(!isUnlimited);
    if (plusSign) {
        plusSign->SetActive(!isUnlimited);
    }
}

void LifeIndicator::SetLifeCount(const LifeData& lifeData) {
    CheckHeartIcon();
    countText->SetText(std::to_string(lifeData.lifeCount));
}

void LifeIndicator::SetTimer(const LifeData& lifeData) {
    CheckHeartIcon();
    // Unlimited time hides the refill: with 90 seconds of it left and 300 on `classicTimer`, the
    // label shows 90.
    const bool isUnlimited = lifeData.InfinityTimer() > 0;
    const int seconds = Numbers::ToInt(isUnlimited ? lifeData.InfinityTimer() : lifeData.classicTimer);
    const bool isFull = !isUnlimited && (lifeData.IsFull() || seconds == STOPPED_TIMER);
    SetText(isFull ? Phrases::Get("Full") : Extensions::GetTimeBasedStr(seconds, true, true));
}

void LifeIndicator::SetConsumableUserLifeCount(int count) {
    // The badge is optional, but a prefab that binds its background must bind its text too, since
    // only the background is tested.
    if (consumableUserLifeInfoCountBackground) {
        consumableUserLifeInfoCountBackground->SetActive(count > 0);
        consumableUserLifeInfoCountText->SetText(std::to_string(count));
    }
}

void LifeIndicator::OnClickAction() {
    using enum InAppStore::StoreOpeningSource;
    // The inbox opens only from the menu; during a level a click leads to the store even when
    // received lives wait.
    if (Economy::IsInMenu() && HasInbox()) {
        const Ref<Panel> inbox = GameManager::Instance()->menuController->menuUIController->UserLifePanel();
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(inbox), true, true);
    } else {
        Economy::OpenStoreFromCounter({LifeIndicatorMenu, LifeIndicatorGamePlay});
    }
}
