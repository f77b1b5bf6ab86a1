/*
 * Gives a component its cancellation tokens and hands changes of its switches on to Lifecycle and
 * Node. The token sources are created at the first request and cancelled by Lifecycle.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

namespace {

CancellationToken TokenOf(std::optional<CancellationSource>& source, bool isOver) {
    // A late caller gets a token that is cancelled already, since nothing would cancel a new
    // source any more.
    if (isOver) {
        CancellationSource over;
        over.Cancel();
        return over.Token();
    }
    return (source ? *source : source.emplace()).Token();
}

} // namespace

std::string Component::DebugName() const {
    return Object::DebugName() + (node ? " on " + node->Path() : " (destroyed)");
}

void Component::SetEnabled(bool enabled) {
    isEnabled = enabled;
    // Before the first wake only the flag is kept; the Refresh that wakes the component reads it
    // then.
    if (hasWoken) {
        Lifecycle::Refresh(*this);
    }
}

CancellationToken Component::Lifetime() {
    return TokenOf(lifetime, isDying);
}

CancellationToken Component::WhileActive() {
    return TokenOf(activity, isDying || !node || !node->IsActiveInHierarchy());
}

void Component::WatchTransform() {
    if (!std::exchange(watchesTransform, true)) {
        node->RefreshTransformWatchers();
    }
}
