#pragma once

#include "game/ui/panels/panel.h"

class CustomButton;
class InputField;
class RandomUserNamesData;
class Text;

/// The small pop-up in which the player names themselves: before a race or a team shows them to others, and from the
/// settings. A player without a name of their own is given a random one first; the dice proposes others.
class UsernamePanel : public Panel {
public:
    static constexpr int MIN_NAME_LENGTH = 3;
    static constexpr int MAX_NAME_CHANGES = 5;

    void Describe(Fields& fields) override;
    void Awake() override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    /// For a change of name from the settings: the number of changes left shows.
    void InitializeForChangeOption();
    void SetDescriptionText(const std::string& translationKey);
    void UpdateUsernameChangeCountText();
    Task TryToChangeUsername();
    void SetRandomUserName();

private:
    Task SetUp();
    Task TryToSetRandomNickname();
    void SetLoadingIconState(bool isActive);
    void ResetUsernameInputFieldTransform();
    void OnValueChanged();
    void OnEndEdit();

    Ref<Text> descriptionText;
    Ref<Node> loadingIcon;
    Ref<InputField> usernameInputField;
    Ref<CustomButton> randomizeButton;
    Ref<CustomButton> editButton;
    std::shared_ptr<RandomUserNamesData> randomUserNamesData;
    int shuffleCount = 0;
    /// A first name of the player's own is free; later changes count against the limit.
    bool increaseNickNameSetCount = true;
};
