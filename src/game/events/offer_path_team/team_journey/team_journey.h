#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

// NOT BUILT YET
/// A goal that a team works towards together.
class TeamJourney : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    int LastShownScore() { return 0; }
    int CurrentScore() { return 0; }
    int MaxScore() { return 0; }
    int LastShowedStageIndex() { return 0; }
    int ClaimableGiftCount() { return 0; }
    bool IsStageCompleted(int index) { return false; }
    Ref<Panel> TeamJourneyPanel() { return nullptr; }
    Ref<Panel> TeamJourneyFullScreenPanel() { return nullptr; }
    int CurrentStageIndex() { return 0; }
    int GetCumulativeRequiredScore(int stageIndex) { return 0; }
    std::shared_ptr<Gifts::Gift> StageGift(int stageIndex) { return nullptr; }
};

} // namespace InGameEvents
