#pragma once

#include "game/foundation/singleton.h"

/// Tells one listener where the next finger goes down and one where the next lifts, in screen pixels, whatever is under
/// it and also while UI input is off. A direction delivers once, and refuses another listener until it is disabled.
class InputHandler : public Singleton<InputHandler> {
public:
    using InputAction = std::function<void(Vec2)>;

    /// `autoDisable` ends the registration after its delivery. Unless `keepLastTouchedButton`, the held button is
    /// forgotten in every frame of waiting. The registration ends with its `owner`, if it has one.
    void EnableInputDown(InputAction inputAction, bool autoDisable = true, bool keepLastTouchedButton = false,
                         Ref<Object> owner = nullptr);
    void EnableInputUp(InputAction inputAction, bool autoDisable = true, bool keepLastTouchedButton = false,
                       Ref<Object> owner = nullptr);
    /// The callback runs only if a touch had been delivered.
    void DisableInputDown(Action callback = {}) { Disable(down, callback); }
    void DisableInputUp(Action callback = {}) { Disable(up, callback); }
    /// Ends both registrations of that owner, and leaves another's alone.
    void DisableFor(const Ref<Object>& owner);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Listener {
        bool IsOrphaned() const { return owner.InstanceId() != 0 && !owner; }

        InputAction action;
        Ref<Object> owner;
        bool isEnabled = false;
        bool autoDisable = false;
        bool isTaken = false;
    };

    void Enable(Listener& listener, Listener wanted, bool keepButton);
    void Disable(Listener& listener, const Action& callback = {});
    void DropOrphans();
    bool Deliver(Listener& listener, bool isTouched);

    Listener down;
    Listener up;
    bool keepLastTouchedButton = false;
};
