#pragma once

#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "support/journey.h"

/// A journey that can see what the analytics services have received.
class AnalyticsJourney : public Journey {
protected:
    /// Long enough for some batch files to be sent, one after the other.
    void WaitForDelivery() { WaitSeconds(0.25f); }

    /// The tracked events, or those of one name. Events that were in flight together arrive in any order.
    std::vector<Value> Tracked(const std::string& name = "") {
        WaitForDelivery();
        std::vector<Value> events;
        for (const std::string& text : Backend().TrackedEvents()) {
            if (Value event = Json::Parse(text); name.empty() || event["eventName"].AsText() == name) {
                events.push_back(std::move(event));
            }
        }
        return events;
    }

    /// The parameters of each tracked event of that name, as JSON with the keys in alphabetical order.
    std::vector<std::string> TrackedData(const std::string& name) {
        std::vector<std::string> texts;
        for (const Value& event : Tracked(name)) {
            texts.push_back(Json::Print(event["eventData"]));
        }
        return texts;
    }

    /// The parameters of each tracked event of that name about one live event, known by its reported name.
    std::vector<Value> TrackedFor(const std::string& name, const std::string& eventName) {
        std::vector<Value> parameters;
        for (const Value& event : Tracked(name)) {
            if (event["eventData"]["eventName"].AsText() == eventName) {
                parameters.push_back(event["eventData"]);
            }
        }
        return parameters;
    }

    /// The file of a stand-in, such as "game-analytics".
    static std::string ServiceLog(const std::string& service) {
        return Files::TryRead(Paths::Data() / "Services" / (service + ".log")).value_or("");
    }
};
