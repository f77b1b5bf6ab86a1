#pragma once

#include "engine/core/json.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/event_face/in_game_event.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/stages/stage_based.h"

namespace InGameEvents {

/// An event whose run climbs a track of stages by the tokens that levels earn it, and is kept as a `Record` that holds
/// the stages in use. It saves and restores that record, brings its token to the level's fields, takes test scores and
/// ends a run the common way; the event lists its own fields, says how a run starts and how its record starts afresh.
template <std::derived_from<StageInfo> Stage, std::derived_from<StageBasedData> Record>
class StageTrackEvent : public InGameEvent,
                        public IStageBased<Stage>,
                        public Interfaces::ICollectable,
                        public IDisplayInCollectedObjectsField,
                        public Interfaces::IDebuggable {
public:
    bool IsInGameEventDataUsable(const InGameEventData& saved) const override {
        return IStageBasedAdditions::HoldsStages<Record>(saved.eventSpecificData);
    }

    InGameEventData GetEventData() const override {
        InGameEventData saved = InGameEvent::GetEventData();
        saved.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
        return saved;
    }

    /// A completed stage puts the claim look on the button.
    void IncreaseEventScore(int value) override {
        if (CanScoreBeIncreased() && IStageBasedAdditions::AddToScore(*this, value)) {
            SetClaimImageVisible(true);
        }
    }

    /// Reports how far the run came, then forgets it.
    void DisableEvent(bool saveEventDataToCloud) override {
        LogEventCompleteWithDelay(static_cast<float>(static_cast<int>(GetEventCompleteRatio() * 100)));
        InGameEvent::DisableEvent(saveEventDataToCloud);
        ResetData();
        CloseRun(saveEventDataToCloud);
    }

    const StageBasedData& Data() const override { return data; }
    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }

    void AddTestScore() override {
        IncreaseEventScore(testValue);
        if (const auto controller = GetUIController()) {
            controller->SetEventButtonProgression(false);
        }
    }

    /// The share of the whole track's score, from 0 to 1.
    virtual float GetEventCompleteRatio() const {
        const int maximum = IStageBasedAdditions::MaxScore(*this);
        return maximum > 0 ? static_cast<float>(data.eventScore) / static_cast<float>(maximum) : 0;
    }

protected:
    /// A fresh record on a copy of the fallback stages, which become the stages in use.
    virtual void ResetData() = 0;

    /// Takes the saved run, or starts a fresh record when the save holds none that reads.
    void RestoreRunOrReset(const InGameEventData& saved) {
        InGameEvent::Initialize(saved);
        if (!IStageBasedAdditions::RestoreRecord(*this, data, saved.eventSpecificData)) {
            ResetData();
        }
    }

    Record data;
    Sprite tokenIcon;
};

} // namespace InGameEvents
