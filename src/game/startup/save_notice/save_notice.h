#pragma once

#include "game/foundation/singleton.h"

class Text;
class Panel;

/// Tells the player, in a panel over everything, when their progress cannot be saved, and when the saved game was
/// found damaged and set aside, on this device or on the built-in server, or behind the server's copy. The notice of
/// failing saves goes once saving works again; that of a damaged file, or of a save that went back, stays due, across
/// kills and starts, until the player has closed it, as the mark beside the file set aside, or beside the save, keeps
/// it.
class SaveNotice : public Singleton<SaveNotice> {
public:
    /// Has the notice tell that the server's data was damaged and set aside there, which took the server's copy of the
    /// progress and the teams with it. Any thread may call it; the notice tells of it in its next frame.
    static void TellOfDamagedServerData(const std::filesystem::path& aside);
    /// Names the built-in server's file, so that a start tells of its copies that earlier ones set aside and the
    /// player has not closed the notice of.
    static void WatchServerData(const std::filesystem::path& file);
    /// Has the notice tell why the server cannot keep the progress, or, with an empty text, that it can again. Any
    /// thread may call it.
    static void TellOfServerStorageFailure(const std::string& failure);
    /// Has the notice tell that the saved game had lost progress that the server's copy holds, and takes that copy.
    /// The mark that keeps the notice due is down when it returns; the same loss found again in the run is told once,
    /// and a loss that a later run finds is told again. On the frame loop.
    static void TellOfSaveThatWentBack();

    void Describe(Fields& fields) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// The oldest damage that the player has yet to close.
    void ShowNextDamage();
    void Show(const std::string& titlePhrase, const std::string& message, bool isFailure = false);
    /// Opens the panel on what is on show.
    void Open();
    void Hide();

    Ref<Panel> panel;
    Ref<Text> titleText;
    Ref<Text> messageText;
};
