#pragma once

#include "game/ui/panels/panel.h"

/// A title and a text. Its one button comes only after a moment, so that the text gets read.
class InformationPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void InitializeWithKeys(const std::string& titleKey, const std::string& descriptionKey);
    void InitializeWithValues(const std::string& titleText, const std::string& descriptionText);
    Task Open(Action callback = {}) override;

private:
    Routine DisplayActionButton();

    Ref<Text> title;
    Ref<Text> description;
};
