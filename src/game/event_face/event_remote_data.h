#pragma once

#include <string_view>
#include <vector>

namespace InGameEvents {

/// What an event reads of the remote configuration. An event registers its reader from its own folder, and the remote
/// data controller runs the readers of each moment when it parses what it fetched.
class EventRemoteData {
public:
    enum class Moment {
        /// Among the offers' split tests, whose failure puts the split-test multipliers back to their defaults.
        SplitTests,
        /// Among the settings of the game's systems, each reader a step of its own, before the daily bonus's.
        Settings,
    };

    struct Reader {
        Moment moment;
        /// The name of the step that a failure is reported under; unused among the split tests.
        std::string_view step;
        void (*read)();
    };

    /// At global scope in the event's .cpp.
    struct Registration {
        Registration(Moment moment, std::string_view step, void (*read)());
    };

    /// Those of one moment. Readers of the same moment depend on none of the others.
    static std::vector<Reader> Of(Moment moment);
};

} // namespace InGameEvents
