#pragma once

#include "engine/core/signal.h"

namespace Signals {

namespace SignalManager {

/// Drops every subscriber of every hub.
void Reset();
void Enlist(SignalBase& signal);

} // namespace SignalManager

/// A signal that `SignalManager::Reset` empties.
template <class... Args>
struct HubSignal : ::Signal<Args...> {
    HubSignal() { SignalManager::Enlist(*this); }
};

} // namespace Signals
