#pragma once

#include "engine/scene/component.h"
#include "game/level/loop/game_status.h"

class Booster;
struct UnitIdentity;
enum class BoosterSpawnResource;
enum class BoosterType;

/// Counts where the level's boosters came from and what they hit, for analytics. It only listens.
class BoosterTracking : public Component {
public:
    struct BoosterBasedData {
        void Describe(Fields& fields);

        int popCount = 0;
        int targetBubble = 0;
        int targetOther = 0;
        int createdByPlayer = 0;
        int givenByGame = 0;
    };
    struct BoosterTrackingData {
        void Describe(Fields& fields);

        BoosterBasedData horizontalRocketM;
        BoosterBasedData crossRocketM;
        BoosterBasedData bombM;
    };
    /// Names and values.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// The totals of this level so far; without an enabled tracker, those last asked for.
    static BoosterTrackingData GetTrackingData();
    Parameters GetBoosterTrackingParameters() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBoosterSpawn(Ref<Booster> booster, BoosterSpawnResource resource);
    void OnBoosterPopStart(Ref<Booster> booster);
    void OnUnitPop(const UnitIdentity& identity);
    void OnGameStatusChanged(GameStatus status);
    BoosterBasedData TotalsOf(BoosterType type) const;

    static inline Signal<> OnCreateTrackingData;

    std::map<BoosterType, BoosterBasedData> totals;
    /// The booster whose hits are being counted.
    std::optional<BoosterType> popping;
    bool isTracking = false;
};
