#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/in_game_event.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_racer.h"
#include "game/foundation/storage/json_date_time.h"
#include "game/server/transport/sync_mode.h"
#include "game/ui/panels/panel.h"

class Booster;
struct UnitIdentity;

namespace InGameEvents {

namespace ZorphDuelEvent {
class ZorphDuelBar;
class ZorphDuelLabelAnimationController;
class ZorphDuelPanel;
class ZorphDuelUIController;
} // namespace ZorphDuelEvent

namespace Events::ZorphDuel {

/// The length and the reward of a duel, from the remote key "ZorphDuelRemoteData".
struct ZorphDuelRemoteData {
    /// The opponent never runs longer than this after a duel's start, so no duel may last longer.
    static constexpr int LONGEST_DUEL_SECONDS = 1800;

    /// Empty text gives the defaults. A length that is not positive keeps the default; a longer one is cut down.
    static ZorphDuelRemoteData Parse(const std::string& json);

    void Describe(Fields& fields);

    int duelDuration = 1200;
    std::shared_ptr<Gifts::Gift> reward = DefaultReward();

private:
    static std::shared_ptr<Gifts::Gift> DefaultReward();
};

} // namespace Events::ZorphDuel

/// A timed one-to-one race against an opponent made on this device. The player scores a point for each bubble that
/// pops while a bomb pops, in levels that are won; the opponent scores on its own with server time. One duel
/// follows another while the event lasts, each opponent a step easier after a loss and a step harder after a win.
class ZorphDuel : public InGameEvent,
                  public Interfaces::ICollectable,
                  public Interfaces::IDisplayInCollectIndicator,
                  public IDisplayInCollectedObjectsField,
                  public Interfaces::IDebuggable,
                  public Interfaces::IPreLevelBar {
public:
    NAMED_MEMBER_ENUM(DuelState, ReadyToStart, Searching, Active, Finished);
    NAMED_MEMBER_ENUM(DuelResult, Lose, Win);
    using RacerRank = DuelRacerRank;
    NAMED_MEMBER_ENUM(DuelUpdatedInfoType, Score, RacerInfo, DuelState);
    using RemoteData = Events::ZorphDuel::ZorphDuelRemoteData;
    using Racer = ZorphDuelEvent::Racer;

    static constexpr int REQUIRED_MINUTES_TO_START = 30;
    /// The opponent moves no further than this after a duel's start.
    static constexpr int OPPONENT_LIMIT_MINUTES = 30;

    /// The saved record, in the event's own JSON.
    struct ZorphDuelData {
        void Describe(Fields& fields);
        DateTime GetStartTime() const { return jsonStartDateTime; }
        DateTime GetLastKnownTime() const { return jsonLastKnownDateTime; }
        void SetStartTime(DateTime date) { jsonStartDateTime = date; }
        void SetLastKnownTime(DateTime date) { jsonLastKnownDateTime = date; }

        DuelState duelState = DuelState::ReadyToStart;
        JsonDateTime jsonStartDateTime;
        JsonDateTime jsonLastKnownDateTime;
        int remainingDuelTime = 0;
        Racer currentPlayer;
        Racer opponent;
        int shuffleSeed = 0;
        std::vector<DuelResult> previousDuelResults;
        std::optional<RacerRank> previousOpponentRank;
        RemoteData zorphDuelRemoteData;
    };

    ZorphDuel();
    void Describe(Fields& fields) override;

    bool ContainsDeprecatedData() const override;
    bool IsReadyToInteract() const override;
    int TimerSeconds() const override;
    int RequiredRemainingTimeInMinutesToStart() const override { return REQUIRED_MINUTES_TO_START; }
    Task LogEventCompleteWithDelay(float scoreDifference) override;
    void Initialize(const InGameEventData& record) override;
    void CheckUIController() override;
    bool ChangeEventState(InGameEventState state) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    bool ReportsItsOwnStart() const override { return true; }
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    std::string GetTimerText(int seconds, bool shortenText) const override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    Sprite TokenIcon() const override { return tokenIcon; }
    Sprite CollectIndicatorIcon() const override { return collectIndicatorIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }
    void AddTestScore() override { IncreaseEventScore(testValue); }

    /// The latest remote settings, which the next activation copies.
    void SetRemoteData(const std::string& json) { latestRemoteData = RemoteData::Parse(json); }
    const RemoteData& GetRemoteData() const { return zorphDuelRemoteData; }
    int DuelDuration() const { return zorphDuelRemoteData.duelDuration; }
    std::shared_ptr<Gifts::Gift> Reward() const { return zorphDuelRemoteData.reward; }
    /// Gold; 0 for free.
    int EnterCost() const { return enterCost; }

    /// Input is off while it runs; false when time could not be synchronised, or the event ended meanwhile.
    TaskOf<bool> TryToActivateZorphDuel();
    Task FinishZorphDuel();
    void SetDuelState(DuelState state, bool invokeListeners);
    void ResetDuel(bool invokeListeners);
    /// Ends a finished duel for good once its result has been seen (or its reward taken), ready for the next: reset,
    /// and stored in the same frame, here and on the server, so that neither a kill nor the server's copy brings the
    /// duel and its scores back.
    void StartOver();
    /// Read as the player's win once the duel is finished.
    bool IsReadyToClaimDuelReward() const;

    void PrepareRacers();
    RacerRank GetOpponentRank() const;
    bool TryToGetFakeZudOriv(int avatarId) const;
    int GetSortingScore(int score) const;
    void SetRemainingTimeForOpponent(int seconds);
    int GetLimitedPassedSeconds() const;
    void RefreshRacerScores();
    void TryToSpeedUpOpponent();
    void TryToSlowDownOpponent();

    /// Made on first use, under the level details panel's bottom layout.
    Ref<ZorphDuelEvent::ZorphDuelBar> ZorphDuelBar();
    void SetBarState(bool isActive) override;
    void ShowBar(const AnyNode& parent) override;
    bool HasPreLevelBar() override;
    /// Made on first use in a level, under the interface's main canvas.
    Ref<ZorphDuelEvent::ZorphDuelLabelAnimationController> ZorphDuelLabelAnimationController();
    /// The versus intro at a level's start.
    Task PlayLabelAnimation();
    Ref<ZorphDuelEvent::ZorphDuelUIController> zorphDuelUIController() const;
    /// The entry panel, made by the menu's controller; empty outside the menu.
    Ref<Panel> ZorphDuelPanel();

    DuelState duelState = DuelState::ReadyToStart;
    int remainingDuelTime = 0;
    std::vector<DuelResult> previousDuelResults;
    int shuffleSeed = 0;
    std::optional<RacerRank> previousOpponentRank;
    Racer currentPlayer;
    Racer opponent;
    DateTime startServerTime;
    DateTime lastKnownServerTime;
    /// "Panel" or "Bar".
    std::string DuelActivationSource;
    Vec2 animationReferencePosition;
    int cachedScoreForAnimation = 0;
    Signal<DuelUpdatedInfoType> OnDuelUpdated;
    bool areNotificationsScheduled = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplicationPauseAction(bool pause);
    void OnTimeServiceSyncModeChanged(SyncMode syncMode);
    void OnBombPopStart(Ref<Booster> booster);
    void OnBubblePop(const UnitIdentity& identity);
    void OnBombPopCompleted();
    void UnsubscribeFromLevel();
    void RaiseUpdate(DuelUpdatedInfoType type) { OnDuelUpdated(type); }

    Sprite collectIndicatorIcon;
    Sprite tokenIcon;
    int enterCost = 0;
    RemoteData latestRemoteData;
    RemoteData zorphDuelRemoteData;
    Prefab barPrefab;
    Ref<ZorphDuelEvent::ZorphDuelBar> zorphDuelBar;
    Prefab labelsPrefab;
    Ref<ZorphDuelEvent::ZorphDuelLabelAnimationController> zorphDuelLabelAnimationController;
    /// The bombs whose pops are being counted, each with its own pair of subscriptions.
    int openBombCount = 0;
};

using DuelState = ZorphDuel::DuelState;

} // namespace InGameEvents
