#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/foundation/system_state.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/unit_identity.h"
#include "game/server/transport/sync_mode.h"

NAMED_ENUM(WinStreakBreakerState, Passive, Disabled, Active);
enum class InventoryItemType;
enum class StreakType { None, Classic, Golden };

// NOT BUILT YET
class WinStreakBase : public Object {
public:
    StreakType GetStreakType() { return StreakType::None; }
    std::optional<SystemState> State() { return std::nullopt; }
    int StreakCount() { return 0; }
    bool HasMaxStreakLevelReached() { return false; }
    int MaxStreakLevel() { return 0; }
    int CachedStreakCount() { return 0; }
    void SetCachedStreakCount(int count) {}
    Sprite GetMainIcon(std::optional<int> index = std::nullopt) { return {}; }
    Ref<Node> MenuButton() { return nullptr; }
    void SetMenuButton(Ref<Node> button) {}
    void ActivateMenuButton(bool force) {}
    void AnimateMenuButton() {}
    bool IsActive() { return false; }
    bool IsBreakable() { return false; }
    int MinRequiredLevel() { return 0; }
    bool IsReadyToIntroduce() { return false; }

    bool isReadyToDisplayGoldenStreakPanel = false;
};

// NOT BUILT YET
/// Rewards levels that are won in a row.
class WinStreakSystem {
public:
    static WinStreakSystem* Instance() {
        static WinStreakSystem instance;
        return &instance;
    }

    void CheckFinishedStreaks() {}
    void IncreaseWinStreakCount() {}
    ObjectType GetPoolObjectType(BoosterType type) {
        return type == BoosterType::Bomb ? ObjectType::Bomb : ObjectType::Rocket;
    }
    struct Activation {
        bool isReady = false;
    };
    Activation IsStreakReadyToActivation(StreakType type) { return {}; }
    bool IsStreakActive() { return false; }
    int StreakCount() { return 0; }
    int GetWinStreakGroup() { return 0; }
    std::vector<InventoryItemType> GetWinStreakGifts() { return {}; }
    void CheckStreakCalendar() {}
    Task ResetWinStreak() { return {}; }
    /// Each is empty while there is no such streak.
    Ref<WinStreakBase> PrimaryWinStreak() { return nullptr; }
    Ref<WinStreakBase> ClassicStreak() { return nullptr; }
    Ref<WinStreakBase> GoldenStreak() { return nullptr; }
    std::vector<Ref<WinStreakBase>> ActiveWinStreaks() { return {}; }

    void Initialize() {}
    std::string GetWinStreakData() { return "[]"; }
    void SaveWinStreakData() {}
    void ResyncRemainingTime(SyncMode mode) {}
};
