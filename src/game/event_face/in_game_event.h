#pragma once

#include "engine/scene/component.h"
#include "game/event_face/date_info.h"
#include "game/event_face/in_game_event_data.h"
#include "game/event_face/interfaces.h"
#include "game/foundation/audio/sound_effect_type.h"

class MenuOffers;
enum class MenuCheck;

namespace InGameEvents {

class InGameEventUIController;

/// The base of every live event. The manager restores, starts, ticks, scores and saves it through these operations;
/// an override calls its base first. A run goes from `ActivateEvent` through `CompleteEvent` to `DisableEvent`.
class InGameEvent : public Component {
public:
    InGameEvent();
    void Describe(Fields& fields) override;

    InGameEventType EventType() const { return eventType; }
    /// How analytics list it among the running events.
    virtual std::string ActiveEventStr() const { return EnumName(eventType); }
    /// How the reports of its start and of taps on its button name it.
    virtual std::string ReportedName() const { return EnumName(eventType); }
    /// Such as "05032026".
    std::string StartDateString() const { return startDateTime.ToString("ddMMyyyy"); }

    /// Comes before any record is applied.
    virtual void PrepareForInitialize() {}
    /// By default a first run that the player has not seen yet is forgotten.
    virtual bool IsInGameEventDataUsable(const InGameEventData& record) const;
    virtual void Initialize(const InGameEventData& record);
    /// In place of `Initialize`, for a record that is not usable.
    virtual void ResetProperties();
    /// An override adds its own data as JSON, written with `InGameEventSystem::JSON_MODE`.
    virtual InGameEventData GetEventData() const;
    /// Whether the restored data is of a retired form, so that the run must end.
    virtual bool ContainsDeprecatedData() const { return false; }
    /// Whether something waits for the player. Without that, a completed event does not outlast a restart.
    virtual bool IsReadyToInteract() const { return false; }
    /// Comes after the server's records have replaced the device's.
    virtual void ConfigureEventDependencies() {}

    /// Whether the first run is left to the event's tutorial to start: as its catalog entry's `activationTutorial`
    /// says.
    virtual bool HasActivationTutorial() const;
    virtual bool CanBeStartedAutomatically() const { return true; }
    /// A race reports its start when the player joins it, with where they joined; every other event is reported by
    /// the event system as it activates.
    virtual bool ReportsItsOwnStart() const { return false; }
    virtual bool IsEventIndexValidForTutorial() const { return eventIndex == 0; }
    /// Ready on the first run only, once the event's own rules for starting pass.
    virtual InGameEventActivationInfo IsReadyToActivateTutorial();
    virtual bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const;
    bool IsTutorialActiveNow() const;
    bool IsItFirstActivationOfEvent() const { return eventIndex == 0 && eventState == InGameEventState::Passive; }
    /// The run index by which a start is judged calendar-free or time-free.
    int NextEventIndex() const { return IsItFirstActivationOfEvent() ? 0 : eventIndex + 1; }
    /// Whether that run, or else the present one, needs no calendar window.
    virtual bool IsCalendarFree(std::optional<int> targetEventIndex = {}) const { return false; }
    /// Whether that run, or else the present one, has no time limit.
    virtual bool IsTimeFree(std::optional<int> targetEventIndex = {}) const { return false; }
    virtual bool CheckEventStateToActivate() const { return eventState == InGameEventState::Passive; }
    /// False while an event that this one gives way to is running or about to.
    bool CheckEventDependenciesForActivation() const;
    /// A window starts the event only while more than this is left of it.
    virtual int RequiredRemainingTimeInMinutesToStart() const;
    /// The occurrence of a calendar window in which the event could start now.
    std::optional<DateWindow> IsTimeReadyToActivateEvent(PeriodType periodType, DateTime now,
                                                         const DateInfo& dateInfo) const;
    /// Whether the window of the last run is still open. No new run starts in it, even if the run ended early.
    bool IsSameEvent(DateTime now) const { return now < finishDateTime; }
    bool IsRemainingTimeLongEnoughToActivate(DateTime now, DateTime finish) const;

