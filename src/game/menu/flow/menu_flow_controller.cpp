#include "game/menu/flow/menu_flow_controller.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/golden_win_streak_tutorial.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_catalogs.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/lives/daily_life_gift_panel.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/special/special_gifts.h"
#include "game/economy/special/special_time_period_gift_panel.h"
#include "game/event_face/events.h"
#include "game/event_face/season_pass.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_mini_icon_animator.h"
#include "game/menu/flow/pop_up_selection.h"
#include "game/menu/flow/quest_tutorial.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/startup/loading/readiness.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/intro/intro_flow_controller.h"

REGISTER_TYPE(MenuFlowController);

using CommonSignals::SetInputState;
using namespace MenuCommands;

namespace {

constexpr Vec2 COIN_SPAWN_POSITION{0, -2.5f};
constexpr int MOST_COINS = 10;
constexpr float LEVEL_UP_DELAY_SECONDS = 0.2f;
constexpr int PLAY_BUTTON_ANIMATION_MS = 500;
constexpr int SOCIAL_REWARD_DELAY_MS = 250;
constexpr float ENVIRONMENT_TRANSITION_DURATION_SHARE = 0.5f;
/// How long the menu, covered, waits for the next season's template; a slow download goes on behind the menu.
constexpr double NEXT_TEMPLATE_PATIENCE_MS = 3000;
/// How long a resume waits for the daily bonus's look: so many looks, so far apart.
constexpr int TEMPLATE_LOOKS = 40;
constexpr double TEMPLATE_LOOK_MS = 250;

/// Input is on only while the panel shows.
void QueueInteractivePanel(Ref<Panel> panel) {
    QueuePanel(panel, Instant([] { SetInputState(true); }));
    Queue("InputOff", Instant([] { SetInputState(false); }));
}

void OfferSeasonPassGifts() {
    if (SeasonPass::IsReadyToCollectGifts()) {
        ShowNext(SeasonPass::CompletePanel());
    }
}

void QueueSeasonPassResults() {
    if (SeasonPass::IsLeagueCompletePanelDue()) {
        QueueInteractivePanel(SeasonPass::LeagueCompletePanel());
    }
    if (SeasonPass::IsDetailedOfferDue()) {
        QueueInteractivePanel(SeasonPass::DetailedOfferPanel());
    }
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(Instant(OfferSeasonPassGifts), "ZudOrivGifts"),
                                          true, false);
}

void ReleaseAvatarPanel() {
    ZubZorphServices::AvatarService().canAvatarClaimPanelBePushedToFlow = true;
    ZubZorphServices::AvatarService().TryToPushAvatarPanel(true);
}

/// Decided when its turn comes, after the pass's bar has shown the last win: that may be what ends the first pass. A
/// pass that has ended fetches the next season's template first, and the book slides to it at once; when the
/// download is slow, it slides on a later visit instead.
Task PrepareNextEnvironment() {
    if (!SeasonPass::IsSceneryTransitionReady() && !SeasonPass::IsActive() &&
        InGameEvents::Events::WindowToDownloadAssetsAhead(InGameEvents::InGameEventType::ZudOriv)) {
        co_await WithTimeout(SeasonPass::TryToDownloadNextLook(), NEXT_TEMPLATE_PATIENCE_MS);
    }
    if (SeasonPass::IsSceneryTransitionReady()) {
        co_await SeasonPass::CompleteSceneryWithAnimation(ENVIRONMENT_TRANSITION_DURATION_SHARE);
    }
}

Task AnimateEvents() {
    co_await InGameEvents::Events::AnimateSelfAnimations();
    SetInputState(false);
}

