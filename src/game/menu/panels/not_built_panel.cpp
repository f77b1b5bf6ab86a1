#include "engine/assets/phrases.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/panels/panel.h"

// NOT BUILT YET
/// Takes the place of the menu's pop-ups whose features are still to come. It never opens.
class NotBuiltPanel : public Panel {
public:
    void Describe(Fields& fields) override {
        Panel::Describe(fields);
        fields("isSilent", isSilent);
    }

    bool Displayable() override {
        if (!isSilent) {
            WarningMessageText::Warning(Phrases::Get("Menu/ComingSoon"));
        }
        return false;
    }

private:
    /// For a pop-up that the player did not ask for.
    bool isSilent = false;
};

REGISTER_TYPE(NotBuiltPanel);