    /// False when the state is that one already.
    virtual bool ChangeEventState(InGameEventState state);
    virtual void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                               bool checkUIController);
    /// Counts down by so many seconds, and completes the event at 0.
    virtual void SetRemainingTime(float seconds);
    virtual int TimerSeconds() const { return remaningSeconds; }
    virtual bool CanScoreBeIncreased() const { return eventState == InGameEventState::Active; }
    virtual void IncreaseEventScore(int value) {}
    virtual void CompleteEvent();
    /// An override calls this, resets its own data, and ends with `CloseRun`.
    virtual void DisableEvent(bool saveEventDataToCloud);
    virtual Task LogEventCompleteWithDelay(float completeRatio);

    virtual void SetUIController(Ref<InGameEventUIController> controller);
    /// Empty outside the menu.
    virtual Ref<InGameEventUIController> GetUIController() const { return uiController; }
    /// Shows and fills the menu button, if the event is running or announced.
    virtual void CheckUIController();
    /// Whether its pop-up is due in the menu.
    virtual bool IsReadyToShow() = 0;
    /// What it would show in the menu at this check of the menu's pass. The ranks of the kinds that it adds are in its
    /// catalog entry.
    virtual void OfferToMenu(MenuCheck check, MenuOffers& offers) {}
    /// Moves its menu button when its score has changed without a level, once the menu is loaded.
    virtual Task AnimateWithoutLevel();
    /// Whether a win's earnings for it fly to its button with those of the others.
    virtual bool CountsInWinAnimation() const { return true; }
    /// Comes after a win has credited what the level earned it.
    virtual void OnCachedScoreCollected() {}
    /// What plays as a win's tokens land on its button.
    virtual SoundEffectType TokenArrivalSound() const { return SoundEffectType::UnitMovedToListener; }
    /// Whether its pin goes after those of the others.
    virtual bool PinsLast() const { return false; }
    /// Whether the menu announces its first run.
    bool IsReadyToIntroduce() const;
    /// Whether the player has won enough levels for it to start: they play its required level or a later one. The
    /// calendar starts it from there, so its lock opens there too.
    bool IsRequiredLevelReached() const;
    /// Announced, to a player who has not reached the required level.
    bool IsLocked() const;
    /// The countdown; while the event is announced, the level that it needs or "Ready".
    virtual std::string GetTimerText(int seconds, bool shortenText) const;
    virtual void SetIsReadyToActivation(bool isReady) { isReadyToActivation = isReady; }
    void SetClaimImageVisible(bool isVisible) { claimImageOnEventButtonVisible = isVisible; }
    void InteractWithInGameEvent() { ++interactionCount; }

    /// The number of won levels from which it can start.
    int requiredLevelIndex = 0;
    /// The same for its announcement; 0 means never.
    int requiredLevelIndexToIntroduce = 0;
    InGameEventState eventState = InGameEventState::Passive;
    /// The run has started, and the player has not looked at it yet.
    bool isReadyToActivation = false;
    int remaningSeconds = 0;
    /// The number of runs that have ended.
    int eventIndex = 0;
    int interactionCount = 0;
    InGameEventActivationSource activationSource = InGameEventActivationSource::None;
    /// The window of the present or the last run.
    DateTime startDateTime;
    DateTime finishDateTime;
    bool claimImageOnEventButtonVisible = false;

    Signal<int> OnTimerSecondsChanged;
    Signal<InGameEventState> InGameEventStateChanged;

protected:
    /// Counts the run, hides the menu button and, if asked, saves and uploads all events.
    void CloseRun(bool saveEventDataToCloud);
    /// For a run whose time is up while the clock is not the server's: a run ends only on the server's time, so this
    /// asks for it again, and lets the menu button show the event as waiting while the asking fails.
    void AskForServerTimeToEnd();

    InGameEventType eventType{};
    Ref<InGameEventUIController> uiController;

private:
    void ForgetWindow();
    void ShowEventButton();
    /// A run by the remote rules withholds the announcements of its group's first runs while it lasts: their buttons
    /// go when it starts and come back when it ends.
    void RefreshAnnouncementsOfGroup() const;
    /// Shows the button of a first run that is announced, and hides it when it no longer is.
    void CheckAnnouncement();
};

} // namespace InGameEvents
