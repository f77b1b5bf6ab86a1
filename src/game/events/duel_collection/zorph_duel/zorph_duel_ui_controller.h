#pragma once

#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/ui/in_game_event_time_indicator.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

namespace InGameEvents {

namespace ZorphDuelEvent {

class ZorphDuelPanel;

/// Owns the duel's panels in the menu, opens them in order, and hands out a won duel's reward.
class ZorphDuelUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    Ref<ZorphDuel> zorphDuel() const { return inGameEvent.As<ZorphDuel>(); }
    Ref<ZorphDuelPanel> zorphDuelPanel() const;
    /// Each is made on first use, hidden, in the menu's panel container.
    Ref<ZorphDuelPanel> ZorphDuelPanel();
    Ref<Panel> ZorphDuelInfoPanel();

    Task SetEventButtonProgression(bool withAnimation) override;
    void InitializeEventButton() override;
    void ShowPanel() override;
    /// False, with a warning, without a connection or the server's time.
    bool ReadyToStart() const;
    /// The gift screen; at its tap the duel starts over.
    Task ClaimZorphDuelReward();
    /// The button shows the result, or the open panel plays it.
    Task OnDuelFinished(bool isWon);
    void ClosePanels();

protected:
    void OnEnable() override { AttachTo<ZorphDuel>(); }

private:
    Prefab infoPanelPrefab;
    Ref<Panel> zorphDuelInfoPanel;
};

} // namespace ZorphDuelEvent

/// The duel's menu button. It opens the duel only with a connection and the server's time.
class ZorphDuelEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void TryToOpenZorphDuelPanel();

private:
    Ref<ZorphDuel> Duel() const;

    /// What a permitted tap does.
    std::vector<Binding> clickAction;
};

/// The duel's countdown; "Result" once a duel is over, until the next one starts.
class ZorphDuelTimeIndicator : public InGameEventTimeIndicator {
public:
    void SetTimer(int seconds) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RegisterListener() override;

private:
    void OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type);
    Ref<ZorphDuel> Duel() const { return inGameEvent.As<ZorphDuel>(); }

    DuelState cachedDuelState = DuelState::ReadyToStart;
};

} // namespace InGameEvents
