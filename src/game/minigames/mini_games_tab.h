#pragma once

#include "engine/assets/prefab.h"
#include "engine/particles/particle_system.h"
#include "game/menu/menu_tab_type.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/minigames/mini_games_data.h"
#include "game/ui/notifications/notification_center.h"
#include "game/ui/panels/info_panel.h"
#include "game/ui/panels/panel.h"

class CustomButton;
class CustomSlider;
class CustomToggle;
class GiftArea;
class Image;
class Text;

namespace MiniGames {

NAMED_ENUM(TemplateType, None, Gold, Purple);

struct ItemUITemplate {
    void Describe(Fields& fields);
    TemplateType type = TemplateType::None;
    Sprite frame;
    Sprite titleBackground;
    Color titleOutline{0, 0, 0, 1};
};

/// The looks of the cards: the current game is Gold, the next ones Purple.
class MiniGameItemUICatalog : public Object {
public:
    void Describe(Fields& fields) override;
    const ItemUITemplate& Get(TemplateType type) const;
    std::vector<ItemUITemplate> items;
};

/// One game of the column: its picture, reward and token, and a play button or a padlock.
class MiniGameItemUI : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(const ItemUITemplate& style, std::shared_ptr<MiniGameInfo> info, int requiredLevelsToPlay,
                    bool isCurrent, bool isLastItem);
    Task Unlock(ItemUITemplate style, int requiredLevelsToPlay, Ref<Node> tempParent);
    Task RemoveWithAnimation();
    Task PlayRewardsAnimation(Ref<Node> targetToken);
    void ResetRewardsArea();
    /// The last card of the column has no arrow to a next one.
    void SetIsLastItem(bool isLastItem);

protected:
    void Start() override;
    /// Taken back into the pool, the card brings home what it lent to the page.
    void OnDisable() override;

private:
    void SetTemplate(const ItemUITemplate& style);
    void SetPlayButton(bool isUnlocked, bool isCurrent);
    void SetUnlockDescriptionText(bool isCurrent, int requiredLevels);
    void OnPlayButtonClick(bool isCurrent);

    Ref<Image> art;
    Ref<Node> artMask;
    Ref<Image> frame;
    Ref<Image> titleBackground;
    Ref<Text> title;
    Ref<CustomToggle> playButton;
    Ref<Node> playButtonText;
    Ref<Node> playButtonLock;
    Ref<Node> playButtonLockIconTop;
    Ref<Node> token;
    Ref<Node> tokenRefPosition;
    Ref<Text> tokenText;
    Ref<Node> plusSign;
    Ref<GiftArea> giftArea;
    Ref<Text> unlockDescription;
    Ref<Text> unlockDescriptionShadow;
    Ref<ParticleSystem> unlockParticle;
    Ref<Node> arrowIcon;
    std::shared_ptr<MiniGameInfo> cachedMiniGameInfo;
    /// Read when the card starts and restored after each removal, which shrinks the card to nothing.
    float cachedHeight = 0;
    Vec2 lockHome;
};

/// Explains the mini-games: how a win fills the bar and opens the next game.
class MiniGamesInfoPanel : public Menu::UI::InfoPanel {};

/// The menu's mini-games page: the stage bar and the column of four games, which plays the collection of a win.
class MiniGamesPanel : public Component, public Badges::INotificationSender {
public:
    void Describe(Fields& fields) override;
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMenuTabChanged(MenuTabType type);
    void Initialize();
    void InitializeUIItems(int limit);
    void SetProgressBar();
    /// A card from the pool, at the end of the column.
    Ref<MiniGameItemUI> GetItemUI();
    Ref<MiniGameItemUI> InstantiateNextGame(int position, bool isLastItem);
    Task TryToUpdatePanel();
    Task AnimateBar();
    void CollectReward();
    Task UnlockNextItemUI(bool waitForUnlock);
    void OpenInfoPanel();

    Ref<MenuUIController> menuUIController;
    std::shared_ptr<MiniGameItemUICatalog> itemUICatalog;
    Ref<CustomButton> infoButton;
    Ref<Node> contentArea;
    Ref<Node> layoutParent;
    Ref<Node> unlockMoreText;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::MiniGames;
    Ref<CustomSlider> progressBar;
    Ref<Text> progressBarText;
    Ref<GiftArea> giftArea;
    Ref<Node> tokenIcon;
    Ref<MiniGamesInfoPanel> miniGamesInfoPanel;
    std::vector<Ref<MiniGameItemUI>> itemUIs;
    int layoutItemLimit = 4;
    bool initialized = false;
    /// A second opening of the tab while the win is being collected must not collect it again.
    bool isCollecting = false;
};

} // namespace MiniGames

/// The tab's button: its badge shows an unlocked game not yet looked at, or a win waiting to be collected.
class MiniGamesMenuButton : public BadgedMenuButton {
public:
    void HandleNotification() override;

private:
    void OnTabOpened() override;
};
