/*
 * Cancellation is polled: a state asks its linked tokens each time, so cancelling a parent needs
 * no list of its dependants.
 */
#include "engine/core/cancellation.h"

#include <algorithm>

bool CancellationToken::State::IsCancelled() const {
    return isCancelled || std::ranges::any_of(links, &CancellationToken::IsCancelled);
}

CancellationSource CancellationSource::LinkedTo(std::vector<CancellationToken> tokens) {
    CancellationSource source;
    source.token.state->links = std::move(tokens);
    return source;
}

CancellationToken CancellationSource::Renew() {
    // Comes first, as the assignment lets go of the old state. The new one has no links.
    Cancel();
    *this = CancellationSource();
    return token;
}
