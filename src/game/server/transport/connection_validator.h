#pragma once

#include "engine/scene/component.h"

namespace ZubZorphAPI {

/// The heartbeat of a screen that has lost the server. While active it asks for the server's time every few seconds,
/// signs in again when that is refused, and reports the connection as established once it works.
class ConnectionValidator : public Component {
public:
    void Activate();
    void Deactivate();
    void ResetTimer();

private:
    void CheckConnectionPeriodically(float seconds);
    Task CheckConnection();

    Task check;
    float checkTimer = 0;
    bool hasServerAnswered = false;
};

} // namespace ZubZorphAPI
