/*
 * Implements a stage-based event that is scored in stars. A level's start registers the stars of a
 * win with the event system, IncreaseEventScore adds what was earned and works out the stage, and
 * a lost level resets the present stage. The run's state is a single StageBasedData, which
 * Initialize reads from the saved record and GetEventData writes back.
 */
#include "driver/star_hunt/star_hunt.h"

#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/signals.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

REGISTER_TYPE(StarHunt);

using namespace InGameEvents;
namespace Stages = IStageBasedAdditions;

StarHunt::Installation::Installation(std::string root) : root(std::move(root)) {
    // The member is named through this, as the parameter of the same name has been moved from and
    // its content can no longer be relied on.
    Assets::AddRoot(Paths::TestAssets() / this->root);
}

StarHunt::Installation::~Installation() {
    Assets::RemoveRoot(Paths::TestAssets() / root);
}

void StarHunt::WriteRulesFor(std::vector<InGameEventType> types) {
    InGameEventRemoteData rules{.maxLevel = 100};
    for (const InGameEventType type : types) {
        const EventDetails hunt{
            .eventType = type, .requiredLevelIndex = 10, .requiredLevelIndexToIntroduce = 8, .duration = 1};
        // Each type gets a new group with a list of one; in a shared group the events would take
        // turns.
        rules.groupedEventDetailsList.push_back({{hunt}});
    }
    const std::map<std::string, InGameEventRemoteData> configuration{{Events::REMOTE_DATA_KEY, rules}};
    Files::Write(Paths::Data() / "remote_config.json", Json::Write(configuration));
}

Ref<StarHunt> StarHunt::Installed() {
    const Ref<InGameEventSystem>& events = InGameEventSystem::Instance();
    // A missing event system and a missing event both end up as null here, and so in the same
    // error.
    const Ref<StarHunt> hunt = events ? events->GetInGameEvent<StarHunt>() : nullptr;
    if (!hunt) {
        throw std::runtime_error("The game holds no StarHunt: it was launched without its installation");
    }
    return hunt;
}

void StarHunt::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    // Of these three fields only tokenIcon is declared in this class; the others come from its
    // bases.
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("fallbackCollection", fallbackCollection);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
}

void StarHunt::Awake() {
    Stages::InitializeCollection(*this, "");
    LevelSignals::OnLevelStarted.Subscribe(this, &StarHunt::OnLevelStarted);
    LevelSignals::OnLevelFinished.Subscribe(this, &StarHunt::OnLevelFinished);
}

void StarHunt::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    // eventSpecificData holds this event's own part as JSON text. GetEventData must write the same
    // type, or a saved run could not be read back.
    data = Json::Read<StageBasedData>(record.eventSpecificData);
}

InGameEventData StarHunt::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

void StarHunt::OnLevelStarted() {
    InGameEventSystem::Instance()->CacheInGameEventItem(this, STARS_FOR_A_WIN);
}

void StarHunt::OnLevelFinished(bool isWon) {
    // A win needs nothing here, as stars are added in IncreaseEventScore.
    if (!isWon && CanScoreBeIncreased()) {
        Stages::ResetCurrentStage(*this);
    }
}

void StarHunt::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<InGameEventUIController> controller = GetUIController();
    // A stage that was never cached counts as 0. With 1 cached and 2 reached the panel is offered;
    // with 2 and 2 it is not.
    if (check != MenuCheck::OtherEvents || !offers.isLevelUp || !controller ||
        data.currentStage <= data.cachedStage.value_or(0)) {
        return;
    }
    // The cached stage moves up when the command runs, not when the offer is made, so an offer
    // that is not carried out can be made again.
    offers.Add("StarHunt", controller->EventPanel(), MenuCommands::Instant([hunt = Ref<StarHunt>(this)] {
                   hunt->data.cachedStage = hunt->data.currentStage;
               }));
}

void StarHunt::IncreaseEventScore(int value) {
    data.eventScore += value;
    // Worked out after the addition; before it, the stage would lag behind the score.
    data.currentStage = Stages::CurrentStageIndex(*this);
}

void StarHunt::DisableEvent(bool saveEventDataToCloud) {
    // The ratio has to be taken while data still holds the run, as it is emptied below.
    LogEventCompleteWithDelay(Stages::GetStageCompleteRatio(*this));
    InGameEvent::DisableEvent(saveEventDataToCloud);
    // Emptied after the base class is done and before CloseRun, which therefore finds no score or
    // stage of the old run.
    data = {};
    CloseRun(saveEventDataToCloud);
}
