/*
 * Declares the duel strip: the scene references it draws into, the objects to show for each duel
 * state, and the handlers that follow the event and the duel. The duel itself stays in ZorphDuel,
 * which the strip reaches through inGameEvent.
 */
#pragma once

#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class CanvasGroup;
class Text;

namespace InGameEvents::ZorphDuelEvent {

class ZorphDuelRacerUI;

/// A strip under the level details and the success panel: the duel's state and one action.
class ZorphDuelBar : public InGameEventPanel {
public:
    /// The objects to show in one duel state.
    struct ZorphDuelBarStyle {
        void Describe(Fields& fields);

        DuelState duelState = DuelState::ReadyToStart;
        std::vector<Ref<Node>> objectsToActivate;
    };

    void Describe(Fields& fields) override;

    void CheckResolution();
    void CheckFields();
    void SetInfoFields();
    void TryToSetRewardItems();
    void Move(bool display);
    void ActivateObjectsAccordingly();
    bool TryToEnterDuel();
    void TryToClaimZorphDuelRewards();

    // True while a lost duel is shown; SetInfoFields works it out afresh on each pass.
    bool userFailed = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Usable only after Awake has found the event.
    Ref<ZorphDuel> Duel() const { return inGameEvent.As<ZorphDuel>(); }
    void HideAllStyles();
    void OnEventStateChanged(InGameEventState state);
    void OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type);
    // Started without being awaited, so it has to check for itself that the strip still exists.
    Task Refade();

    Ref<CanvasGroup> fieldsCanvasGroup;
    Ref<Text> infoFieldDescription;
    Ref<Text> actionButtonText;
    Ref<Text> actionButtonCostText;
    // Optional, unlike the references around it, so it is tested before use.
    Ref<Node> actionButtonCostIcon;
    Ref<Text> rewardAmountText;
    Ref<Node> actionButtonObjectsRect;
    Ref<Node> cupImageObject;
    Ref<ZorphDuelRacerUI> playerItemUI;
    Ref<Node> loseBadge;
    std::vector<ZorphDuelBarStyle> zorphDuelBarStyles;
    std::vector<Ref<Node>> rewardItemTransforms;
};

} // namespace InGameEvents::ZorphDuelEvent
