#pragma once

#include "engine/scene/component.h"

class Text;

/// The base of countdown labels. A subclass listens to its timer while it is enabled, and hands each tick to
/// `SetTimer`.
class TimeIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    /// At the end of the countdown it stops listening.
    virtual void SetTimer(int seconds);

protected:
    void OnEnable() override = 0;
    void OnDisable() override = 0;
    virtual void RegisterListener() = 0;
    virtual void RemoveListener() = 0;
    virtual std::string GetTimerText(int seconds) = 0;

    Ref<Text> timerText;
    bool shortenText = false;
};
