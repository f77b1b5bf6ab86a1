#pragma once

#include "engine/assets/prefab.h"
#include "game/events/framework/unbuilt_event.h"
#include "game/level_ui/styles/stylized_component.h"

namespace InGameEvents {

// NOT BUILT YET
/// Gets the template and the assets of the season pass ready.
class ZudOrivInitializer {
public:
    bool IsZudOrivReady() { return false; }
    Task TryToInitialize(std::optional<std::string> targetTemplateID = std::nullopt) { return {}; }
};

// NOT BUILT YET
/// The season pass.
class ZudOriv : public UnbuiltEvent {
public:
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Task AnimateWithoutLevel() override;
    ZudOrivInitializer& Initializer() { return initializer; }
    Task TryToDownloadNextTemplate() { return {}; }
    std::optional<std::string> TemplateID() { return std::nullopt; }
    int StageIndex() { return 0; }
    int StageCount() { return 0; }
    int LastShowedStageIndex() { return 0; }
    bool IsFirstZudOriv() { return eventIndex == 0; }
    int CollectedKeyCount() { return 0; }
    int LastShownScore() { return 0; }
    int MaxScore() { return 0; }
    bool IsReadyToCollectZudOrivGifts() { return false; }
    bool IsReadyToShowDetailedOfferPanel() { return false; }
    bool IsAnyTutorialActive() { return false; }
    bool IsCurrentTemplateContainsMastersLeague() { return false; }
    bool IsMastersLeagueEnvironmentActive() { return false; }
    bool IsRemainingTimeLongEnoughToStartMastersLeague() { return false; }
    bool IsReadyToActivateMastersLeagueAutomatically() { return false; }
    bool IsReadyToActivateMastersLeagueTutorial() { return false; }
    bool IsReadyToDisplayMastersLeagueCompletePanel() { return false; }
    Ref<Object> MastersLeagueTutorial() { return nullptr; }
    void ActivateMastersLeagueTutorial() {}
    Ref<Panel> ZudOrivFullScreenPanel() { return nullptr; }
    Ref<Panel> ZudOrivCompletePanel() { return nullptr; }
    Ref<Panel> ZudOrivDetailedOfferPanel() { return nullptr; }
    Ref<Panel> MastersLeaguePanel() { return nullptr; }
    Ref<Panel> MastersLeagueCompletePanel() { return nullptr; }
    /// The character of the pass's look; empty without one.
    Prefab MainCharacter() { return {}; }
    bool IsZudOrivPurchasable() { return false; }
    bool IsProductPurchasable() { return false; }

    bool Purchased() { return false; }
    bool IsGoldenNameAvailable() { return false; }
    /// The avatars that only the pass gives.
    std::vector<int> PremiumAvatars() { return {}; }
    void ClearTemplate() {}

    std::optional<int> MastersLeagueAvatarID() { return std::nullopt; }
    int CurrentStageIndex() { return 0; }
    int GetRequiredScore(int stageIndex) { return 0; }
    bool IsLocked() { return true; }
    /// The fallback of a pass without a template.
    std::string HeaderText() { return "Zub Pass"; }
    const StylizedAsset* GetAsset(const StylizedComponent& component) { return nullptr; }

private:
    ZudOrivInitializer initializer;
};

} // namespace InGameEvents
