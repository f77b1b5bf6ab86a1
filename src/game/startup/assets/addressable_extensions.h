#pragma once

#include "engine/core/task.h"

#include <functional>
#include <string>

namespace AddressableSystem {

/// Small helpers around the operations of the downloadable assets.
class Extensions {
public:
    /// Ends when the operation has, after handing its result to `onComplete`, when there is one. There is no
    /// time-out: a caller that needs one puts it around this wait. A failed operation completes too.
    template <class T>
    static TaskOf<T> WaitForComplete(TaskOf<T> operation, std::function<void(const T&)> onComplete = {}) {
        T result = co_await operation;
        if (onComplete) {
            onComplete(result);
        }
        co_return result;
    }

    /// Whether the catalog knows the reference; false, without an error, for one that it does not.
    static TaskOf<bool> IsExistInCatalog(std::string reference);
};

} // namespace AddressableSystem