Task CollectSpecialLevelGifts(Gifts::ConsumableItems items) {
    const Ref<NonPackedGiftsUIController> presenter = GiftSystem::Instance()->nonPackedGiftsUIController;
    const std::string level = std::to_string(UserDataController::Instance()->shownLevelIndex);
    presenter->Initialize(Phrases::Get("Congratulations"),
                          Strings::Replace(Phrases::Get("BeatLevelsUnlockRewards"), "*", level), true);
    co_await presenter->CollectGifts(Gifts::Gift::Of(items), CurrencyChangeSource::SpecialLevelGift,
                                     {.onClick = [] { SpecialLevelGifts::Instance()->SaveCollectedLevelIndex(); }});
    SetInputState(false);
}

} // namespace

void MenuFlowController::Describe(Fields& fields) {
    fields.Required("menuController", menuController);
    fields.Required("goldIndicator", goldIndicator);
    fields.Required("miniIconAnimator", miniIconAnimator);
    fields("goldenWinStreakTutorial", goldenWinStreakTutorial);
    fields("questTutorial", questTutorial);
    fields("introFlowController", introFlowController);
}

void MenuFlowController::Start() {
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &MenuFlowController::OnApplicationPauseAction);
    TryToPlaySocialRewardAnimation(false);
    Initialize();
}

std::shared_ptr<Commands::BaseCommand> MenuFlowController::CommandFor(std::string name, Step step) {
    const Ref<MenuFlowController> self = this;
    return Commands::BaseCommand::Create([self, step] { return self ? std::invoke(step, *self) : Task(); },
                                         std::move(name));
}

void MenuFlowController::QueueStep(std::string name, Step step) {
    CommandManager::PushCommandInMainFlow(CommandFor(std::move(name), step), false, false);
}

Task MenuFlowController::Initialize() {
    WinStreakSystem::Instance()->CheckStreakCalendar();
    // A menu opened on a requested tab queues nothing, and hands touch to that tab, which opens a frame later: the
    // mini-games tab holds it off while it collects a win. Handed over now, not once the pass is ready, which may come
    // after the tab has switched it off, or after the tab has opened and forgotten the request.
    const bool opensOnATab = MenuUIController::menuTabToNavigate->has_value();
    SetInputState(opensOnATab);
    co_await Readiness::WaitForZudOriv();
    Lifetime().ThrowIfCancelled();
    if (opensOnATab) {
        SeasonPass::TryToSetTaskIconButton();
        co_return;
    }
    SetInputState(false);
    SeasonPass::TryToSetTaskIconButton();

    ZubZorphServices::AvatarService().canAvatarClaimPanelBePushedToFlow = false;
    QueueSeasonPassResults();
    Queue("AvatarPanel", Instant(ReleaseAvatarPanel));
    if (QuestSystem::Instance() && QuestSystem::Instance()->IsReadyToClaimReward()) {
        Queue("QuestReward", [] { return QuestSystem::Instance()->ClaimWaitingGift(); });
    }
    if (UserDataController::Instance()->IsReadyToIncreaseLevel()) {
        PlayLevelUpAnimations();
    } else {
        PlayDefaultAnimations();
    }
    GiftSystem::Instance()->TryToCollectMutedGifts(false);
    Queue("ButtonMessages", Instant([] { InGameEvents::Events::DisplayButtonMessages(); }));
    CommandManager::Next();
}

void MenuFlowController::PlayLevelUpAnimations() {
    CommandManager::PushCommandInMainFlow(Commands::DelayCommand::Create(LEVEL_UP_DELAY_SECONDS), false, false);
    if (LevelManager::Instance()->CachedLevelReward() > 0) {
        QueueStep("LevelReward", &MenuFlowController::CollectLevelReward);
    }
    Queue("EventAnimations", AnimateEvents);
    if (introFlowController && introFlowController->CurrentFlowType() == IntroFlowType::IntroduceEnvironment) {
        QueueStep("IntroFlow", &MenuFlowController::IntroduceEnvironment);
    }
    QueueStep("EventIcons", &MenuFlowController::AnimateEventIcons);
    Queue("EnvironmentTransition", PrepareNextEnvironment);
    QueueGifts();
    QueueStep("LevelUp", &MenuFlowController::AdvancePlayButton);
}

