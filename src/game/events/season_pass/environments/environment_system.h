#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/singleton.h"

class BrushButton;
class Canvas;
class CanvasGroup;
class CustomButton;

namespace InGameEvents {
class ZudOriv;
struct EnvironmentAsset;
} // namespace InGameEvents

namespace EnvironmentSystems {
class Environment;
class Item;
class TransitionObject;
} // namespace EnvironmentSystems

/// Builds the season's scenery on the home page. The page shown and its built items follow, at every start, from the
/// builders that the season pass has claimed; nothing of its own is stored. While it builds or turns a page it owns
/// the touch input.
class EnvironmentSystem : public Singleton<EnvironmentSystem> {
public:
    enum BuildState { None = 0, BuildingItem = 2, CompleteCurrentPage = 4, CompleteCurrentTemplate = 8 };
    using Items = std::vector<Ref<EnvironmentSystems::Item>>;

    void Describe(Fields& fields) override;

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    int MissingItemCount() const;
    int PassiveItemCount() const;
    Vec2 EnvironmentPositionOffset() const { return positionOffset; }
    std::string CurrentEnvironmentId() const;
    /// The page turn of the moment, made anew when the last one has gone.
    Ref<EnvironmentSystems::TransitionObject> TransitionObject();
    /// What the page turn photographs.
    Ref<Node> EnvironmentsParent() const { return allEnvironmentsParent; }

    /// Loads the page for the pass's progress; false without a template or when the page does not load.
    TaskOf<bool> InitializeEnvironmentSystem();
    void VerifyActiveItemCount();
    /// The page that the progress calls for.
    const InGameEvents::EnvironmentAsset* GetEnvironmentAsset() const;
    TaskOf<Ref<EnvironmentSystems::Environment>> GetEnvironment(const InGameEvents::EnvironmentAsset& asset);
    TaskOf<Ref<EnvironmentSystems::Environment>> SpawnNextEnvironment();
    void SetCurrentEnvironment(const Ref<EnvironmentSystems::Environment>& environment);
    void SetActiveEnvironment(bool isActive);

    /// Builds the reserved items, 500 ms apart, with the menu put away.
    Task Build(Gifts::EnvironmentItemBuilder::Type type, Items items);
    Task BuildCachedEnvironmentItems();
    Task CheckWaitingEnvironmentItemsToBuild();
    bool IsNewTemplateAvailable() const;
    /// Turns to the next page of the season. Input stays off for the caller.
    Task CompleteEnvironmentWithAnimation(float animationDurationMultiplier);
    /// Ends the season and moves to the next one's first page. Input stays off for the caller.
    Task CompleteEnvironmentTemplateWithAnimation(float animationDurationMultiplier);
    void ReleaseEnvironmentBundle(const std::string& environmentID);
    void ReleaseCurrentEnvironmentOnRestart();
    /// Puts the task icon over the next item to build, where a tap plays the next level; hidden when the page is full
    /// or its next item has no indicator. The brush button moves along with it.
    void TryToSetTaskIconButton();
    float EnvironmentsParentY() const;
    void SetEnvironmentCanvasGroupState(bool isActive, float duration);
    /// The task icon and the brush, which stand over the page in front of everything of the menu: off puts both away
    /// at once, for what is shown over the page; on fades the icon in and sets both up anew over the next item.
    void SetSceneryControlsActive(bool isActive);

    /// The home page hands over the canvas that holds the task icon while it lives.
    void SetEnvironmentCanvas(Ref<Canvas> canvas, Ref<CanvasGroup> group, Ref<CustomButton> taskIconButton);

    void SetBuildState(BuildState state) { buildState |= state; }
    void RemoveFromBuildState(BuildState state) { buildState &= ~state; }
    bool IsBuildStateMatch(BuildState state) const { return (buildState & state) == state; }

    Ref<EnvironmentSystems::Environment> currentEnvironment;
    Ref<EnvironmentSystems::Environment> nextEnvironment;
    bool isBuildProcessActive = false;
    int activeItemCount = 0;
    Signal<> OnCurrentEnvironmentChanged;
    /// The home page's brush button, while the menu is up.
    Ref<BrushButton> brushButton;

protected:
    void Start() override;

private:
    struct LoadedPage {
        std::string ID;
        Ref<EnvironmentSystems::Environment> instance;
    };

    /// Swaps the shown page for the next one, behind the book.
    void SwapPages();
    /// Photographs both pages around the swap and steps back from the book; the caller turns it.
    Task ShowBookAndSwapPages(float animationDurationMultiplier);
    Task WaitAnimators(Ref<EnvironmentSystems::Item> item);
    Task PlaceTaskIconButton();
    void SetBrushButton();

    Ref<Node> allEnvironmentsParent;
    Ref<Node> currentEnvironmentParent;
    Ref<Canvas> environmentCanvas;
    Ref<CanvasGroup> environmentCanvasGroup;
    Ref<CustomButton> itemIndicatorIconButton;
    Vec2 taskIconTarget{0};
    Prefab transitionObjectPrefab;
    Ref<EnvironmentSystems::TransitionObject> transitionObject;
    int buildState = None;
    Vec2 positionOffset{0};
    std::vector<LoadedPage> loadedAssets;
};

namespace EnvironmentSystems {

/// The home page's canvas over the season's page, with the task icon of the next item to build.
class EnvironmentCanvas : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Awake() override;

private:
    Ref<CanvasGroup> canvasGroup;
    Ref<CustomButton> taskIconButton;
};

} // namespace EnvironmentSystems

/// The home page's own backdrop, which gives way to the season's scenery while a page is shown.
class EnvironmentBackdrop : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};
