#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/foundation/progress/user_data_controller.h"
#include "support/journey.h"

#include <csignal>
#include <sys/resource.h>

using testing::AllOf;
using testing::HasSubstr;

namespace {

/// While it lives, no file of this process may grow past a few hundred bytes, as on a disk that is full.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit tight = {ROOM, original.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &original); }

private:
    static constexpr rlim_t ROOM = 500;
    rlimit original{};
};

class SaveNotices : public Journey {
protected:
    static int LevelsWon() { return UserDataController::Instance()->shownLevelIndex; }
};

TEST_F(SaveNotices, AFullDiskIsShownUntilASaveSucceedsAndTheNextWinIsKept) {
    StartAtLevel(12);
    WinAndReturnToMenu();
    {
        const FullDisk full;
        Tap("MainMenu/PageView/Pages/HomePage/PlayArea/PlayButton");
        WaitFor("SaveNotice/Notice");
        EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                    AllOf(HasSubstr("Your progress can't be saved: "), HasSubstr(Paths::Data().string())));
        WaitSeconds(4);
        EXPECT_TRUE(IsVisible("SaveNotice/Notice"));
    }
    WaitUntilGone("SaveNotice/Notice");
    DismissPopUps();
    WinAndReturnToMenu();
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(LevelsWon(), 13);
}

TEST_F(SaveNotices, ADamagedSaveIsToldOfAndTheServerBringsTheProgressBack) {
    StartAtLevel(7);
    WinAndReturnToMenu();
    WinAndReturnToMenu();
    const std::filesystem::path file = Paths::Data() / "preferences.sqlite";
    KillAndRestart({}, [&] { Files::Write(file, std::string(5000, '?')); });

    EXPECT_THAT(TextOf("SaveNotice/Notice/Message"),
                AllOf(HasSubstr("Your saved game was damaged"), HasSubstr("preferences.sqlite.damaged-1")));
    Tap("SaveNotice/Notice/Footer/Ok");
    WaitUntilGone("SaveNotice/Notice");
    Tap("GDPRPanel/Accept");
    WaitForScene("Menu");
    WaitUntilTrue("the progress to come back", [] { return LevelsWon() == 8; });
    EXPECT_TRUE(Files::Read(file.string() + ".damaged-1") == std::string(5000, '?'));
}

} // namespace