void MenuFlowController::PlayDefaultAnimations() {
    Queue("EventAnimations", AnimateEvents);
    Queue("EnvironmentTransition", PrepareNextEnvironment);
    QueueGifts();
    QueueStep("PopUps", &MenuFlowController::ShowPopUps);
}

void MenuFlowController::QueueGifts() {
    if (const Gifts::ConsumableItems items = SpecialLevelGifts::Instance()->GetGifts(); !items.empty()) {
        Extensions::ActivateMultipliers(items);
        Queue("SpecialLevelGifts", [items] { return CollectSpecialLevelGifts(items); });
    }
    for (const SpecialTimePeriodGift& gift : SpecialTimePeriodGifts::Instance()->GetGifts(Clock::Now())) {
        const Ref<SpecialTimePeriodGiftPanel> panel = menuController->menuUIController->SpecialTimePeriodGiftPanel();
        ShowLast(panel, [panel, gift] { return panel->SetUI(gift); });
    }
    LifeSystem::Instance()->CheckDailyExtraFreeLives();
}

Task MenuFlowController::CollectLevelReward() {
    // The wallet has the gold already: the counter only catches up.
    const Ref<CurrencySystem> wallet = CurrencySystem::Instance();
    const int reward = LevelManager::Instance()->CachedLevelReward();
    const int countBefore = wallet->GetGoldCount() - reward;
    const int coinCount = std::min(reward, MOST_COINS);
    SpawnCoins(reward, coinCount);
    LevelManager::Instance()->SetCachedLevelReward(0);
    co_await DelaySeconds(wallet->moveDurationMenu + wallet->scaleDurationMenu, Lifetime());
    co_await CountGoldUp(countBefore, wallet->GetGoldCount(), wallet->delayBetweenEachCoinMenu * coinCount);
    wallet->OnGoldCountChanged(wallet->GetGoldCount());
}

Task MenuFlowController::AnimateEventIcons() {
    co_await miniIconAnimator->AnimateEventIcons();
    UserDataController::Instance()->SetIsReadyToIncreaseLevel(false);
}

Task MenuFlowController::AdvancePlayButton() {
    SetInputState(false);
    menuController->menuUIController->PlayButtonAnimation(UserDataController::Instance()->GetLevelIndexType(), true);
    co_await Delay(PLAY_BUTTON_ANIMATION_MS, Lifetime());
    SetInputState(true);
    hasCheckedPopUps = true;
    PopUpSelection(*this, true).CheckPopUps();
}

Task MenuFlowController::IntroduceEnvironment() {
    // The flow's items are the pass's to build; the menu runs only the introduction.
    const Ref<IntroFlowController> intro = introFlowController;
    co_await intro->Initialize();
    if (intro) {
        co_await intro->Execute();
    }
    // The play button's turn gives the input back.
    SetInputState(false);
}

Task MenuFlowController::ShowPopUps() {
    SetInputState(true);
    hasCheckedPopUps = true;
    PopUpSelection(*this, false).CheckPopUps();
    return {};
}

void MenuFlowController::OnApplicationPauseAction(bool paused) {
    if (!paused) {
        TryToPlaySocialRewardAnimation(true);
        TryToGreetANewDay();
    }
}

Task MenuFlowController::TryToGreetANewDay() {
    // The game's clock catches up with the time away in the resume's later actions.
    co_await NextFrame(Lifetime());
    const Ref<GameManager> game = GameManager::Instance();
    if (!hasCheckedPopUps || !game || !game->menuController) {
        co_return;
    }
    const bool isBonusDue = co_await IsDailyBonusReadyToShow();
    MenuUIController& menu = *menuController->menuUIController;
    // Behind whatever the menu still shows; an idle menu opens them at once.
    const bool isIdle = !CommandManager::IsThereAnyCommandInFlow();
    if (const Ref<Panel> panel = menu.DailyBonusPanel(); isBonusDue && !panel->IsActiveInHierarchy()) {
        MenuCommands::QueuePanel(panel, MenuCommands::Instant([panel] { panel->Initialize(); }));
    }
    // The menu's own pass offers the gift only before the run's first level; a game kept open into the next day is
    // greeted all the same.
    if (!isDebugMode && LifeSystem::Instance()->CheckDailyLifeGift()) {
        if (const Ref<Panel> panel = menu.DailyLifeGiftPanel(); !panel->IsActiveInHierarchy()) {
            MenuCommands::QueuePanel(panel);
        }
    }
    if (isIdle) {
        CommandManager::Next();
    }
}

