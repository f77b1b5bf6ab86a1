/*
 * Three tours cover the team pages: joining a team and chatting in it, founding and editing one,
 * and the page with teams switched off. The backend, the clock and the remote config are driven
 * directly, so that teammates, failures and the passing of hours come on cue. Panels lie over one
 * another here, so the tours often wait for one to go before they tap what was under it.
 */
#include "driver/gallery.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/text/text.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/teams/change_team_panel.h"

namespace {

void TourTeams(Gallery& gallery) {
    gallery.Launch({.level = 24});
    gallery.DismissPopUps();
    gallery.Tap("TeamTab");
    gallery.Save("info");
    gallery.Tap("TeamPage/Content/Info/Card/Join");
    // The rows come after the page itself, so the picture waits for the first of them.
    gallery.WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    gallery.Save("browse");
    gallery.Tap("TeamPage/Content/Browse/Tabs/SearchTab");
    gallery.Save("search-tab");
    gallery.Tap("TeamPage/Content/Browse/Search/Joinable/Show");
    gallery.WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    gallery.Save("search-tab-results");
    gallery.Tap("TeamPage/Content/Browse/Tabs/CreateTab");
    gallery.Save("create");
    gallery.Tap("TeamPage/Content/Browse/Create/Form/Avatar");
    gallery.WaitFor("AvatarsPanel/Grid/Avatars");
    gallery.WaitSeconds(2);
    gallery.Save("emblems");
    gallery.Tap("AvatarsPanel/Close");
    gallery.WaitUntilGone("AvatarsPanel");
    // Back to the tab with the list of teams, since the next tap needs a row's View button.
    gallery.Tap("TeamPage/Content/Browse/Tabs/JoinTab");
    gallery.Tap("TeamRow/View");
    gallery.Save("details", 2);
    gallery.Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    // Joining asks for a name first; the details go only after it is confirmed, and the chat's
    // field can then be tapped.
    gallery.Tap("UsernamePanel/Confirm");
    gallery.WaitUntilGone("TeamDetailsPanel");
    gallery.Tap("TeamPage/Content/MyTeam/Compose/Field");
    gallery.Type("Hi all, happy to be here!\n");
    // The bold tags are there to appear in the picture as plain characters, not as styling.
    gallery.Backend().SayInTeam(ZubZorphServices::UserID(), "Welcome! <b>Tags</b> stay as typed.");
    gallery.Save("chat", 2);
    gallery.Tap("TeamPage/Content/MyTeam/Compose/Lives/Button");
    gallery.Save("chat-lives", 2);
    gallery.Backend().BuyPassInTeam(ZubZorphServices::UserID(), std::chrono::days(7));
    gallery.Backend().SayInTeam(ZubZorphServices::UserID(), "Got the pass, grab your gift!");
    // The pass bought through the backend has to reach the chat before its gift can be pictured
    // and claimed.
    gallery.WaitSeconds(45);
    gallery.Save("chat-pass-reward", 2);
    gallery.Tap("TeamPage/Content/MyTeam/Chat/Content/ChatPassReward/Bubble/Claim");
    gallery.Save("chat-pass-reward-claimed", 3);
    gallery.Tap("TeamPage/Content/MyTeam/Header/Details");
    gallery.Save("own-details", 2);
    gallery.Tap("TeamDetailsPanel/Safe/Body/Content/Card/Leave");
    gallery.Save("leave", 2);
    // Stays in the team, because its name and emblem are needed for the change panel at the end.
    gallery.Tap("LeaveTeamPanel/Stay");
    gallery.WaitUntilGone("LeaveTeamPanel");
    gallery.Tap("TeamDetailsPanel/Safe/Close");
    gallery.WaitUntilGone("TeamDetailsPanel");
    gallery.Tap("HomeTab");
    // The server fails before the tab is opened, so that the page opens on the error. Once the
    // server answers again, the tour taps nothing and waits for the error to go by itself.
    gallery.SetFailing("server", true);
    gallery.Tap("TeamTab");
    gallery.WaitFor("TeamPage/ConnectionError/Card/Text");
    gallery.Save("connection-error", 1);
    gallery.SetFailing("server", false);
    gallery.WaitUntilGone("TeamPage/ConnectionError");

    // No screen of the game opens this one.
    const Ref<MenuUIController> menu = GameManager::Instance()->menuController->menuUIController;
    const auto change = menu->ChangeTeamPanel().As<Menu::UI::Team::ChangeTeamPanel>();
    // The other team is made up on the spot and needs no entry on the server; the player's own is
    // read from the team service.
    ZubZorphAPI::Models::TeamDetailInfo other;
    other.teamName = "Night Owls";
    other.teamAvatar = 7;
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(change), true, true);
    ZubZorphAPI::Models::TeamDetailInfo own;
    own.teamName = ZubZorphServices::TeamService().TeamName();
    // The emblem is optional, and a team without one is shown with number 0.
    own.teamAvatar = ZubZorphServices::TeamService().TeamAvatar().value_or(0);
    change->Initialize(own, other);
    gallery.Save("change", 2);
}

