/*
 * Turns the calls of three services, product analytics, game analytics and attribution, into lines
 * of local log files. Each service class formats its call as a subject with optional details and
 * hands both to its own CallLog, which adds the time and the JSON. One fault is shared by the
 * three and silences them together. The constants at the end tie each class to the interface it
 * implements.
 */
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/services/analytics.h"
#include "standins/capped_log_file.h"

namespace {

const Fault outage("analytics");

/// The file of one service: a line for each call, with its time, its subject and its details as JSON.
class CallLog {
public:
    explicit CallLog(std::string_view name) : file(name) {}

    void Write(std::string_view subject, const Value& details = {}) {
        // A call made during the fault is dropped, not kept for later.
        if (outage.IsOn()) {
            return;
        }
        // Null details add nothing, not even the separating space, so such a line ends with its
        // subject.
        const std::string suffix = details.IsNull() ? "" : " " + Json::Print(details);
        file.AppendLine(fmt::format("{} {}{}", Clock::UtcNow(), subject, suffix));
    }

private:
    CappedLogFile file;
};

class LocalProductAnalytics : public ProductAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        Value details = Value::Map();
        for (const Parameter& parameter : parameters) {
            // The parameter's value is a variant. The generic lambda builds a Value from whichever
            // alternative it holds, so each alternative must be convertible to Value for this to
            // compile.
            details.Add(parameter.name, std::visit([](const auto& value) { return Value(value); }, parameter.value));
        }
        calls.Write("event " + name, details);
    }

    void SetUserId(const std::string& userId) override { calls.Write("user", userId); }

    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.Write("property " + name, value);
    }

private:
    CallLog calls{"product-analytics.log"};
};

class LocalGameAnalytics : public GameAnalytics {
public:
    void Initialize() override { calls.Write("initialize"); }

    void NewDesignEvent(const std::string& id, std::optional<float> value) override {
        calls.Write("design " + id, Json::ToValue(value));
    }

    void NewProgressionEvent(Progression status, const std::vector<std::string>& path,
                             std::optional<int> score) override {
        // Indexed by the number of the enumerator, so the order here must match the one in
        // Progression, and a new status needs a name here too. The second status with the path
        // "world1", "level3" gives "complete world1:level3".
        static constexpr const char* STATUS_NAMES[] = {"start", "complete", "fail"};
        calls.Write(fmt::format("{} {}", STATUS_NAMES[static_cast<int>(status)], fmt::join(path, ":")),
                    Json::ToValue(score));
    }

    void NewErrorEvent(const std::string& message) override { calls.Write("error " + message); }

    void SetCustomDimension(int dimension, const std::string& value) override {
        // The number is padded to two digits: dimension 1 with the value "gold" is written as
        // "dimension01 gold".
        calls.Write(fmt::format("dimension{:02} {}", dimension, value));
    }

private:
    CallLog calls{"game-analytics.log"};
};

class LocalAttribution : public Attribution {
public:
    void SendEvent(const std::string& name, const Values& values) override {
        calls.Write("event " + name, Json::ToValue(values));
    }

    void LogAdRevenue(const AdRevenue& revenue, const Values& values) override {
        // The amount, currency and networks go into the subject as plain text, and only the extra
        // values become JSON.
        calls.Write(fmt::format("revenue {} {} from {} through {}", revenue.revenue, revenue.currency,
                                revenue.monetizationNetwork, revenue.mediationNetwork),
                    Json::ToValue(values));
    }

    // The token lets its holder send messages to the device, so it stays out of the file.
    void SetUninstallToken(const std::string&) override { calls.Write("uninstall token set"); }

private:
    CallLog calls{"attribution.log"};
};

const Provide<ProductAnalytics, LocalProductAnalytics> productAnalytics;
const Provide<GameAnalytics, LocalGameAnalytics> gameAnalytics;
const Provide<Attribution, LocalAttribution> attribution;

} // namespace
