/*
 * Fills the warning pages with the numbers of the event or streak that each is bound to. A base
 * class finds the feature by the type set in the page's fields and keeps it, and the page's own
 * getter casts it to the kind it needs. Initialize then reads the feature, writes the texts and
 * bars, and calls the base Initialize, which shows the page. Apart from the album's page, those
 * that override Initialize use the feature unchecked, so it must exist and be of the right kind by
 * then.
 */
#include "game/level_ui/continue/event_fields.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/progression_bar.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/races/streak_race/streak_indicator.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/extensions/texts.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(InGameEventCustomField);
REGISTER_TYPE(WinStreakCustomField);
REGISTER_TYPE(GoldenStreakCustomField);
REGISTER_TYPE(SurvivalRoadCustomField);
REGISTER_TYPE(TeamJourneyCustomField);
REGISTER_TYPE(ZudOrivCustomField);
REGISTER_TYPE(StreakRaceCustomField);
REGISTER_TYPE(StreakPathCustomField);
REGISTER_TYPE(FirstTryCollectionCustomField);
REGISTER_TYPE(CollectAndWinCustomField);

using namespace InGameEvents;

namespace {

constexpr float RADIAL_FILL_SECONDS = 0.5f;
// Parts of phrase keys, not texts to show: they must be spelled as in the keys.
constexpr std::array CHESTS_BY_STAGE{"Bronze", "Silver", "Gold"};
constexpr int FIRST_PASS_INDEX = 1;

std::string Progress(int count, int target) {
    return fmt::format("{}/{}", count, target);
}

} // namespace

void InGameEventCustomField::Describe(Fields& fields) {
    // Ties the page to its event: every typed getter of the subclasses goes through this value.
    fields.Required("inGameEventType", inGameEventType);
}

const Ref<InGameEvent>& InGameEventCustomField::InGameEvent() {
    // An empty result is not remembered as an answer, so the lookup is repeated on each call until
    // the event is there.
    if (!inGameEvent) {
        inGameEvent = InGameEventSystem::Instance()->GetInGameEvent(inGameEventType);
    }
    return inGameEvent;
}

void WinStreakCustomField::Describe(Fields& fields) {
    fields.Required("streakType", streakType);
}

const Ref<WinStreakBase>& WinStreakCustomField::WinStreakBase() {
    if (!winStreak) {
        winStreak = WinStreakSystem::Instance()->GetWinStreak(streakType);
    }
    return winStreak;
}

Ref<GoldenStreak> GoldenStreakCustomField::GoldenStreak() {
    // The leading colons reach the class, because within this scope the bare name means the
    // method. The other typed getters qualify their types for the same reason.
    return WinStreakBase().As<::GoldenStreak>();
}

void GoldenStreakCustomField::Describe(Fields& fields) {
    WinStreakCustomField::Describe(fields);
    fields.Required("countText", countText);
    fields.Required("filledImage", filledImage);
    fields.Required("pieceLayout", pieceLayout);
}

void GoldenStreakCustomField::Initialize() {
    const Ref<::GoldenStreak> streak = GoldenStreak();
    const int maxLevel = streak->MaxStreakLevel();
    countText->SetText(Progress(streak->StreakCount(), maxLevel));
    // A streak of 4 out of 10 fills 0.4 of the image. Without the casts, integer division would
    // give 0 for everything below the full streak.
    filledImage->SetFillAmount(static_cast<float>(streak->StreakCount()) / static_cast<float>(maxLevel));
    ContinuePanelCustomField::Initialize();
}

void GoldenStreakCustomField::Start() {
    // Copies join the same layout and so become models in their turn. With pieces A and B and a
    // maximum of 5, copying children 0, 1 and 2 gives A B A B A. The layout needs at least one
    // piece to start from, and one that is already full gets no more. The limit is the class
    // constant, while the text and the fill use the streak's own maximum.
    for (int model = 0; pieceLayout->ChildCount() < ::GoldenStreak::MAX_STREAK_LEVEL; ++model) {
        Instantiate(AnyNode(pieceLayout->Child(model)), pieceLayout);
    }
}

Ref<SurvivalRoad> SurvivalRoadCustomField::SurvivalRoad() {
    return InGameEvent().As<::InGameEvents::SurvivalRoad>();
}

void SurvivalRoadCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("radialBar", radialBar);
    fields.Required("currentStepIndexText", currentStepIndexText);
}

void SurvivalRoadCustomField::Initialize() {
    const Ref<::InGameEvents::SurvivalRoad> road = SurvivalRoad();
    // The bar and the text take the same step and count, so the two agree.
    radialBar->SetFillAmount({}, {.current = road->CurrentStepIndex(),
                                  .max = road->StepCount(),
                                  .showClaim = true,
                                  .duration = RADIAL_FILL_SECONDS});
    currentStepIndexText->SetText(Progress(road->CurrentStepIndex(), road->StepCount()));
    ContinuePanelCustomField::Initialize();
}

Ref<TeamJourney> TeamJourneyCustomField::TeamJourney() {
    return InGameEvent().As<::InGameEvents::TeamJourney>();
}

void TeamJourneyCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("progressBarText", progressBarText);
    fields.Required("chest", chest);
}

