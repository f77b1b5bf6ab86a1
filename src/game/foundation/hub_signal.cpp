/*
 * Keeps one list of enlisted signals, so that a single call can empty them all.
 */
#include "game/foundation/hub_signal.h"

namespace {

std::vector<SignalBase*>& HubSignals() {
    // Built on first use, so a signal constructed during static initialization can already enlist.
    // Entries are plain pointers and are not removed, so an enlisted signal must outlive the last
    // Reset.
    static std::vector<SignalBase*> signals;
    return signals;
}

} // namespace

void Signals::SignalManager::Enlist(SignalBase& signal) {
    HubSignals().push_back(&signal);
}

void Signals::SignalManager::Reset() {
    for (SignalBase* signal : HubSignals()) {
        signal->Clear();
    }
}
