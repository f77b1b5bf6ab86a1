#pragma once

#include "engine/assets/prefab.h"
#include "game/daily/quests/quest.h"
#include "game/foundation/catalog.h"
#include "game/ui/notifications/notification_center.h"
#include "game/ui/panels/full_screen_panel.h"

class Animator;
class CurrencyObject;
class CustomSlider;
class Image;
class Text;

namespace UI {
class ProgressField;
}
namespace Menu::UI {
class TopBar;
}

namespace Quests {

class InnerPanel;
class QuestController;
class QuestsPanel;
class QuestsTimeIndicator;

NAMED_ENUM(ContainerPart, ContainerBG, AmountBG, ProgressBarBG);

/// The pictures and text colours of the quest rows, by difficulty.
class QuestContainerStylizedCatalog : public SingletonScriptableObject<QuestContainerStylizedCatalog> {
public:
    struct StylizedContainerPartInfo {
        void Describe(Fields& fields);

        ContainerPart containerPartType = ContainerPart::ContainerBG;
        std::vector<Sprite> sprites;
    };

    void Describe(Fields& fields) override;

    Sprite GetStylizedContainerSprite(ContainerPart part, QuestDifficulty difficulty) const;
    Color GetStylizedContainerTextColor(QuestDifficulty difficulty) const;

    std::vector<StylizedContainerPartInfo> containerPartInfos;
    std::vector<Color> colors;
};

/// One quest in the quests panel: its picture, text, bar, tokens and the button that chooses, switches or claims it.
/// Rows come from the object pool and go back when their tab is refilled.
class QuestContainer : public Component, public Badges::INotificationSender {
public:
    void Describe(Fields& fields) override;

    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    void SetNotificationTypeToPush(Badges::NotificationType type) { notificationTypeToPush = type; }
    virtual void Initialize(std::shared_ptr<Quest> assignedQuest);
    /// Fills the bar up to the score.
    virtual Task UpdateProgressBar();
    /// Shows the row as the quest's state asks.
    virtual void CheckProgressBarAndClaimButton() {}
    /// Tokens into the stages, and the quest claimed.
    virtual void CollectGifts() = 0;
    /// Back to a fresh row, before it shows another quest.
    virtual void Reset();

    void SetProgressBar();
    void SetActionButtonClick(Action action);
    void SetMaskState(bool isActive);
    void CheckContainerStateChange() { CheckProgressBarAndClaimButton(); }
    /// The tick of a claimed quest grows in.
    void DoTickAnimation();
    /// The token's content back in its badge, after its flight.
    void ResetTokenTransform();
    const std::shared_ptr<Quest>& AssignedQuest() const { return quest; }
    const Ref<Node>& Token() const { return token; }
    const Ref<Node>& TokenContent() const { return tokenContent; }

protected:
    void Awake() override;
    void OnDestroy() override;
    QuestController& Controller() const;
    /// The catalog entry's icon and text, with the target in place of "*".
    void SetQuestInfo();

    Ref<Image> questIcon;
    Ref<Image> BGImage;
    Ref<CustomButton> actionButton;
    Ref<Node> token;
    Ref<Node> tokenContent;
    Ref<Node> tokenRefPosition;
    Ref<Text> tokenText;
    Ref<Text> progressText;
    Ref<Text> descriptionText;
    Ref<CustomSlider> progressBar;
    Ref<Image> progressBarBG;
    Ref<Node> questCompletedTick;
    Ref<Node> mask;

    std::shared_ptr<Quest> quest;

private:
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
};

/// A daily quest's row: chosen from the quests of its difficulty, collected as soon as it is done.
class DailyQuestContainer : public QuestContainer {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<Quest> assignedQuest) override;
    Task UpdateProgressBar() override;
    void CheckProgressBarAndClaimButton() override;
    void CollectGifts() override;
    void ChooseQuest();

private:
    void ShowBar(bool isShown);
    void ShowButton(const std::string& phrase, Action action);

    Ref<Text> buttonText;
    Ref<Node> selectedFrame;
};

/// A weekly quest's row, with the gift that its claim button hands over.
class WeeklyQuestContainer : public QuestContainer {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<Quest> assignedQuest) override;
    Task UpdateProgressBar() override;
    void CheckProgressBarAndClaimButton() override;
    void CollectGifts() override;
    void Reset() override;
    /// The preview of the quest's gift, unless it has been claimed.
    void SetGift();
    /// The gift's preview, while the row shows one.
    const Ref<::CurrencyObject>& CurrencyObject() const { return currencyObject; }

private:
    void ReleaseGift();

    Ref<Image> rewardsBG;
    Ref<Node> rewardsContent;
    Ref<Node> barAndButtonField;
    Ref<Node> giftParent;
    Ref<::CurrencyObject> currencyObject;
};

