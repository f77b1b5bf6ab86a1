#pragma once

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "game/foundation/catalog.h"

/// The saved progress of a feature with stages. Features derive their own records from it.
struct StageBasedData {
    void Describe(Fields& fields);

    /// Only the feature writes it, as a rule after each change of the score.
    int currentStage = 0;
    /// The stage that the player was last shown.
    std::optional<int> cachedStage;
    /// Over all stages. It may be negative.
    int eventScore = 0;
    /// The score that the player was last shown.
    std::optional<int> cachedScore;
    /// Scales what each stage requires.
    float stageMultiplier = 1;
};

/// One stage. Features derive from it and add their rewards.
struct StageInfo {
    void Describe(Fields& fields) { fields("requiredScore", requiredScore); }

    /// On top of all earlier stages, before scaling.
    int requiredScore = 0;
};

/// What the arithmetic needs of a feature, whatever its stages hold.
class IStages {
public:
    virtual ~IStages() = default;

    virtual const StageBasedData& Data() const = 0;
    StageBasedData& MutableData() { return const_cast<StageBasedData&>(Data()); }
    virtual int StageCount() const = 0;
    virtual const StageInfo& StageAt(int index) const = 0;
};

/// A feature that moves through a list of stages by a growing score. It gives its `Data`, lists `fallbackCollection`
/// among its fields, and leaves the arithmetic to `IStageBasedAdditions`.
template <std::derived_from<StageInfo> Stage>
class IStageBased : public IStages {
public:
    int StageCount() const final { return collection ? collection->ItemCount() : 0; }
    const Stage& StageAt(int index) const final { return collection->items.at(index); }

    /// The stages in use.
    std::shared_ptr<Collection<Stage>> collection;
    /// The stages for a run that brings none of its own.
    std::shared_ptr<Collection<Stage>> fallbackCollection;
};

/// The stage arithmetic that all such features share.
namespace IStageBasedAdditions {

int StageCount(const IStages& feature);
/// Scaled and rounded by itself, halves away from zero; scaling never makes a stage free. The index is clamped.
int GetRequiredScore(const IStages& feature, int stageIndex);
/// The score that completes a stage; 0 before the first.
int GetCumulativeRequiredScore(const IStages& feature, int stageIndex);
int MaxScore(const IStages& feature);
/// The number of stages that the score completes, capped at the last stage; -1 without stages.
int GetStageIndex(const IStages& feature, int score);

int CurrentScore(const IStages& feature);
void SetCurrentScore(IStages& feature, int score);
/// These three follow the score, not the stored stage.
int CurrentStageIndex(const IStages& feature);
bool IsStageCompleted(const IStages& feature, int stageIndex);
bool AreAllStagesCompleted(const IStages& feature);

/// Stores the stage that the following ones take as the current.
void SetCurrentStageIndex(IStages& feature, int stageIndex);
int GetTotalEventScoreForCurrentStage(const IStages& feature);
/// The part of a score that lies inside a stage.
int GetEventScoreForTargetStage(const IStages& feature, std::optional<int> stageIndex = {},
                                std::optional<int> score = {});
/// The same from 0 to 1. A stage that requires nothing is full.
float GetStageCompleteRatio(const IStages& feature, std::optional<int> stageIndex = {}, std::optional<int> score = {});
/// Moves the score back to the start of the current stage, unless all stages are done.
void ResetCurrentStage(IStages& feature);
/// Adds to the score, up to the end of the last stage, and moves the stage along with it. True when the stage that
/// was running before is now complete, so that its gift waits to be claimed.
bool AddToScore(IStages& feature, int value);

/// After a restore onto stages that may have changed: the score is capped at the maximum, the stage follows it, and
/// what was last shown goes no further than either.
void ClampRestoredProgress(IStages& feature);

/// The first reading stores 0.
int LastShownScore(IStages& feature);
int LastShowedStageIndex(IStages& feature);
void SetLastShownScore(IStages& feature, int score);
void SetLastShowedStageIndex(IStages& feature, int stageIndex);

/// The index is capped at the last stage.
template <class Stage>
const Stage& GetStageInfo(const IStageBased<Stage>& feature, int index) {
    return feature.StageAt(std::min(index, feature.StageCount() - 1));
}

/// Null past the last stage.
template <class Stage>
const Stage* GetCurrentStageInfo(const IStageBased<Stage>& feature) {
    const int index = feature.Data().currentStage;
    return index < feature.StageCount() ? &feature.StageAt(index) : nullptr;
}

/// Reads the stages from the JSON of a window, or copies the fallback for an empty text and, with an error logged, for
/// one that cannot be read: a bad window still gives a run. Without a fallback the stages may be left empty. `Stages`
/// is the collection's class, if it has more than the list.
template <class Stages = void, class Stage>
void InitializeCollection(IStageBased<Stage>& feature, const std::string& text) {
    using Concrete = std::conditional_t<std::is_void_v<Stages>, Collection<Stage>, Stages>;
    if (!text.empty()) {
        try {
            feature.collection = Json::Read<std::shared_ptr<Concrete>>(text);
            return;
        } catch (const JsonError& error) {
            Log::Error("The stages of a window cannot be read: {}", error.what());
        }
    }
    feature.collection = feature.fallbackCollection
                             ? Json::Read<std::shared_ptr<Concrete>>(Json::Write(*feature.fallbackCollection))
                             : nullptr;
}

/// Whether a saved text holds a record of that kind with its stages; one without them cannot be restored.
template <class Data>
bool HoldsStages(const std::string& text) {
    const auto parsed = Json::TryRead<Data>(text);
    return parsed && parsed->stages;
}

/// Takes the record that a saved text holds, the stages in use following its own, and tells whether there was one:
/// a text that does not read, or a record without stages, leaves both as they were.
template <class Data, class Stage>
bool RestoreRecord(IStageBased<Stage>& feature, Data& data, const std::string& text) {
    auto parsed = Json::TryRead<Data>(text);
    if (!parsed || !parsed->stages) {
        return false;
    }
    data = std::move(*parsed);
    feature.collection = data.stages;
    return true;
}

} // namespace IStageBasedAdditions
