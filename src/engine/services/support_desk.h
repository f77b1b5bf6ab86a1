#pragma once

#include "engine/core/value.h"
#include "engine/services/service.h"

#include <map>

/// The client of the customer-support desk, which has screens of its own. Each `config` is a map; what it holds under
/// "customIssueFields" goes along with the player's messages.
class SupportDesk {
public:
    virtual ~SupportDesk() = default;

    virtual void Install(const std::string& platformId, const std::string& domain, const Value& config) = 0;
    virtual void ShowConversation(const Value& config) = 0;
    virtual void ShowFAQs(const Value& config) = 0;
    virtual void ShowSingleFAQ(const std::string& faqId, const Value& config) = 0;
    virtual void ShowFAQSection(const std::string& sectionId, const Value& config) = 0;

    virtual void RegisterPushToken(const std::string& token) = 0;
    virtual void HandlePush(const std::map<std::string, std::string>& data) = 0;
};
