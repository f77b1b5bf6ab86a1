/*
 * Works out whether the player may ask team mates for lives, runs the countdown to the next
 * request, and keeps a local copy of the team's open requests. DueState derives the state;
 * SetLifeRequestState stores it, starts or stops the tick listener and signals the change. Losing
 * the team, a successful time sync and the end of the countdown each lead to a new check. The
 * server calls fill the request list and hand received lives to the life system.
 */
#include "game/server/services/user_life_service.h"

#include "engine/core/json.h"
#include "game/economy/lives/life_system.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/startup/time_controller.h"

namespace ZubZorphAPI {

namespace {

// Negative once the date has passed. Without a stored date the earliest possible one is used,
// which lies far in the past and so means no cooldown.
double SecondsUntilNextRequest() {
    const DateTime next =
        LifeSystem::Instance()->GetLifeData().lastLifeRequestExpireDate.value_or(DateTime::MinValue());
    return (next - ZubZorphServices::TimeService().SystemTime()).TotalSeconds();
}

bool HoldsTooManyLives() {
    const auto lives = LifeSystem::Instance();
    return lives->ConsumableUserLifeCount() > lives->GetLifeData().MaxLifeCountToRequestFromTeam();
}

// The first reason that applies wins: a player who is cooling down and also holds too many lives
// gets PassiveDueToCooldown. The clock's sync is tested last and bars only Active, so a cooldown
// can be shown on an unsynced clock.
LifeRequestState DueState() {
    if (!ZubZorphServices::LoggedOn() || !ZubZorphServices::TeamService().UserHasATeam()) {
        return LifeRequestState::Passive;
    }
    if (SecondsUntilNextRequest() >= 0) {
        return LifeRequestState::PassiveDueToCooldown;
    }
    if (HoldsTooManyLives()) {
        return LifeRequestState::PassiveDueToMaxLife;
    }
    return ZubZorphServices::TimeService().IsSynced() ? LifeRequestState::Active : LifeRequestState::Passive;
}

} // namespace

UserLifeService::UserLifeService() {
    CheckLifeRequestState();
    ZubZorphServices::TeamService().OnCurrentTeamInfosChanged.Subscribe(this, [this](const auto&) { OnTeamChanged(); });
    ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, [this](SyncMode mode) {
        if (mode == SyncMode::Success) {
            CheckLifeRequestState();
            // The check refreshes the countdown only when the state changes. A cooldown that goes
            // on needs this call to follow the newly synced clock.
            SyncLifeRequestRemainingTime();
        }
    });
}

bool UserLifeService::CanUserRequestLives() const {
    return SecondsUntilNextRequest() <= 0 && !HoldsTooManyLives();
}

void UserLifeService::CheckLifeRequestState() {
    SetLifeRequestState(DueState());
}

void UserLifeService::SetLifeRequestState(LifeRequestState newState) {
    // The new state is stored before the comparison, so IsTimerActive below already answers for
    // it. An unchanged state ends here, without another registration or signal.
    if (std::exchange(state, newState) == newState) {
        return;
    }
    if (IsTimerActive()) {
        // Filled in before the listener is registered, since a leftover value at or below 0 would
        // end the countdown on the first tick.
        SyncLifeRequestRemainingTime();
        TimeController::Instance()->RegisterListener(this, &UserLifeService::SetRemainingTime);
    } else {
        TimeController::Instance()->RemoveListener(this);
    }
    ZubZorphServices::TeamService().isTeamTabSeen = !CanUserRequestLives();
    OnLifeRequestStateChanged(state);
}

void UserLifeService::SyncLifeRequestRemainingTime() {
    if (IsTimerActive()) {
        lifeRequestRemainingTime = static_cast<float>(std::trunc(SecondsUntilNextRequest()));
    }
}

// The argument is the time to take off, not the time left: with 10 left, a call with 1 stores and
// signals 9.
void UserLifeService::SetRemainingTime(float seconds) {
    if (!IsTimerActive()) {
        return;
    }
    lifeRequestRemainingTime -= seconds;
    OnLifeRequestRemainingTimeSet(lifeRequestRemainingTime);
    if (lifeRequestRemainingTime <= 0) {
        // The countdown was cut to whole seconds, so it can end before the real date. With 0.4
        // seconds to go it is set to 0 again, the state stays in cooldown, and the next tick
        // retries. On an unsynced clock the check is left to the sync handler in the constructor.
        SyncLifeRequestRemainingTime();
        if (ZubZorphServices::TimeService().IsSynced()) {
            CheckLifeRequestState();
        }
    }
}

void UserLifeService::OnTeamChanged() {
    if (!ZubZorphServices::TeamService().UserHasATeam()) {
        CheckLifeRequestState();
        activeLifeRequests.clear();
        // Cleared with the list, so that the next count asks the server again.
        activeLifeRequestsObtained = false;
    }
}

