#pragma once

#include "game/social/avatars/avatar_view.h"

class CustomButton;

/// An avatar in a canvas, on its node's image. With a button and an action it can be tapped once its picture is there.
class AvatarImage : public AvatarView {
public:
    void Describe(Fields& fields) override;
    void Initialize(std::optional<int> avatarId, Action onClick = {});

protected:
    explicit AvatarImage(AvatarType avatarType) : avatarType(avatarType) {}

    void OnModeChanged(bool hasPicture) override;

private:
    void SetPicture(const Sprite& picture) override;
    void RefreshButton();

    AvatarType avatarType;
    Ref<CustomButton> customButton;
    bool hasAction = false;
    bool showsPicture = false;
};

class TeamAvatarImage : public AvatarImage {
public:
    TeamAvatarImage() : AvatarImage(AvatarType::Team) {}
};

class UserAvatarImage : public AvatarImage {
public:
    UserAvatarImage() : AvatarImage(AvatarType::User) {}

    void Describe(Fields& fields) override;
    /// The tick pops in once the picture is there.
    void SetSelectionState(bool isSelected);

protected:
    void OnDisable() override;
    void OnModeChanged(bool hasPicture) override;

private:
    Ref<Node> selectedTick;
    bool isSelectionWaiting = false;
};
