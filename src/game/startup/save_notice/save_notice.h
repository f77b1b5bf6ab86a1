#pragma once

#include "game/foundation/singleton.h"

class Text;
class Panel;

/// Tells the player, in a panel over everything, when their progress cannot be saved, and when the saved game was
/// found damaged and set aside. Saving goes on being tried as before; the first notice goes once a save succeeds.
class SaveNotice : public Singleton<SaveNotice> {
public:
    /// Has the notice tell that the server's data was damaged and set aside there, which took the server's copy of the
    /// progress and the teams with it. Any thread may call it; the notice tells of it in its next frame.
    static void TellOfDamagedServerData(const std::filesystem::path& aside);

    void Describe(Fields& fields) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(const std::string& titlePhrase, const std::string& message);
    void Hide();

    Ref<Panel> panel;
    Ref<Text> titleText;
    Ref<Text> messageText;

    /// Set while the panel tells of saves that fail, so that a good save takes exactly that one away.
    bool isShowingFailure = false;
    bool hasToldOfFailure = false;
};
