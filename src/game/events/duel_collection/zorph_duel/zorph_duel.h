#pragma once

#include "game/events/framework/unbuilt_event.h"

namespace InGameEvents {

enum class DuelState { ReadyToStart, Searching, Active, Finished };

// NOT BUILT YET
/// A duel with one other player.
class ZorphDuel : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Task PlayLabelAnimation() { return {}; }
    Ref<Panel> ZorphDuelPanel() { return nullptr; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
    void ShowBar(const AnyNode& parent) {}
    void SetBarState(bool isActive) {}

    DuelState duelState = DuelState::ReadyToStart;
};

} // namespace InGameEvents
