#pragma once

#include "engine/text/text.h"

/// The speech bubble of an event's tutorial.
class TutorialMessagePanel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::string& message) { messageText->SetText(message); }

private:
    Ref<Text> messageText;
};
