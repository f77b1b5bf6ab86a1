#pragma once

#include "game/server/transport/models/account_models.h"
#include "game/ui/panels/panel.h"

class Text;

/// The one-time invitation to save the progress with a Facebook account. The menu binds its buttons.
class FacebookLoginPanel : public Panel {
public:
    void Describe(Fields& fields) override;
    Task Open(Action callback = {}) override;

    void OnUserRelationStateChanged(ZubZorphAPI::Models::UserRelationType type, bool result);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Text> prizeText;
};
