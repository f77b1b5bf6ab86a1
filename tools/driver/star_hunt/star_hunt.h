#pragma once

#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/event_face/in_game_event.h"
#include "game/foundation/stages/stage_based.h"
#include "game/level_ui/continue/custom_fields.h"

/// A small streak event for the tests and the gallery, and the example of docs/content.md. A win earns two stars; a
/// loss costs those of the present stage.
class StarHunt : public InGameEvents::InGameEvent,
                 public IStageBased<StageInfo>,
                 public InGameEvents::Interfaces::ICollectable,
                 public IDisplayInCollectedObjectsField,
                 public IDisplayInCustomField {
public:
    static constexpr auto TYPE = InGameEvents::InGameEventType::StreakPath;
    static constexpr int STARS_FOR_A_WIN = 2;

    /// Puts the event into every game that is launched while this lives. The other installations of the test assets
    /// put it in the place of an event of another kind, whose tutorial starts its first run: "star_race" that of the
    /// quick race, "star_streak" that of the streak race and "star_trophy" that of the trophy race.
    struct Installation {
        explicit Installation(std::string root = "star_hunt");
        Installation(const Installation&) = delete;
        ~Installation();

        const std::string root;
    };
    /// For a launch's preparation: remote rules that announce it after 8 won levels, and run it for a day after 10.
    static void WriteRules() { WriteRulesFor({TYPE}); }
    /// The same for events of these kinds, each in a group of its own.
    static void WriteRulesFor(std::vector<InGameEvents::InGameEventType> types);
    /// The event of the launched game. Throws when the game holds none, as when it was launched without the
    /// installation, so that a test fails on that instead of crashing.
    static Ref<StarHunt> Installed();

    void Describe(Fields& fields) override;

    bool IsReadyToShow() override { return false; }
    /// After a win that reaches a new stage, its panel opens by itself.
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    void Initialize(const InGameEvents::InGameEventData& record) override;
    InGameEvents::InGameEventData GetEventData() const override;
    void IncreaseEventScore(int value) override;
    void DisableEvent(bool saveEventDataToCloud) override;

    const StageBasedData& Data() const override { return data; }
    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }
    bool IsReadyToShowCustomFieldInContinuePanel() const override { return CanScoreBeIncreased(); }

protected:
    void Awake() override;

private:
    void OnLevelStarted();
    void OnLevelFinished(bool isWon);

    Sprite tokenIcon;
    StageBasedData data;
};
