#pragma once

#include <exception>
#include <memory>
#include <vector>

/// Thrown out of a wait whose token is cancelled. It ends the task silently. It is no `std::exception`, so that
/// `catch (const std::exception&)` lets it pass.
struct Cancelled {};

/// Tells a task that it should stop. The default token is never cancelled.
class CancellationToken {
public:
    bool IsCancelled() const { return state && state->IsCancelled(); }
    void ThrowIfCancelled() const {
        if (IsCancelled()) {
            throw Cancelled();
        }
    }

private:
    friend class CancellationSource;

    struct State {
        bool IsCancelled() const;

        bool isCancelled = false;
        std::vector<CancellationToken> links;
    };

    std::shared_ptr<State> state;
};

/// Hands out tokens and cancels them. Their waits end at the next pass of the frame loop. Copies share one state, and
/// dropping a source cancels nothing.
class CancellationSource {
public:
    CancellationSource() { token.state = std::make_shared<CancellationToken::State>(); }
    /// A source that is also cancelled when any of the given tokens is.
    static CancellationSource LinkedTo(std::vector<CancellationToken> tokens);

    CancellationToken Token() const { return token; }
    bool IsCancelled() const { return token.IsCancelled(); }
    void Cancel() { token.state->isCancelled = true; }
    /// Cancels the tokens handed out so far, starts afresh and returns the new token.
    CancellationToken Renew();

private:
    CancellationToken token;
};
