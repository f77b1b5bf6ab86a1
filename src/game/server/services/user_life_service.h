#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/chat_models.h"
#include "game/server/transport/models/life_models.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

enum class LifeRequestState { Active, Passive, PassiveDueToCooldown, PassiveDueToMaxLife };

/// Team mates' gifts of lives: whether the player may ask for some, the team's open requests, and the calls for both.
/// The lives themselves are the life system's.
class UserLifeService : public DataController {
public:
    UserLifeService();

    /// Looks at the cooldown and the lives held, and not at the session or the team.
    bool CanUserRequestLives() const;
    LifeRequestState CurrentLifeRequestState() const { return state; }
    bool IsTimerActive() const { return state == LifeRequestState::PassiveDueToCooldown; }
    float LifeRequestRemainingTime() const { return lifeRequestRemainingTime; }
    void CheckLifeRequestState();

    /// First reports the lives that were used; when that fails, nothing is asked for.
    TaskOf<Models::RequestLifeFromTeamResult> RequestLifeFromTeam(int requestedLifeCount,
                                                                  std::optional<DateTime> lastSeenMessageDate);
    TaskOf<Models::GetLifeRequestStatusResult> GetLifeRequestStatus();
    /// The requests are a JSON list in the result's `customData`.
    TaskOf<Models::ZubZorphResultCommon> GetLifeRequestDetail(std::vector<int> userLifeRequestIds);
    TaskOf<Models::ZubZorphResultCommon> GetRequestedLifeList();
    TaskOf<Models::LifeResult> SendLife(std::string lifeRequestID);
    /// Hands the lives that were sent to the player to the life system.
    TaskOf<Models::ZubZorphResultCommon> GetUserLife();
    /// The caller drops these lives when it succeeds.
    TaskOf<Models::ConsumeUserLifeResult> ConsumeUserLife(std::vector<Models::ConsumeUserLifeRequest> usedLives);

    TaskOf<int> GetNumberOfLifeRequestsUserCanHelp();
    /// Merges a changed request into the list of open ones.
    void TryToUpdateActiveRequest(const Models::LifeResult& lifeRequest);
    void TryToUpdateActiveRequests(const std::vector<Models::LifeResult>& lifeRequests);

    Signal<LifeRequestState> OnLifeRequestStateChanged;
    Signal<float> OnLifeRequestRemainingTimeSet;
    /// Without a request when only the date of the player's next one changed.
    Signal<const std::optional<Models::LifeResult>&> OnAnyLifeResultUpdated;

private:
    void SetLifeRequestState(LifeRequestState newState);
    void SyncLifeRequestRemainingTime();
    void SetRemainingTime(float seconds);
    void OnTeamChanged();

    LifeRequestState state = LifeRequestState::Active;
    float lifeRequestRemainingTime = 0;
    std::vector<Models::LifeResult> activeLifeRequests;
    bool activeLifeRequestsObtained = false;
};

} // namespace ZubZorphAPI
