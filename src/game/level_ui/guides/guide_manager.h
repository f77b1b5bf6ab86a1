#pragma once

#include "engine/scene/component.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/unit_identity.h"

class GameUnit;
class Guide;

/// The guides that are never shown again.
struct GuidesData {
    void Describe(Fields& fields);

    std::vector<std::string> ids;
};

/// Collects the guides that a level calls for while it is examined, and shows the most important one. A guide comes
/// back until a level is won with it.
class GuideManager : public Component {
public:
    void Initialize();
    void Reset();

    /// For impervious objects.
    void CheckGuide();
    /// For padlocks, item locks and custom-shaped listeners.
    void CheckGuide(ObjectType type);
    /// For the kind of a unit, or once that is known, for its lock.
    void CheckGuide(const std::shared_ptr<GameUnit>& unit, UnitType type, UnitState state);
    /// An id that has no guide is recorded, so that it is asked for only once.
    void TryToAddWaitingGuides(const std::string& id);
    /// Stays true for the rest of the level.
    bool IsAnyGuideActive() const { return !waitingGuides.empty(); }

    /// Queues the panel of the waiting guide with the highest priority.
    void CheckActiveGuides();
    void DisplayGuide(std::shared_ptr<Guide> guide);
    void CompleteGuide();

    const GuidesData& GetGuidesData();
    /// The record as stored, for the scenes that hold no guide manager.
    static GuidesData ReadStoredGuidesData();
    void OverrideLocalDataByCloudData(GuidesData data);

    /// The guide that was shown last.
    std::shared_ptr<Guide> activeGuide;

protected:
    void Start() override { Initialize(); }

private:
    /// False when the id is on record.
    bool Consider(const std::string& id);
    void Record(const std::string& id);
    void LoadGuidesData();
    void SaveGuidesData() const;

    bool isGuideActive = false;
    bool isInitialized = false;
    GuidesData guidesData;
    std::vector<std::shared_ptr<Guide>> waitingGuides;
};