/// The full-screen quests panel: a daily and a weekly tab, the period's stage chests and its countdown.
class QuestsPanel : public FullScreenPanel {
public:
    void Describe(Fields& fields) override;
    void ResetPanel() override {}
    /// Shows the tabs on the initial one; the first time also arms the info button.
    void Initialize(Ref<MenuController> menuController = nullptr) override;

    /// Each time that the panel is about to be shown.
    void OnPanelOpened();
    /// Daily while its quests can be played, else weekly when they can, else daily.
    int InitialSelectedTabIndex() const;
    std::optional<QuestControllerType> ActiveQuestTab() const;
    const std::vector<Ref<Quests::InnerPanel>>& InnerPanels() const { return innerPanels; }
    Ref<Quests::InnerPanel> InnerPanelOf(QuestControllerType type) const;
    /// A quest of the shown tab has changed.
    void RefreshSelectedTab();
    /// The tab bar's choice.
    void RefreshSelectedTab(int index);
    /// Where a quest's tokens fly to.
    const Ref<Node>& ProgressIcon() const { return progressIcon; }
    const Ref<UI::ProgressField>& ProgressField() const { return progressField; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectTab(int index);
    void UpdateTab(int index);
    void SetUI(int index);
    void SetProgressBar(QuestController& controller);
    void SetDescriptionText(const std::string& key);
    void InitializeInnerPanel(QuestController& controller, int index);
    void ClaimRewards(int index);
    void ShowGiftDetails(int index);
    QuestController& ControllerOf(int index) const;

    Ref<Menu::UI::TopBar> topBar;
    std::vector<Ref<Quests::InnerPanel>> innerPanels;
    Ref<CustomButton> infoButton;
    Ref<UI::ProgressField> progressField;
    Ref<Node> progressIcon;
    Ref<Text> descriptionText;
    Ref<QuestsTimeIndicator> timer;
    bool initialized = false;
    bool isInfoButtonWired = false;
    bool isTabHandlerHooked = false;
};

/// What the daily or the weekly quests are. Showing it marks that period kind's info as seen.
class QuestInfoPanel : public Panel {
public:
    struct QuestDescriptionField {
        void Describe(Fields& fields);

        QuestControllerType controllerType = QuestControllerType::Daily;
        std::string description;
        Sprite questSprite;
        Sprite tokenSprite;
    };

    void Describe(Fields& fields) override;
    using Panel::Initialize;
    void Initialize(QuestControllerType type);

private:
    Ref<Image> questImage;
    Ref<Image> tokenImage;
    Ref<Text> descriptionText;
    std::vector<QuestDescriptionField> fields;
};

/// Asks before a chosen daily quest gives its place to another.
class QuestSwitchPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    /// Arms the buttons for this quest.
    void SetButtonActions(std::shared_ptr<Quest> quest);

private:
    Ref<CustomButton> confirmButton;
    Ref<CustomButton> declineButton;
};

/// Shown by the quests button while quests are still locked.
class QuestsIntroductionPanel : public Panel {
public:
    void Describe(Fields& fields) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;

private:
    Ref<Text> descriptionText;
    Ref<MenuController> menu;
};

/// The menu's quests button: a lock below the quests' level, then the way into the quests panel. Its badge asks for a
/// first look at the daily quests, then counts the rewards waiting in both periods.
class QuestsButton : public Component,
                     public Badges::INotificationListener,
                     public Badges::INotificationSender,
                     public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    void OnClick();
    /// The button's greeting: its animator wakes after a second, and its shine sweeps once that has played.
    Task TriggerAnimation();
    void SetActiveAnimator(bool isActive);
    void DisableAnimator() { SetActiveAnimator(false); }
    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayShine();

    Ref<CustomButton> customButton;
    Ref<Node> lockImage;
    Ref<Animator> animator;
    Ref<Node> tickShineEffect;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
};

/// Makes the quests panels on first use, under the menu's panels.
class QuestSystemUIController : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<QuestsPanel> QuestsPanel();
    Ref<Panel> QuestsIntroductionPanel();
    Ref<Quests::QuestInfoPanel> QuestInfoPanel();
    /// Queues the quests panel's return to the front, for when what covers it is done.
    void BringQuestsPanelToFrontAfterwards();
    const Ref<Node>& PanelsParent() const { return panelsParent; }

protected:
    void Awake() override;

private:
    Ref<Node> panelsParent;
    Prefab questsPanelPrefab;
    Prefab questsIntroductionPanelPrefab;
    Prefab questInfoPanelPrefab;
    Ref<Quests::QuestInfoPanel> infoPanel;
    Ref<Quests::QuestsPanel> questsPanel;
    Ref<Panel> introductionPanel;
};

} // namespace Quests
