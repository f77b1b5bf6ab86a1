#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/server/transport/models/avatar_models.h"
#include "game/server/transport/sync_mode.h"

/// What every picture of a player or team does: turns an id into a picture through the avatar service, spins while that
/// loads, and falls back on the default picture.
class AvatarView : public Component {
public:
    using AvatarType = ZubZorphAPI::Models::AvatarType;

    void Describe(Fields& fields) override;

    std::optional<int> Id() const { return id; }
    /// `Fail` after a load that may work another time.
    SyncMode Mode() const { return mode; }

protected:
    /// No id stands for the default picture.
    void Show(std::optional<int> avatarId, AvatarType fallbackType);
    void OnDisable() override;

    virtual void SetPicture(const Sprite& picture) = 0;
    /// `hasPicture` is false while loading and for a stand-in picture.
    virtual void OnModeChanged(bool hasPicture) {}

private:
    void OnAvatarLoaded(int loadedId, const ZubZorphAPI::Models::GetAvatarInfoResult& result);
    void Present(const Sprite& picture, SyncMode newMode, bool hasPicture);

    Sprite loadingSprite;
    std::optional<int> id;
    AvatarType type = AvatarType::User;
    SyncMode mode = SyncMode::None;
};

/// An avatar in the world, on its node's sprite renderer.
class AvatarSpriteRenderer : public AvatarView {
public:
    void Initialize(std::optional<int> avatarId, AvatarType fallbackType) { Show(avatarId, fallbackType); }

private:
    void SetPicture(const Sprite& picture) override;
};
