#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift_types.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/ui/panels/info_panel.h"

class CustomSlider;
class Image;
class ProgressionTargetIndicator;
class ScrollView;
class Text;
class UserAvatarImage;
class ZudOrivStageIndexIndicator;

namespace InGameEvents {
class ZudOriv;
struct ZudOrivStageInfo;
} // namespace InGameEvents

/// One stage of the introductory pass in its list: the stage line, the free gift, a tick once handed out and a lock
/// until reached. It claims nothing; a tap explains.
class LiteGiftContainer : public Component {
public:
    /// The row's part of the line through the stages: its number, the piece of line to the next row and the marker of
    /// the stage the player is on.
    struct StageLine {
        void Describe(Fields& fields);
        void SetStageText(int stageIndex) const;
        void SetLineState(bool isActive) const;
        void SetStageParticleState(bool isActive) const;

        Ref<ZudOrivStageIndexIndicator> stageIndexIndicator;
        Ref<Node> line;
        Ref<Node> stageParticle;
    };

    void Describe(Fields& fields) override;

    void Initialize(int stageIndex);
    bool IsGiftCollected() const;
    bool IsLocked() const;
    /// The info button reacts only while the row's middle is inside the list's view.
    void SetInfoButtonState();
    void OnClick();
    void OnInfoButtonClicked();
    void ResetContainer();

private:
    void SetGifts();

    Ref<InGameEvents::ZudOriv> zudOriv;
    StageLine line;
    Ref<Node> tickImage;
    Ref<Node> lockImage;
    Ref<Node> containerRectTransform;
    Ref<Node> zudOrivLightPanelRectTransform;
    Ref<CustomButton> infoButton;
    Gifts::CollectionInfo defaultCollectionInfo;
    std::vector<Ref<Node>> poolObjects;
    int stageIndex = 0;
    /// A copy, which a new season's stages leave as it was until the row is made again.
    std::shared_ptr<const InGameEvents::ZudOrivStageInfo> stageInfo;
};

/// The pass screen of the introductory pass: its header, every stage with its free gift, the current stage's keys
/// and a button that plays the next level.
class ZudOrivLitePanel : public InGameEvents::InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void SetHeaderText();
    void CheckGiftContainersInfoButtonStates();
    Ref<Node> ScrollRectTransform() const { return scrollRectTransform; }

protected:
    void Awake() override;

private:
    void InitializeGiftContainers(const InGameEvents::ZudOriv& pass);

    Ref<Text> headerText;
    Ref<ProgressionTargetIndicator> targetIndicator;
    Ref<CustomSlider> progressBarSlider;
    Ref<Text> collectedKeysCountText;
    Ref<ScrollView> scrollRect;
    Ref<Node> scrollRectTransform;
    Ref<Node> containersParent;
    std::vector<Ref<LiteGiftContainer>> giftContainers;
    bool isInitialized = false;
};

/// The avatars that the premium track of the current pass holds, one to a slot.
class ZudOrivAvatarRewardsField : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();

private:
    std::vector<Ref<UserAvatarImage>> userAvatarImages;
    std::optional<std::string> cachedTemplateID;
};

/// What the pass is: keys from won levels fill stages, each with a free gift and, once bought, a premium one.
class ZudOrivInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;
    Task Open(Action callback = {}) override;

private:
    void SetGoldenName();

    Ref<Text> headerText;
    Ref<ZudOrivStageIndexIndicator> stageIndexIndicator;
    Ref<ZudOrivAvatarRewardsField> avatarsField;
    /// The player's name as the rows of races show it to holders of the pass.
    Ref<Text> goldenNameText;
    Ref<Image> goldenNamePlate;
};
