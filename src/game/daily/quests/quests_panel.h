#pragma once

#include "engine/assets/prefab.h"
#include "game/daily/quests/quest.h"
#include "game/foundation/catalog.h"
#include "game/ui/notifications/notification_center.h"
#include "game/ui/panels/full_screen_panel.h"

class CustomSlider;
class Image;
class Text;

namespace UI {
class ProgressField;
}

namespace Quests {

class QuestController;
class QuestsPanel;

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
class QuestContainer : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<Quest> assignedQuest, Ref<QuestsPanel> owner);
    /// Shows the row as the quest's state asks.
    void CheckProgressBarAndClaimButton();
    /// Fills the bar up to the score, and collects a daily quest that reached its target.
    Task UpdateProgressBar();
    const std::shared_ptr<Quest>& AssignedQuest() const { return quest; }
    const Ref<Node>& TokenContent() const { return tokenContent; }

private:
    void SetProgressBar();
    void ShowButton(const std::string& phrase, Action action);
    void CheckDailyState();
    void CheckWeeklyState();
    void ChooseQuest();
    /// Tokens into the stages, the gift of a weekly quest, and the quest claimed.
    void CollectGifts();
    Task CollectQuestGift();
    QuestController& Controller() const;

    Ref<Image> questIcon;
    Ref<Image> background;
    Ref<Image> tokenBackground;
    Ref<Image> progressBarBackground;
    Ref<CustomButton> actionButton;
    Ref<Text> buttonText;
    Ref<Node> token;
    Ref<Node> tokenContent;
    Ref<Text> tokenText;
    Ref<Text> progressText;
    Ref<Text> descriptionText;
    Ref<Node> gift;
    Ref<Image> giftIcon;
    Ref<Text> giftText;
    Ref<CustomSlider> progressBar;
    Ref<Node> questCompletedTick;
    Ref<Node> selectedFrame;
    Ref<Node> mask;

    std::shared_ptr<Quest> quest;
    Ref<QuestsPanel> panel;
};

/// The full-screen quests panel: a daily and a weekly tab, the period's stage chests and its countdown.
class QuestsPanel : public FullScreenPanel {
public:
    void Describe(Fields& fields) override;
    void ResetPanel() override {}

    /// Each time that the panel is about to be shown.
    void OnPanelOpened();
    /// Daily while its quests can be played, else weekly when they can, else daily.
    int InitialSelectedTabIndex() const;
    std::optional<QuestControllerType> ActiveQuestTab() const;
    /// A quest of the shown tab has changed.
    void RefreshSelectedTab();
    void SelectTab(int index);
    /// Refreshes every row, or those of one difficulty.
    void CheckContainers(std::optional<QuestDifficulty> difficulty = std::nullopt);
    Task UpdateProgress(float duration);
    Ref<Node> ProgressIcon() const { return progressIcon; }

protected:
    void Update() override;

private:
    QuestController& SelectedController() const;
    void SetProgressBar();
    void FillRows();
    void ClaimRewards(int stage);
    void ShowGiftDetails(int stage);

    std::vector<Ref<CustomButton>> tabButtons;
    std::vector<Ref<Node>> tabLists;
    /// Where each tab's rows go.
    std::vector<Ref<Node>> tabRows;
    Ref<UI::ProgressField> progressField;
    Ref<Node> progressIcon;
    Ref<Text> descriptionText;
    Ref<Text> timerText;
    Prefab containerPrefab;

    int selectedTab = 0;
    std::vector<Ref<QuestContainer>> containers;
    std::shared_ptr<Object> shownGroup;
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
    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Node> lockImage;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
};

/// The badge on a tab of the quests panel: the rewards waiting in its period, and for the daily tab also the call to
/// a first look. It listens while the panel shows.
class QuestsTabBadge : public Component, public Badges::INotificationListener, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    QuestControllerType questControllerType = QuestControllerType::Daily;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
};

/// Makes the quests panels on first use, under the menu's panels.
class QuestSystemUIController : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<QuestsPanel> QuestsPanel();
    Ref<Panel> QuestsIntroductionPanel();
    Ref<Quests::QuestInfoPanel> QuestInfoPanel();
    /// Over the quests panel, which comes to the front again after it.
    void ShowQuestSwitchPanel(std::shared_ptr<Quest> quest);
    /// Queues the quests panel's return to the front, for when what covers it is done.
    void BringQuestsPanelToFrontAfterwards();
    /// The info panel over a closed quests panel, which opens again after it.
    void ShowInfoPanel(QuestControllerType type);

protected:
    void Awake() override;

private:
    Ref<Node> panelsParent;
    Prefab questsPanelPrefab;
    Prefab questsIntroductionPanelPrefab;
    Prefab questInfoPanelPrefab;
    Prefab questSwitchPanelPrefab;
    Ref<QuestSwitchPanel> switchPanel;
    Ref<Quests::QuestInfoPanel> infoPanel;
    Ref<Quests::QuestsPanel> questsPanel;
    Ref<Panel> introductionPanel;
};

} // namespace Quests