TaskOf<RequestLifeFromTeamResult> UserLifeService::RequestLifeFromTeam(int requestedLifeCount,
                                                                       std::optional<DateTime> lastSeenMessageDate) {
    ChangeSyncMode(SyncMode::Waiting);
    if (!co_await LifeSystem::Instance()->ConsumeUserLivesOnBackend()) {
        // Exchange is not reached on this path, so the waiting mode set above has to be ended
        // here.
        ChangeSyncMode(SyncMode::Fail);
        co_return Failed<RequestLifeFromTeamResult>(0, Constants::UNKNOWN_ERROR);
    }
    co_return co_await Exchange(ZubZorphAPI::RequestLifeFromTeam(
        {.requestedLifeCount = requestedLifeCount, .afterThisDate = lastSeenMessageDate}));
}

TaskOf<GetLifeRequestStatusResult> UserLifeService::GetLifeRequestStatus() {
    return Exchange(ZubZorphAPI::GetLifeRequestStatus());
}

TaskOf<ZubZorphResultCommon> UserLifeService::GetLifeRequestDetail(std::vector<int> userLifeRequestIds) {
    return Exchange(ZubZorphAPI::GetLifeRequestDetail(std::move(userLifeRequestIds)));
}

TaskOf<ZubZorphResultCommon> UserLifeService::GetRequestedLifeList() {
    return Exchange(ZubZorphAPI::GetRequestedLifeList(), [this](const ZubZorphResultCommon& answer) {
        if (auto requests = Json::TryRead<std::vector<LifeResult>>(answer.customData)) {
            activeLifeRequests = std::move(*requests);
            activeLifeRequestsObtained = true;
        }
    });
}

TaskOf<LifeResult> UserLifeService::SendLife(std::string lifeRequestID) {
    return Exchange(ZubZorphAPI::SendLife(Json::Write(lifeRequestID)));
}

TaskOf<ZubZorphResultCommon> UserLifeService::GetUserLife() {
    // Noted before sending. If it is 3 now and 4 when the answer arrives, lives were reported as
    // used in between; that answer is dropped and the list is read again.
    const int reportsBefore = LifeSystem::Instance() ? LifeSystem::Instance()->UsedLifeReports() : 0;
    return Exchange(ZubZorphAPI::GetUserLife(), [this, reportsBefore](const ZubZorphResultCommon& answer) {
        // A list read before the server heard of used lives may still hold them, and would hand them out again.
        if (LifeSystem::Instance()->UsedLifeReports() != reportsBefore) {
            GetUserLife();
            return;
        }
        // An unreadable list must not count as an empty one, which would take the held lives away.
        if (const auto lives = Json::TryRead<std::vector<UserLifeInfo>>(answer.customData)) {
            LifeSystem::Instance()->TryToAddUserLifeInfos(*lives, true);
        }
    });
}

TaskOf<ConsumeUserLifeResult> UserLifeService::ConsumeUserLife(std::vector<ConsumeUserLifeRequest> usedLives) {
    return Exchange(ZubZorphAPI::ConsumeUserLife(Json::Write(usedLives, JsonMode::WriteNulls)));
}

TaskOf<int> UserLifeService::GetNumberOfLifeRequestsUserCanHelp() {
    // The flag is set only by a list that could be read, so after a failed fetch the next call
    // tries again.
    if (!activeLifeRequestsObtained) {
        co_await GetRequestedLifeList();
    }
    co_return static_cast<int>(std::ranges::count_if(activeLifeRequests, [](const LifeResult& request) {
        return !request.FromCurrentUser() && request.requestStatus == RequestStatus::Active && !request.givenLife;
    }));
}

// An open request replaces the known one with the same id, or is appended; a closed one is
// removed. A closed request that is not in the list changes nothing and sends no signal.
void UserLifeService::TryToUpdateActiveRequest(const LifeResult& lifeRequest) {
    const bool isOpen = lifeRequest.requestStatus == RequestStatus::Active;
    const auto known = std::ranges::find(activeLifeRequests, lifeRequest.ID(), &LifeResult::ID);
    if (known == activeLifeRequests.end()) {
        if (!isOpen) {
            return;
        }
        activeLifeRequests.push_back(lifeRequest);
    } else if (isOpen) {
        *known = lifeRequest;
    } else {
        activeLifeRequests.erase(known);
    }
    OnAnyLifeResultUpdated(lifeRequest);
}

void UserLifeService::TryToUpdateActiveRequests(const std::vector<LifeResult>& lifeRequests) {
    for (const LifeResult& request : lifeRequests) {
        TryToUpdateActiveRequest(request);
    }
}

} // namespace ZubZorphAPI
