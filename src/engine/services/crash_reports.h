#pragma once

#include "engine/services/service.h"

/// The crash-reporting service. A report carries the user id, the custom keys and the latest log lines.
class CrashReports {
public:
    virtual ~CrashReports() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& line) = 0;
    /// Reports a failure that the game survived.
    virtual void LogException(const std::string& description) = 0;
};
