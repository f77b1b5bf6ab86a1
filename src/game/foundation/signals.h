#pragma once

#include "engine/core/math.h"
#include "game/foundation/hub_signal.h"

#include <string>

class Booster;
class Unit;
struct UnitIdentity;
enum class BoosterSpawnResource;
enum class GameStatus;
enum class InventoryItemType;
enum class PopResource;

namespace Gifts {
class IGiftItem;
}

namespace InGameEvents {
enum class InGameEventEngagementType;
enum class InGameEventType;
} // namespace InGameEvents

namespace ZubZorphAPI::Models {
struct GetAvatarInfoResult;
}

namespace Signals {

/// The events of a level.
namespace ZubZorph::Signal {

inline HubSignal<> OnLevelStarted;
/// True for a won level; false for one that is lost or left.
inline HubSignal<bool> OnLevelFinished;
inline HubSignal<GameStatus> OnGameStatusChanged;
inline HubSignal<> OnGameStatusChecked;
inline HubSignal<> OnTurnStart;
inline HubSignal<> OnTurnComplete;
/// A pop action begins at this world position.
inline HubSignal<Vec2, PopResource> OnCollectActionStart;
inline HubSignal<> OnCollectActionCompleted;
inline HubSignal<Ref<Booster>, BoosterSpawnResource> OnAnyBoosterSpawn;
inline HubSignal<Ref<Booster>> OnAnyBoosterPop;
inline HubSignal<const UnitIdentity&> OnAnyUnitPop;
inline HubSignal<Ref<Unit>> OnAnyUnitTouched;
inline HubSignal<InventoryItemType> OnAnyPowerUpUsed;
inline HubSignal<InventoryItemType> InventoryItemCountChanged;
inline HubSignal<int> OnLevelTryCountChanged;

} // namespace ZubZorph::Signal

/// The events of the whole application.
namespace Common::Signal {

/// The product's id.
inline HubSignal<std::string> OnProcessPurchaseValidated;
/// The product's id, and whether the purchase succeeded.
inline HubSignal<std::string, bool> OnProcessPurchaseComplete;
inline HubSignal<> OnRemoteDataReceived;
inline HubSignal<> OnAllCommandsCompleted;
inline HubSignal<int, const ZubZorphAPI::Models::GetAvatarInfoResult&> OnLoadAvatarOperationCompleted;
inline HubSignal<int> OnTeamAvatarSelected;
inline HubSignal<std::string> OnLog;
inline HubSignal<std::string> OnLogError;
inline HubSignal<std::string> OnLogSuccess;
inline HubSignal<std::string> OnLogWarning;
/// Turns touch input on or off.
inline HubSignal<bool> SetInputState;
/// Whether the client's clock agrees with the server's, and the server seconds since the last synchronisation.
inline HubSignal<bool, int> OnClientTimeVerified;
inline HubSignal<std::shared_ptr<Gifts::IGiftItem>> OnGiftItemCollected;
inline HubSignal<InGameEvents::InGameEventType, InGameEvents::InGameEventEngagementType> OnInGameEventEngaged;
inline HubSignal<InGameEvents::InGameEventType, int> OnInGameEventScoreIncreased;
inline HubSignal<> OnBeforeObjectPoolReset;
/// The restart copies this signal before it resets the hubs, and raises the copy once it has loaded again.
inline HubSignal<> OnRestart;

} // namespace Common::Signal

} // namespace Signals

namespace LevelSignals = Signals::ZubZorph::Signal;
namespace CommonSignals = Signals::Common::Signal;