TaskOf<bool> MenuFlowController::IsDailyBonusReadyToShow() {
    const Ref<DailyBonusSystem> bonus = DailyBonusSystem::Instance();
    if (!bonus || !bonus->CheckDailyBonus()) {
        co_return false;
    }
    // The look of the calendar is let go between showings. Both looks are awaited before the pop-up's own question
    // reads one: the fallback, loaded at once, would otherwise stand in for the named one on every day that comes
    // while the game waits in the background.
    bonus->InitializeTemplate();
    for (int look = 0; look < TEMPLATE_LOOKS && bonus && bonus->IsFetchingTemplates(); ++look) {
        co_await Delay(TEMPLATE_LOOK_MS, Lifetime());
    }
    co_return bonus && bonus->Template();
}

void MenuFlowController::TryToPlaySocialRewardAnimation(bool interrupt) {
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::waitingSocialRewardType) || !socialRewardCommand.expired()) {
        return;
    }
    const auto command = CommandFor("SocialFollowReward", &MenuFlowController::AnimateSocialFollowReward);
    socialRewardCommand = command;
    doesSocialRewardInterrupt = interrupt;
    CommandManager::PushCommandInMainFlow(command, interrupt, true);
}

bool MenuFlowController::IsSocialRewardTakingOver() const {
    return doesSocialRewardInterrupt && !socialRewardCommand.expired();
}

Task MenuFlowController::AnimateSocialFollowReward() {
    const auto kind = QZPlayerPrefs::GetEnum<Gifts::GiftCollectionType>(PlayerprefKeys::waitingSocialRewardType);
    const Gifts::ConsumableItems gifts = Gifts::CommonGiftCollections::Instance()->GetGifts(kind);
    // A damaged key names no reward. Forgotten, it cannot hold the menu's input on every start.
    if (gifts.empty()) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::waitingSocialRewardType);
        co_return;
    }
    const int amount = gifts.front()->Amount();
    SetInputState(false);
    co_await Delay(SOCIAL_REWARD_DELAY_MS, Lifetime());
    const Ref<CurrencySystem> wallet = CurrencySystem::Instance();
    SpawnCoins(amount, MOST_COINS);
    co_await DelaySeconds(wallet->moveDuration + wallet->scaleDuration, Lifetime());
    co_await CountGoldUp(wallet->GetGoldCount(), wallet->GetGoldCount() + amount,
                         wallet->scaleDuration + wallet->delayBetweenEachCoin * (MOST_COINS - 1));

    if (QZPlayerPrefs::HasKey(PlayerprefKeys::waitingSocialRewardType)) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::waitingSocialRewardType);
        GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, amount),
                                             CurrencyChangeSource::SocialFollowReward);
    }
    SetInputState(true);
}

void MenuFlowController::SpawnCoins(int amount, int coinCount) {
    CurrencySystem::Instance()->SpawnTurningGold(amount, coinCount, COIN_SPAWN_POSITION, goldIndicator->Origin(),
                                                 CurrencySystem::CoinFlight::Menu, true);
}

Task MenuFlowController::CountGoldUp(int from, int to, float seconds) {
    return Tween::IntValue(this, from, to, seconds, [this](int shown) { goldIndicator->SetGoldCountText(shown); })
        .Await(Lifetime());
}
