#pragma once

#include "engine/core/value.h"
#include "game/foundation/singleton.h"

/// Opens the screens of the support desk, and tells the desk how the player's game stands.
class HelpshiftController : public Singleton<HelpshiftController> {
public:
    void ShowConversation();
    void ShowFAQs();
    /// These two carry the player's state as one of the two above last read it.
    void ShowFAQ(const std::string& faqID);
    void ShowFAQSection(const std::string& sectionId);

protected:
    void Awake() override;

private:
    void RefreshCustomIssueFields();

    Value configMap = Value::Map();
};
