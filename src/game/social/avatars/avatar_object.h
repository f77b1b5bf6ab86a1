#pragma once

#include "engine/scene/component.h"

class UserAvatarImage;

/// A player's avatar from the pool, for wherever they are laid out in numbers.
class AvatarObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `autoDisable` it goes back to the pool soon after it is hidden.
    void Initialize(int id, Action onClick, bool autoDisable);
    void Disable(float delay);
    const Ref<UserAvatarImage>& Avatar() const { return avatar; }

protected:
    void OnDisable() override;

private:
    Ref<UserAvatarImage> avatar;
    bool returnsWhenHidden = false;
    CancellationSource returning;
};
