#pragma once

#include <string>

// NOT BUILT YET
/// Opens the screens of the support desk.
class HelpshiftController {
public:
    static HelpshiftController* Instance() {
        static HelpshiftController instance;
        return &instance;
    }

    void ShowConversation() {}
    void ShowFAQs() {}
    void ShowFAQ(const std::string& faqID) {}
};
