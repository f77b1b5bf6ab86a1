/*
 * Plays the game through its own panels to check how a Facebook link is made, refused, undone and
 * offered. The tests tap and wait as a player would, then compare the text on the screen with what
 * the login service reports and, where it matters, with the stored record. OpenSaveProgress is the
 * shared way to the link's switch. A restart between steps tells a link that was stored from one
 * that was merely held in memory.
 */
#include "driver/race_rules.h"
#include "engine/assets/phrases.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/text/text.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/panels/connection_mask.h"
#include "support/journey.h"

#include <filesystem>

namespace {

using ZubZorphAPI::Models::UserRelationType;

class Accounts : public Journey {
protected:
    // Static, so that the waits can call it from lambdas that capture nothing.
    static bool IsFacebookLinked() { return ZubZorphServices::UserLoginService().IsFacebookLinked(); }

    /// After the sign-in, which tells the stored link again.
    void OpenSaveProgress() {
        WaitUntilTrue("the sign-in", [] { return ZubZorphServices::LoggedOn(); });
        WaitSeconds(1);
        // The settings may still be open from an earlier visit in the same run, and then there is
        // no button to tap first.
        if (!IsVisible("SettingsScreen")) {
            Tap("SettingsButton");
        }
        Tap("SaveProgress");
        WaitFor("SaveProgressPanel/Facebook/Toggle");
    }
};

TEST_F(Accounts, AFacebookLinkIsMadeAndUndoneFromTheSettingsAndBothSurviveARestart) {
    StartAtLevel(24);
    DismissPopUps();
    OpenSaveProgress();
    EXPECT_EQ(TextOf("SaveProgressPanel/Facebook/Text"), "Link Facebook");
    Tap("SaveProgressPanel/Facebook/Toggle");
    // The panel closes by itself once the link is made, so its going is awaited before the success
    // text is looked for.
    WaitUntilGone("SaveProgressPanel");
    EXPECT_TRUE(ShowsText("Your progress is saved!"));

    Restart();
    DismissPopUps();
    EXPECT_TRUE(IsFacebookLinked());
    OpenSaveProgress();
    EXPECT_EQ(TextOf("SaveProgressPanel/Facebook/Text"), "Linked - tap to sign out");
    EXPECT_EQ(FindVisible("SaveProgressPanel/Facebook/Text")->Get<Text>()->Layout().lineCount, 1)
        << "the state reads on one line beside its switch";

    // With a link in place the same switch leads to the sign-out question instead of a new link.
    Tap("SaveProgressPanel/Facebook/Toggle");
    Tap("SignOutPanel/No");
    WaitUntilGone("SignOutPanel");
    EXPECT_TRUE(IsFacebookLinked()) << "no leaves the link";
    OpenSaveProgress();
    Tap("SaveProgressPanel/Facebook/Toggle");
    Tap("SignOutPanel/Yes");
    // The sign-out is polled, as it need not be finished when the tap returns.
    WaitUntilTrue("the sign-out", [] { return !IsFacebookLinked(); });

    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsFacebookLinked());
    // A social sign-in's token stays in the owner-only preferences, if anywhere, and is written nowhere else.
    const std::string token = "standin-";
    // Sorts the files by the start of their names, so companions such as a journal beside a
    // database fall under the same rule. Preferences are checked by their permissions, the
    // backend's database is passed over, and the rest are searched for the token.
    for (const auto& file : std::filesystem::recursive_directory_iterator(Paths::Data())) {
        const std::string name = file.path().filename().string();
        if (!file.is_regular_file()) {
            continue;
        }
        if (name.starts_with("preferences.sqlite")) {
            const auto mode = std::filesystem::status(file.path()).permissions();
            // The mask keeps the nine read, write and execute bits, which must come to 0600; a
            // file left at 0644 would fail.
            EXPECT_EQ(mode & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
        } else if (!name.starts_with("backend.sqlite")) {
            EXPECT_EQ(Files::Read(file.path()).find(token), std::string::npos) << name << " holds the token";
        }
    }
    for (const std::string& event : Backend().TrackedEvents()) {
        EXPECT_EQ(event.find(token), std::string::npos) << "a tracked event holds the token: " << event;
    }
}

TEST_F(Accounts, ALinkThatCannotReachTheServerAsksToCheckTheConnectionAndAnyOtherFailureWarnsPlainly) {
    StartAtLevel(24);
    DismissPopUps();
    for (const auto& [outage, warning] : {std::pair{"network", "CheckYourConnection"}, {"server", "Warning/Unknown"}}) {
        SCOPED_TRACE(outage);
        OpenSaveProgress();
        // The outage starts only after OpenSaveProgress has seen the sign-in, so it meets the link
        // request and not the way to the panel.
        SetFailing(outage, true);
        Tap("SaveProgressPanel/Facebook/Toggle");
        WaitUntilTrue("the warning", [&] { return ShowsText(Phrases::Get(warning)); });
        // The mask over the screen must be gone when the warning shows, or the player could not go
        // on.
        EXPECT_FALSE(GameManager::Instance()->gameUIController->connectionMask->IsActive());
        EXPECT_FALSE(IsFacebookLinked());
        // Ended before the restart, so the next kind of failure is tried from a working start.
        SetFailing(outage, false);
        Restart();
        DismissPopUps();
    }
}

TEST_F(Accounts, ALinkTheServerNoLongerListsIsStoredUnlinkedAndIsNoSuccess) {
    StartAtLevel(24);
    DismissPopUps();
    OpenSaveProgress();
    Tap("SaveProgressPanel/Facebook/Toggle");
    WaitUntilGone("SaveProgressPanel");
    // The text of the first success has to be gone, or the last check of this test would find it
    // and fail.
    WaitUntilTrue("the success to pass", [this] { return !ShowsText("Your progress is saved!"); });
    OpenSaveProgress();

    // As when the link was undone on another device.
    LocalData::UpdateUserRelationState(UserRelationType::Facebook, false);
    // Gives a wrong success message or a closing panel the time to appear before the checks that
    // neither did.
    WaitSeconds(1);
    EXPECT_FALSE(IsFacebookLinked());
    EXPECT_TRUE(LocalData::SocialLogin(UserRelationType::Facebook).has_value()) << "the record stays, unlinked";
    EXPECT_TRUE(IsVisible("SaveProgressPanel"));
    EXPECT_FALSE(ShowsText("Your progress is saved!"));
}

TEST_F(Accounts, TheFacebookInvitationComesAfterLevelFortyTwoAndLinksTheAccount) {
    // An event far ahead keeps the others' pop-ups out of the way.
    Launch({.level = 42, .prepare = [] { RunEventAlone(InGameEvents::InGameEventType::TrophyRace, 90); }});
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitFor("FacebookLoginPanel/Login");
    // Read while the panel is still open and before Login is tapped, so the offer counts as made
    // by being shown, not by being accepted.
    EXPECT_FALSE(ZubZorphServices::UserLoginService().IsReadyToShowFacebookInfo()) << "it is offered once";
    Tap("FacebookLoginPanel/Login");
    WaitUntilGone("FacebookLoginPanel");
    EXPECT_TRUE(IsFacebookLinked());
    EXPECT_TRUE(ShowsText("Your progress is saved!"));
}

// The stored record has a user but no link, so the invitation must be held back by the earlier
// sign-in and not by a present link.
TEST_F(Accounts, APlayerWhoSignedInWithFacebookBeforeIsNotInvitedAgain) {
    Launch({.level = 42, .prepare = [] {
                RunEventAlone(InGameEvents::InGameEventType::TrophyRace, 90);
                // As an earlier sign-in left it, without the mark of the invitation.
                QZPlayerPrefs::SetString(PlayerprefKeys::facebookLoginData,
                                         R"({"isLinked": false, "userID": "fb-42", "token": ""})");
            }});
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    bool invited = false;
    // Ends at the invitation or after three looks in a row with the play button free. Any look
    // that finds it covered starts the count again: free, free, covered gives 1, 2, 0, and three
    // more free looks are needed.
    for (int calmLooks = 0; calmLooks < 3 && !invited;) {
        WaitSeconds(0.5f);
        invited = IsVisible("FacebookLoginPanel");
        calmLooks = CanTap("PlayButton") ? calmLooks + 1 : 0;
        if (calmLooks == 0 && !invited && CanTap("Close")) {
            Tap("Close");
        }
    }
    EXPECT_FALSE(invited);
}

} // namespace
