/*
 * Fills in the grand prize and the racers' avatars on the road's two explaining panels. The info
 * panel reads the present race's reward and racers through an event that it looks up once and
 * keeps. The introduction reads its prize from the fallback remote info instead, and both turn a
 * gift into a number through GrandPrizeAmount.
 */
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/foundation/extensions/labels.h"

#include "engine/text/text.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadInfoPanel);
REGISTER_TYPE(InGameEvents::SurvivalRoadIntroductionPanel);

namespace InGameEvents {

int ShownAvatarOf(const SurvivalRoadEvent::Racer& racer) {
    return racer.isCurrentPlayer ? QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0) : racer.avatarId;
}

// Counts the first consumable alone: amounts of 500 and 3 give 500. A null gift or one without
// consumables gives 0.
int GrandPrizeAmount(const std::shared_ptr<Gifts::Gift>& grandReward) {
    return grandReward && !grandReward->consumableItems.empty() ? grandReward->consumableItems.front()->amount : 0;
}

void SurvivalRoadInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("prizeText", prizeText);
    fields("avatars", avatars);
}

SurvivalRoad& SurvivalRoadInfoPanel::Road() {
    if (!survivalRoad) {
        survivalRoad = InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>();
    }
    return *survivalRoad;
}

void SurvivalRoadInfoPanel::SetUITexts() {
    prizeText->SetText(Extensions::ToString(GrandPrizeAmount(Road().GrandReward()), true));
}

Task SurvivalRoadInfoPanel::Open(Action callback) {
    const std::vector<SurvivalRoadEvent::Racer>& racers = Road().SurvivalRoadRacers();
    // Stops at the shorter list: with five avatars and three racers, the last two images are left
    // as they were.
    for (size_t index = 0; index < avatars.size() && index < racers.size(); ++index) {
        avatars[index]->Initialize(ShownAvatarOf(racers[index]));
    }
    return InfoPanel::Open(std::move(callback));
}

void SurvivalRoadIntroductionPanel::Describe(Fields& fields) {
    fields.Required("prizeText", prizeText);
}

void SurvivalRoadIntroductionPanel::Awake() {
    const Ref<SurvivalRoad> road = InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>();
    if (!road) {
        return;
    }
    const std::vector<std::shared_ptr<Gifts::Gift>>& gifts = road->FallbackRemoteInfo().items;
    // An empty gift list is passed on as null and so shows as 0.
    prizeText->SetText(Extensions::ToString(GrandPrizeAmount(gifts.empty() ? nullptr : gifts.front()), true));
}

} // namespace InGameEvents
