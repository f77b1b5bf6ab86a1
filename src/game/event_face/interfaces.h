#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "game/event_face/in_game_event_type.h"

class GameUnit;
class InAppProduct;
struct AnyNode;
struct DateInfo;

namespace ZubZorphAPI::Models {
struct TeamDetailInfo;
}

namespace InGameEvents {
class GameUnitSpawnConditions;
}

/// What an event may be capable of besides. Ask with `event.As<ICollectable>()`. The panels of a level also know
/// `IDisplayInCollectedObjectsField` and `IDisplayInCustomField`.
namespace InGameEvents::Interfaces {

/// Starts from the calendar only while some other events are not running and not about to.
class IActivatedDependingOnEvents {
public:
    virtual ~IActivatedDependingOnEvents() = default;

    /// The lists of all events together must form no cycle.
    virtual std::vector<InGameEventType> EventsToBePassive() const = 0;
};

/// Has assets to download.
class IAddressableAssetHolder {
public:
    virtual ~IAddressableAssetHolder() = default;

    virtual bool ActivationDependsOnDownload() const = 0;
    virtual bool AreDownloadableAssetsReadyToDisplay() const = 0;
    virtual bool AreAllAddressableAssetsDownloaded(const DateInfo& window) const = 0;
};

/// Sells store products of its own, whose listings the shop fetches for it.
class IInAppProductHolder {
public:
    virtual ~IInAppProductHolder() = default;

    /// Has the shop fetch the listings of `GetInAppProducts`, once it is there. Callers need not wait for it.
    virtual Task FetchInAppProducts() = 0;
    virtual std::vector<std::shared_ptr<InAppProduct>> GetInAppProducts() const = 0;
    /// Whether those listings have been fetched.
    virtual bool DidInAppsInitialized() const = 0;
};

/// Spawns or counts one kind of piece.
class IRelatedGameUnit {
public:
    virtual ~IRelatedGameUnit() = default;

    virtual std::shared_ptr<GameUnit> RelatedGameUnit() const = 0;
};

/// Drops its piece into levels while it is active.
class ISpawner : public IRelatedGameUnit {
public:
    /// One draw.
    virtual bool ReadyToSpawnObject();
    virtual void ResetSpawnConditions();

protected:
    /// The event's own copy of `gameUnitSpawnConditions`, on which it counts.
    GameUnitSpawnConditions& SpawnConditions();

    std::shared_ptr<GameUnitSpawnConditions> gameUnitSpawnConditions;
};

/// Has a token, which flies to its button after a win and may come in gifts.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    virtual Sprite TokenIcon() const = 0;
    virtual bool CanBeCollectedAsGift() const = 0;
};

/// Can be given a score from the debug panel.
class IDebuggable {
public:
    virtual ~IDebuggable() = default;

    virtual void AddTestScore() = 0;

    int testValue = 0;
};

/// Shows what it collects over the play field.
class IDisplayInCollectIndicator {
public:
    virtual ~IDisplayInCollectIndicator() = default;

    virtual Sprite CollectIndicatorIcon() const = 0;
};

/// Scores more on hard levels.
class IEventScoreLevelBasedMultiplier {
public:
    virtual ~IEventScoreLevelBasedMultiplier() = default;

    virtual bool IsEventScoreLevelBasedMultiplierActive() const = 0;
    virtual int GetFinalScore(int score) const = 0;
};

/// Scores more for a while.
class IEventScoreTimeBasedMultiplier {
public:
    virtual ~IEventScoreTimeBasedMultiplier() = default;

    virtual bool IsEventScoreTimeBasedMultiplierActive() const = 0;
    virtual int MultiplierRemainingSeconds() const = 0;
    virtual void ActivateMultiplier(int seconds) = 0;
    /// Counts down by so many seconds.
    virtual void SetMultiplierRemainingSeconds(float seconds) = 0;

    Signal<int> OnMultiplierTimerSecondsChanged;
};

/// What such an event adds to its saved data.
struct IEventScoreTimeBasedMultiplierData {
    int multiplier = 0;
    int multiplierRemainingSeconds = 0;
};

/// Shows a bar at the bottom of the level's details. Of the events that want one, the lowest `preLevelBar` of the
/// catalog shows it.
class IPreLevelBar {
public:
    virtual ~IPreLevelBar() = default;

    virtual bool HasPreLevelBar() = 0;
    /// Puts the bar into the holder and shows it.
    virtual void ShowBar(const AnyNode& parent) = 0;
    virtual void SetBarState(bool isActive) = 0;
};

/// Reminds the player of its bonus under the pin that slides in as a level starts. Of the events that have one, the
/// lowest `gameplayPin` of the catalog shows it.
class IGameplayPin {
public:
    virtual ~IGameplayPin() = default;

    /// Shows its pin and says true, or says false when it has none to show now.
    virtual bool TryToShowGameplayPin() = 0;
};

/// Is played with the player's team.
class ITeamEvent {
public:
    virtual ~ITeamEvent() = default;

    virtual bool IsReadyToShowLeaveTeamWarningMessage() const = 0;
    virtual void OnTeamInfoUpdated(const ZubZorphAPI::Models::TeamDetailInfo& team) = 0;
};

} // namespace InGameEvents::Interfaces