void TeamJourneyCustomField::Initialize() {
    const Ref<::InGameEvents::TeamJourney> journey = TeamJourney();
    const int stage = journey->CurrentStageIndex();
    // Later stages stay at the last metal: stage 1 gives Silver, while stage 5 is held at index 2,
    // Gold. The comparison is unsigned, so a negative stage would turn into a huge number and also
    // end at Gold.
    const char* metal = CHESTS_BY_STAGE[std::min<std::size_t>(stage, CHESTS_BY_STAGE.size() - 1)];
    // Stage 0 asks for the phrase "InGameEvents/TeamJourney/Warning/LosingBronzeChest".
    descriptionText->SetPhrase(fmt::format("InGameEvents/TeamJourney/Warning/Losing{}Chest", metal));
    const int target = journey->GetCumulativeRequiredScore(stage);
    // The target stands on both sides, so a target of 50 reads "50/50" whatever the current score
    // is. It is the cumulative score up to this stage, not the stage's own share.
    progressBarText->SetText(Progress(target, target));
    // Without a gift for the stage, the chest stays as it was.
    if (const std::shared_ptr<Gifts::Gift> gift = journey->StageGift(stage)) {
        // A gift without collection info passes a default one. The click handler captures its own
        // reference to the chest rather than the page, and opens the details above it.
        chest->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                          Gifts::GiftBundleObjectState::Close, gift, [chest = chest] {
                              GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                                  chest, GameUIController::Position::Above);
                          });
    }
    ContinuePanelCustomField::Initialize();
}

Ref<ZudOriv> ZudOrivCustomField::ZudOriv() {
    return InGameEvent().As<::InGameEvents::ZudOriv>();
}

void ZudOrivCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("progressRateText", progressRateText);
    fields.Required("targetIndicator", targetIndicator);
}

void ZudOrivCustomField::Initialize() {
    ContinuePanelCustomField::Initialize();
    const Ref<::InGameEvents::ZudOriv> pass = ZudOriv();
    const int stage = pass->CurrentStageIndex();
    // Both conditions count: a later pass that is locked, or the first one once unlocked, takes
    // the stage's required score instead.
    const bool isIntroduction = pass->eventIndex == FIRST_PASS_INDEX && pass->IsLocked();
    // The last shown score may be negative and only its size is displayed, so -30 reads "30/30".
    // As in the team journey, both sides are the same number.
    const int target = isIntroduction ? std::abs(pass->LastShownScore()) : pass->GetRequiredScore(stage);
    targetIndicator->Initialize(stage);
    progressRateText->SetText(Progress(target, target));
    // A locked pass puts its own header text in place of the star. An unlocked one uses the
    // general win streak warning, which needs no replacement.
    descriptionText->SetText(pass->IsLocked() ? Strings::Replace(Phrases::Get("InGameEvents/ZudOriv/UnlockPassWarning"),
                                                                 "*", pass->HeaderText())
                                              : Phrases::Get("WinStreakWarning"));
}

void ZudOrivCustomField::OnDisable() {
    // Undoes the indicator's setup from Initialize whenever the page is disabled, so the next
    // showing starts from a reset indicator.
    targetIndicator->ResetIndicator();
}

Ref<StreakRace> StreakRaceCustomField::StreakRace() {
    return InGameEvent().As<::InGameEvents::StreakRace>();
}

void StreakRaceCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("multiplierText", multiplierText);
    fields.Required("streakIndicator", streakIndicator);
}

void StreakRaceCustomField::Initialize() {
    // A multiplier of 3 reads "X3".
    multiplierText->SetText(fmt::format("X{}", StreakRace()->CurrentMultiplier()));
    streakIndicator->Initialize();
    ContinuePanelCustomField::Initialize();
}

Ref<FirstTryCollection> FirstTryCollectionCustomField::FirstTryCollection() {
    return InGameEvent().As<::InGameEvents::FirstTryCollection>();
}

void FirstTryCollectionCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("collectedObjectIcon", collectedObjectIcon);
}

void FirstTryCollectionCustomField::Initialize() {
    ContinuePanelCustomField::Initialize();
    const Ref<::InGameEvents::FirstTryCollection> album = FirstTryCollection();
    // The cast can come back empty and the album may have nothing missing. In both cases the icon
    // and text keep what they had, though the page is already shown.
    if (const auto* item = album ? album->GetNextMissingItem() : nullptr) {
        collectedObjectIcon->SetSprite(album->TokenIcon());
        // Only the first star of the phrase gives way to the item's name.
        descriptionText->SetText(
            Extensions::ReplaceFirst(Phrases::Get("InGameEvents/FirstTryCollection/IfYouLeave"), "*", item->name));
    }
}

void CollectAndWinCustomField::GiftGraphics::Describe(Fields& fields) {
    fields("isPacked", isPacked);
    fields("sprite", sprite);
    fields("amountText", amountText);
    fields("count", count);
}

Ref<CollectAndWin> CollectAndWinCustomField::CollectAndWin() {
    return InGameEvent().As<::InGameEvents::CollectAndWin>();
}

void CollectAndWinCustomField::Describe(Fields& fields) {
    // The base call reads the event type, without which the getter above could not find its event.
    InGameEventCustomField::Describe(fields);
    fields.Required("giftImage", giftImage);
    fields.Required("chestImage", chestImage);
    fields.Required("collectedObjectImage", collectedObjectImage);
    fields.Required("countText", countText);
    fields.Required("progressRateText", progressRateText);
    fields("giftGraphics", giftGraphics);
}
