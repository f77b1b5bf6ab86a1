/*
 * Fills the warning shown before the player gives up a level during a journey run. On
 * initialization it asks the bound event for its present stage, then derives from that one index
 * the phrase, the score target and the gift shown in the chest.
 */
#include "game/events/offer_path_team/team_journey/team_journey_custom_field.h"

#include "engine/text/text.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(TeamJourneyCustomField);

using namespace InGameEvents;

namespace {

constexpr std::array CHESTS_BY_STAGE{"Bronze", "Silver", "Gold"};

} // namespace

Ref<TeamJourney> TeamJourneyCustomField::TeamJourney() {
    // The method hides the class of the same name here, so the type needs its full namespace.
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
    // Stages past the last metal stay on it: stage 3 gives min(3, 2) = 2, "Gold".
    const char* metal = CHESTS_BY_STAGE[std::min<std::size_t>(stage, CHESTS_BY_STAGE.size() - 1)];
    descriptionText->SetPhrase(fmt::format("InGameEvents/TeamJourney/Warning/Losing{}Chest", metal));
    const int target = journey->GetCumulativeRequiredScore(stage);
    progressBarText->SetText(Progress(target, target));
    if (const std::shared_ptr<Gifts::Gift> gift = journey->StageGift(stage)) {
        chest->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                          Gifts::GiftBundleObjectState::Close, gift, [chest = chest] {
                              GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                                  chest, GameUIController::Position::Above);
                          });
    }
    ContinuePanelCustomField::Initialize();
}
