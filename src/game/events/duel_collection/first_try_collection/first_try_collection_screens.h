#pragma once

#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

class Animator;
class CustomSlider;
class Image;
class ScrollView;
class Text;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents::FirstTryCollectionEvent {

class FirstTryCollectionFullScreenPanel;

/// A picture's tile in the album: found, with its picture and name, or missing. Taken from the pool.
class CollectionItemUI : public Component {
public:
    static constexpr float UNLOCK_SECONDS = 0.2f;

    void Describe(Fields& fields) override;

    Task Initialize(ItemData itemData, bool isUnlocked, Ref<Node> referenceArea, float unlockDelay, Action onClick);
    void ResetItem();
    void SetBadgeState(bool isActive);
    bool IsInitialized() const { return isInitialized.value_or(false); }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsBadgeShown() const;
    const ItemData& Item() const { return itemData; }
    Sprite Picture() const;
    std::string Name() const;

private:
    void ShowItem(const CollectionItem* item);
    void ShowTooltip();

    ItemData itemData;
    bool isUnlocked = false;
    Ref<Image> avatar;
    Ref<Text> nameText;
    Ref<Node> newBadge;
    Sprite missingSprite;
    Ref<CustomButton> itemInfoButton;
    Ref<Node> referenceArea;
    std::optional<bool> isInitialized;
};

/// A tab of the album, one per stage.
class StageButton : public Component {
public:
    struct Looks {
        void Describe(Fields& fields);

        Sprite activeSprite;
        Sprite passiveSprite;
    };

    void Describe(Fields& fields) override;

    void Initialize(int index, Ref<FirstTryCollectionFullScreenPanel> album);
    /// Picks its picture by its place among `count` tabs; the shown tab looks pressed.
    void SetLook(int count, bool isShown);
    int StageIndex() const { return stageIndex; }

private:
    Ref<Image> buttonImage;
    Ref<Text> text;
    Looks leftAssets;
    Looks middleAssets;
    Looks rightAssets;
    Looks fullAssets;
    int stageIndex = 0;
};

/// The album: a tab per stage, the tiles of the shown stage, the present stage's progress and chest, and the buttons
/// that claim the chest, play on or close. Opened after a level, it uncovers what was found since it was last shown.
class FirstTryCollectionFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override {}

    Task ChangeTab(int stageIndex);
    void ClaimReward();
    const std::vector<Ref<CollectionItemUI>>& Tiles() const { return collectionItemUIs; }

    std::optional<int> LastShownStageIndex;
    std::optional<int> LastCreatedStageIndex;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FirstTryCollection& Album() const { return *inGameEvent.As<FirstTryCollection>(); }
    void SetButtons();
    void InitializeStageButtons();
    void SetItemsArea(int stageIndex);
    void CheckStageButtons(int displayingStageIndex);
    void CreateCollectionItemUIs(int stageIndex);
    void SetProgressBar(int stageIndex);
    Task FocusOnSpecificItem(Ref<CollectionItemUI> tile);
    void FocusOnNewestItem();
    void OnTileClicked(const Ref<CollectionItemUI>& tile);
    Task Claim();
    void OnEventStateChanged(InGameEventState state);
    void ReleaseTiles();

    Ref<Node> itemUIsLayoutParent;
    Ref<Node> completePreviousStageText;
    Ref<CustomButton> infoButton;
    Ref<ScrollView> scrollRect;
    Ref<Node> itemsArea;
    Ref<Node> progressionBarParent;
    Ref<CustomSlider> slider;
    Ref<Text> sliderProgress;
    Ref<Gifts::UI::GiftChestUI> chest;
    Ref<Node> stageButtonsLayout;
    Ref<Text> descriptionText;
    std::vector<Ref<StageButton>> stageButtons;
    std::vector<Ref<Node>> stageLines;
    Ref<Animator> animator;
    std::vector<Ref<CollectionItemUI>> collectionItemUIs;
    Ref<MenuController> menuController;
};

/// The album's way in, and what it says once the run has ended.
class FirstTryCollectionPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    bool CanDisableOnClose() const override;
    void SetUI(InGameEventState state);
    void ClosePanel();

protected:
    void Awake() override;

private:
    Ref<Text> description;
    Ref<Text> actionButtonText;
    Ref<MenuController> menuController;
};

/// Slides in at the start of a level that a first-try win would add a cat for. Its look is its prefab's.
class FirstTryCollectionPin : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize() {}

private:
    Ref<Image> icon;
    Ref<Text> descriptionText;
};

/// How the album is filled, over it.
class FirstTryCollectionInfoPanel : public InGameEventPanel {
public:
    bool CanDisableOnClose() const override { return false; }

protected:
    void Awake() override { FindEvent<FirstTryCollection>(); }
};

/// A found picture, large, with its name and story.
class FirstTryCollectionItemInfoPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    void SetItemInfo(Sprite itemSprite, std::string_view itemName, std::string_view itemDescriptionKey);

private:
    Ref<Image> itemImage;
    Ref<Text> itemNameText;
    Ref<Text> itemDescriptionText;
};

} // namespace InGameEvents::FirstTryCollectionEvent

namespace InGameEvents {

/// The album's button in the menu, and which of its panels a tap opens.
class FirstTryCollectionUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    Ref<FirstTryCollection> Album() const { return inGameEvent.As<FirstTryCollection>(); }
    Ref<FirstTryCollectionEvent::FirstTryCollectionFullScreenPanel> FullScreenPanel();
    Ref<FirstTryCollectionEvent::FirstTryCollectionPanel> IntroPanel();
    Ref<FirstTryCollectionEvent::FirstTryCollectionInfoPanel> InfoPanel();
    Ref<FirstTryCollectionEvent::FirstTryCollectionItemInfoPanel> EventItemInfoPanel();

    void ShowPanel() override;
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void CheckNotificationObjectState();
    /// The album rebuilds its tiles when next shown.
    void ForgetBuiltAlbum();

protected:
    void OnEnable() override { AttachTo<FirstTryCollection>(); }

private:
    MenuButton::Progression Progress(bool withTarget) const;

    Prefab infoPanelTemplate;
    Prefab itemInfoPanelTemplate;
    Ref<FirstTryCollectionEvent::FirstTryCollectionInfoPanel> infoPanel;
    Ref<FirstTryCollectionEvent::FirstTryCollectionItemInfoPanel> eventItemInfoPanel;
};

} // namespace InGameEvents
