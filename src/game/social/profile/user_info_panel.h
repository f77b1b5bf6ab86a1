#pragma once

#include "game/ui/panels/panel.h"

#include <set>

class AvatarObject;
class CustomButton;
class InputField;
class RandomUserNamesData;
class ScrollView;
class Text;

/// The player's profile: the avatars the player owns, to pick from, and the nickname, which may be changed five
/// times. Save picks the avatar and sends the name; after a failed load the same button retries.
class UserInfoPanel : public Panel {
public:
    static constexpr int MIN_NAME_LENGTH = 3;
    static constexpr int MAX_NAME_CHANGES = 5;

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    static bool CanUsernameBeChanged();

    void UsernameInputFieldOnEndEdit();
    void UsernameInputFieldOnValueChanged();
    void UsernameInputFieldClick();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Task SetUp();
    Task ReInitializePanel();
    Task TryToSetRandomNickname();
    TaskOf<bool> TryToLoadAndInitializeAvatars();
    /// Brings the grid to the server's list: widgets for the missing ids, none for the withdrawn ones, the selection
    /// first.
    void SyncAvatars(const std::vector<int>& ids);
    void AddAvatar(int avatarId);
    void OnAvatarClicked(int avatarId);
    void CheckAvatarsSelectionStates();
    void MoveSelectedFirst();
    Ref<AvatarObject> WidgetShowing(int avatarId) const;

    void InitializeActionButtonAsSaveButton();
    void InitializeActionButtonAsRetryButton();
    void InitializeActionButtonAsSelectOnly();
    Task Save();
    Task Retry();
    void TryToSelectAvatar();
    TaskOf<bool> TryToChangeUsername();
    void LockUsername();

    void UpdateUsernameChangeCountText();
    void InitializeUsernameField();
    void SetUsernameTextStyle();
    void SetNameAreaState(bool isActive);
    void SetLoadingImageState(bool isActive);
    void SetUsernameLoadingIconState(bool isActive);
    void SetBadConnectionFieldState(bool state);
    void ResetUsernameInputFieldTransform();
    void ShowFirstOpeningTooltip();
    void SetActionLabel(const char* phrase);

    Ref<InputField> usernameInputField;
    Ref<Node> usernameLoadingIcon;
    Ref<Text> usernameChangeCountText;
    Ref<Node> usernameChangeCountTextParent;
    Ref<Node> usernameModificationIndicator;
    Ref<Text> usernameText;
    Ref<CustomButton> randomizeButton;
    Ref<Node> tooltipReferencePos;
    std::shared_ptr<RandomUserNamesData> randomUserNamesData;
    int shuffleCount = 0;
    Ref<Node> avatarsLayout;
    Ref<Node> avatarsLoadingIcon;
    Ref<ScrollView> scrollRect;
    std::vector<Ref<AvatarObject>> userAvatars;
    std::optional<int> selectedAvatarID;
    Ref<Node> badConnectionText;
    Ref<Text> actionButtonText;
    bool isInitialized = false;
};