// Founds a team instead of joining one, since the actions on a member's row and the Edit button
// are reached here as its founder.
void TourTeamEditing(Gallery& gallery) {
    gallery.Launch({.level = 121});
    gallery.DismissPopUps();
    gallery.Tap("TeamTab");
    gallery.Tap("TeamPage/Content/Info/Card/Join");
    gallery.Tap("TeamPage/Content/Browse/Tabs/CreateTab");
    gallery.Tap("TeamPage/Content/Browse/Create/Form/Name");
    // The line break ends the typing; the team is founded by the button below.
    gallery.Type("Edit Crew\n");
    gallery.Tap("TeamPage/Content/Browse/Create/Form/Found");
    gallery.Tap("UsernamePanel/Confirm");
    gallery.Tap("TeamPage/Content/MyTeam/Header/Details");
    gallery.Save("founder-details", 2);
    // A newcomer finds the open team within hours, and the founder opens the actions on its row.
    gallery.Tap("TeamDetailsPanel/Safe/Close");
    gallery.WaitUntilGone("TeamDetailsPanel");
    gallery.JumpClock(TimeSpan::FromHours(4));
    // The clock's jump alone doesn't tell that somebody has joined. The line in the chat does, so
    // the details are opened only after it shows.
    gallery.WaitUntilTrue("a newcomer", [&] { return gallery.ShowsText("joined the team."); }, 60);
    gallery.Tap("TeamPage/Content/MyTeam/Header/Details");
    const Ref<Node> rows = gallery.WaitFor("TeamDetailsPanel/Safe/Body/Content/Members/Rows");
    Ref<Node> newcomer;
    // The rows are read afresh at each try, as they may not be filled yet. Inactive rows are
    // passed over, and so is the row with the player's own nickname; with the founder and one
    // newcomer that leaves the newcomer. Should several rows match, the last one is taken, because
    // the loop doesn't stop at the first. Each active row must have a Name child with a Text.
    gallery.WaitUntilTrue("the newcomer's row", [&] {
        for (const Ref<Node>& row : rows->Children()) {
            if (row->IsActiveSelf() && row->Find("Name")->Get<Text>()->GetText() != LocalData::NickName()) {
                newcomer = row;
            }
        }
        // An empty reference means that no row has matched yet, and the wait goes on.
        return static_cast<bool>(newcomer);
    });
    // Tapped by its node, because a path would not tell one member's row from another's.
    gallery.TapNode(newcomer);
    gallery.Save("member-actions", 1);
    // A touch beside the pop-over closes it.
    gallery.TapWorld(gallery.FindVisible("TeamDetailsPanel/Safe/Body/Content/Card/Avatar")->Position());
    // The pop-over has to be gone before Edit is tapped on the card behind it.
    gallery.WaitUntilGone("MemberActions");
    gallery.Tap("TeamDetailsPanel/Safe/Body/Content/Card/Edit");
    gallery.WaitFor("EditTeamPanel/Save");
    gallery.Save("edit", 2);
    gallery.Tap("EditTeamPanel/Close");
    gallery.Tap("TeamDetailsPanel/Safe/Close");
    gallery.Tap("HomeTab");
    gallery.Tap("SettingsButton");
    // The search has a panel of its own in the settings, apart from the search tab of the team
    // page.
    gallery.Tap("SearchTeam");
    gallery.WaitFor("SearchTeamPanel/Joinable/Show");
    gallery.Save("search", 2);
    gallery.Tap("SearchTeamPanel/Joinable/Show");
    gallery.WaitFor("SearchTeamPanel/List/Rows/TeamRow");
    gallery.Save("search-results", 2);
}

// Uses the same level as TourTeams, 24, so the remote config is what makes the page differ.
void TourTeamsSwitchedOff(Gallery& gallery) {
    gallery.Launch({.level = 24, .prepare = [] {
                        // Written as part of the launch's preparation, so that the game finds the
                        // file when it starts. The map holds strings, so the switch is written as
                        // the text "false" and not as a JSON boolean.
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"TeamServiceActive", "false"}}));
                    }});
    gallery.DismissPopUps();
    gallery.Tap("TeamTab");
    gallery.WaitFor("TeamPage/ComingSoon/Card/Soon");
    gallery.Save("coming-soon", 1);
}

const GalleryTour teamsTour("teams", TourTeams);
const GalleryTour teamsSwitchedOffTour("teams-off", TourTeamsSwitchedOff);
const GalleryTour teamEditingTour("teams-edit", TourTeamEditing);

} // namespace
