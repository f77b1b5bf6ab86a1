/*
 * Plays through the team features of the game as a player would, by tapping and typing on named
 * nodes of the running screens and then reading texts, sprites, positions, gold and stored state
 * back. The fixture supplies the shared routes, such as founding a team, joining the first one on
 * the list or waiting for a newcomer, and each test starts from its own launch at a chosen level.
 * What the player does goes through the interface, while what others do, such as speaking, buying
 * a pass or removing the player, is injected through the backend. Since answers arrive later,
 * steps wait for a visible result before they go on, and hours are skipped by jumping the clock.
 */
#include "engine/audio/audio_listener.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/models/zud_oriv_models.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/team_details_panel.h"
#include "game/startup/time_controller.h"
#include "game/ui/messages/warning_message_text.h"
#include "support/journey.h"

namespace {

// The helpers build on each other and each assumes a starting screen. The founding and joining
// helpers start from the home screens with the pop-ups already dismissed, and they end with the
// player in a team on the team tab, from where the details, the chat and the settings can be
// reached.
class Teams : public Journey {
protected:
    // The tests ask this service for the membership itself, so that a screen which merely looks
    // right cannot pass for a real join or leave.
    static ZubZorphAPI::TeamService& Service() { return ZubZorphServices::TeamService(); }

    /// Starts a teamless player at the level, on the team tab's form that founds a team, and gives the form's path.
    std::string OpenTheFoundingForm(int level, bool simulatedPlayers = true) {
        Launch({.level = level, .simulatedPlayers = simulatedPlayers});
        DismissPopUps();
        Tap("TeamTab");
        // The info card stands in front of the browsing part, so its Join button has to be tapped
        // before the inner tabs can be reached.
        Tap("TeamPage/Content/Info/Card/Join");
        Tap("TeamPage/Content/Browse/Tabs/CreateTab");
        return "TeamPage/Content/Browse/Create/Form";
    }

    /// Founds a team of that name from the tab's form, with the name the game proposes for the player.
    void FoundATeam(int level, const std::string& name, bool simulatedPlayers = true) {
        // The helper launches the game itself, so a test that uses it must not start the game
        // first. The player's gold at the given level has to cover the price of 100.
        const std::string form = OpenTheFoundingForm(level, simulatedPlayers);
        Tap(form + "/Name");
        Type(name + "\n");
        Tap(form + "/Found");
        // Founding stops at the name panel for a player who has not confirmed a name yet. Without
        // this tap the wait below would run out, because the team is only founded after the yes.
        Tap("UsernamePanel/Confirm");
        WaitUntilTrue("the new team", [] { return Service().UserHasATeam(); });
    }

    /// A member of a team opens the team search of the settings.
    void OpenTheSettingsTeamSearchAsAMember() {
        StartAtLevel(21);
        DismissPopUps();
        // The team comes first because the search is opened here from the settings of a member,
        // whose team section is shown there.
        JoinTheFirstTeam();
        Tap("HomeTab");
        Tap("SettingsButton");
        Tap("SearchTeam");
    }

    /// Through the tab, the list and the details, with the name the game proposes.
    void JoinTheFirstTeam() {
        Tap("TeamTab");
        Tap("TeamPage/Content/Info/Card/Join");
        Tap("TeamRow/View");
        Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
        Tap("UsernamePanel/Confirm");
        // The details close once the join has gone through, so their disappearance marks the end
        // of the join. Callers can then use the team's own page at once.
        WaitUntilGone("TeamDetailsPanel");
    }

    // Read afresh at each call, so a test keeps the earlier amount in a variable and compares it
    // with a later call.
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    /// A founder's team gains a member within hours; then the founder opens its details on the longer list.
    void WaitForANewcomerInTheDetails() {
        JumpClock(TimeSpan::FromHours(4));
        // The notice in the chat is the first sign of the newcomer. Opening the details before it
        // could show a list that still holds the founder alone, hence the long wait of up to 60
        // here.
        WaitUntilTrue("a newcomer", [this] { return ShowsText("joined the team."); }, 60);
        Tap("TeamPage/Content/MyTeam/Header/Details");
        // A newly founded team counts "1/50", so any other value means that the newcomer has been
        // counted. The check suits only a team that had its founder as the single member.
        WaitUntilTrue("the newcomer's row", [this] { return TextOf(MEMBERS) != "1/50"; });
    }

    /// The server removes the player from the team; the question open meanwhile is then answered with the button.
    void AnswerAfterBeingRemoved(const std::string& button) {
        // The removal happens behind the open question, and the tap follows directly, so that the
        // answer is the player's first action after it. A longer pause here could let the game
        // notice the removal by itself.
        Backend().KickFromTeam(ZubZorphServices::UserID());
        Tap(button);
        WaitSeconds(0.5f);
        EXPECT_TRUE(ShowsText("You are no longer in this team.")) << button;
        // The specific message has to replace the general one, so both are checked. The button's
        // path is added to each failure because several tests share this helper.
        EXPECT_FALSE(ShowsText("Something went wrong. Please try again.")) << button;
        EXPECT_FALSE(Service().UserHasATeam()) << "the team is forgotten after " << button;
    }

    // A row without a name node or without a text gives an empty string instead of failing, so a
    // search through the list can run over incomplete rows. A predicate of the form "not the
    // player's name" accepts such an empty name too.
    static std::string NameOfRow(const Ref<Node>& row) {
        const Ref<Node> name = row->Find("Name");
        const Ref<Text> text = name ? name->GetInChildren<Text>() : nullptr;
        return text ? text->GetText() : "";
    }

    /// The last shown row of the details' member list whose name is wanted.
    Ref<Node> MemberRow(const std::function<bool(const std::string&)>& isWanted) {
        // Stays empty when no row matches, so callers have to test the result before they tap it.
        // With several matches each later one replaces the earlier, and the lowest in child order
        // is returned.
        Ref<Node> found;
        for (const Ref<Node>& row : WaitFor("TeamDetailsPanel/Safe/Body/Content/Members/Rows")->Children()) {
            // Inactive children are passed over, since a row that is switched off may still carry
            // the name of a member it showed before.
            if (row->IsActiveSelf() && isWanted(NameOfRow(row))) {
                found = row;
            }
        }
        return found;
    }

    /// The entries of the chat that are on their list, read from the screen.
    std::vector<Ref<Node>> ChatEntries() {
        // The order is that of the children, which need not be the order on the screen. A test
        // that needs the topmost entry sorts them by position itself.
        std::vector<Ref<Node>> entries;
        for (const Ref<Node>& entry : WaitFor(CHAT)->Children()) {
            if (entry->IsActiveSelf()) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    /// Lets the clock run on in steps, as if the player came back now and then, until the condition holds.
    bool WaitInSteps(TimeSpan step, int steps, const std::function<bool()>& condition) {
        // The condition is tested before each step, so nothing is skipped when it already holds.
        // Each step costs the jump plus 31 seconds: 3 steps of 10 minutes move the time by about
        // 31 and a half minutes at most.
        for (int taken = 0; taken < steps && !condition(); ++taken) {
            JumpClock(step);
            // The chat asks the server at least this often.
            WaitSeconds(31);
        }
        // Asked once more after the loop, so that the last step counts as well. A condition
        // therefore runs twice in a row on success and has to give the same answer both times.
        return condition();
    }

    // Being a plain character array, this is wrapped in std::string wherever a longer path is
    // appended to it, as an array and a literal cannot be joined with a plus.
    static constexpr char CHAT[] = "TeamPage/Content/MyTeam/Chat/Content";
    static constexpr char MEMBERS[] = "TeamDetailsPanel/Safe/Body/Content/Card/Stats/Members/Value";
};

// Level 20 is the last one below the limit of 21, so this test and the ones that start at 21 hold
// the border from both sides.
TEST_F(Teams, BelowTheirLevelTheTabNamesTheLevelThatOpensThem) {
    StartAtLevel(20);
    DismissPopUps();
    Tap("TeamTab");
    EXPECT_EQ(TextOf("TeamPage/Content/Info/Card/Level"), "Teams open at level 21.");
    EXPECT_FALSE(IsVisible("TeamPage/Content/Info/Card/Join"));
    EXPECT_FALSE(IsVisible("TeamPage/Content/Browse"));
}

TEST_F(Teams, SwitchedOffRemotelyTheTabOnlySaysTheyAreComingSoon) {
    Launch({.level = 24, .prepare = [] {
                // The switch is written as the text "false" in a map of strings, not as a JSON
                // boolean. The level of 24 lies above the limit, so the level cannot be the reason
                // for the closed tab.
                Files::Write(Paths::Data() / "remote_config.json",
                             Json::Write(std::map<std::string, std::string>{{"TeamServiceActive", "false"}}));
            }});
    DismissPopUps();
    Tap("TeamTab");
    WaitFor("TeamPage/ComingSoon/Card/Soon");
    EXPECT_FALSE(IsVisible("TeamPage/Content"));
    EXPECT_EQ(TextOf("TeamPage/TitleBar/Title"), "Teams");
}

TEST_F(Teams, WithTheServerDownTheTabShowsItsErrorUntilTheServerIsBack) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    WaitFor(std::string(CHAT) + "/ChatNotice");
    Tap("HomeTab");
    // The failure is switched on while the home tab is in front, so the team tab meets it on
    // opening. The earlier wait for a notice makes sure that the chat had worked before.
    SetFailing("server", true);
    Tap("TeamTab");
    WaitFor("TeamPage/ConnectionError/Card/Text");
    EXPECT_FALSE(IsVisible("TeamPage/Content"));

    // Another tab hears nothing of the server's return.
    Tap("HomeTab");
    SetFailing("server", false);
    // Time passes on the other tab after the server's return, so that the error has to be cleared
    // on coming back to the team tab and not while it was watched.
    WaitSeconds(12);
    Tap("TeamTab");
    WaitUntilGone("TeamPage/ConnectionError");
    WaitFor(std::string(CHAT) + "/ChatNotice");
}

TEST_F(Teams, APlayerJoinsATeamFromTheListThroughItsDetailsAndANickname) {
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    EXPECT_EQ(TextOf("TeamPage/TitleBar/Title"), "Teams");
    Tap("TeamPage/Content/Info/Card/Join");
    WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    // The chosen tab takes no taps, yet reads as chosen rather than as a button that is switched off.
    EXPECT_NE(FindVisible("TeamPage/Content/Browse/Tabs/JoinTab")->Get<Image>()->ShownSprite().Name(),
              "ui/button_small_grey");
    EXPECT_EQ(FindVisible("TeamRow/View")->Get<Image>()->ShownSprite().Name(), "ui/button_small_blue")
        << "blue chooses";
    // The name is read from the row before it is opened, as the details and later the team's
    // header are compared with it. That ties all three screens to the same team.
    const std::string teamName = TextOf("TeamRow/Name");
    Tap("TeamRow/View");
    EXPECT_EQ(TextOf("TeamDetailsPanel/Safe/Body/Content/Card/Name"), teamName);
    EXPECT_TRUE(IsVisible("TeamDetailsPanel/Safe/Body/Content/Members/Rows/MemberRow"));
    EXPECT_FALSE(IsVisible("TeamDetailsPanel/Safe/Body/Content/Card/Leave"));
    // The close button can be pressed now and must not be tappable once the name panel lies on
    // top. The pair shows that the panel is what blocks it.
    EXPECT_TRUE(CanPress("TeamDetailsPanel/Safe/Close"));
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    // A player without a name of their own is given one first, and the join goes on with it.
    WaitFor("UsernamePanel/Confirm");
    WaitSeconds(0.5f);
    EXPECT_FALSE(CanTap("TeamDetailsPanel/Safe/Close")) << "the name panel shades the details under it";
    EXPECT_THAT(TextsUnder("UsernamePanel", "UsernamePanel/Avatar"), testing::IsEmpty())
        << "Zub stands clear of the words";
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("TeamDetailsPanel");
    EXPECT_TRUE(Service().UserHasATeam());
    EXPECT_EQ(TextOf("TeamPage/TitleBar/Title"), "My Team");
    EXPECT_EQ(TextOf("TeamPage/Content/MyTeam/Header/Name"), teamName);
    // Joining with the proposed name counts as having chosen one, so the flag is set although
    // nothing was typed.
    EXPECT_TRUE(QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged));
}

/// The name panel gives a name at once, but only the player's yes to it lets the join go on: closing the panel, or the
/// game going down while it shows, joins nothing, and the next join asks again for the name it gave.
TEST_F(Teams, AJoinWaitsForTheNameThePlayerConfirmsEvenAcrossAKill) {
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    Tap("TeamRow/View");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    WaitFor("UsernamePanel/Confirm");
    WaitSeconds(0.5f);
    // The name is already stored while the panel is still waiting for its answer. It is kept here
    // to be compared with the proposal after the restart.
    const std::string given = LocalData::NickName();
    Tap("UsernamePanel/Close");
    WaitUntilGone("UsernamePanel");
    // A join that went on despite the closed panel would need a moment to reach the server, so the
    // check waits for it instead of passing too early.
    WaitSeconds(2);
    EXPECT_FALSE(Service().UserHasATeam()) << "closed without a yes";

    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    WaitFor("UsernamePanel/Confirm");
    // The game goes down with the panel open, which is the moment when a name exists but no yes
    // has been given. The name has to survive this, the half-made join must not.
    KillAndRestart();
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamRow/View");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    WaitFor("UsernamePanel/Confirm");
    WaitSeconds(0.5f);
    EXPECT_FALSE(Service().UserHasATeam()) << "the join asks again after the kill";
    EXPECT_EQ(TextOf("UsernamePanel/Name/Typed"), given) << "the name given before stays the proposal";
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("TeamDetailsPanel");
    EXPECT_TRUE(Service().UserHasATeam());
    // The default of 0 also covers a key that was never written, so both an absent and a zero
    // count pass.
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 0) << "a first name is free";
}

TEST_F(Teams, TheDetailsStatsReadAtASizeThatTellsThemAndKeepClearOfTheirRims) {
    // In canvas pixels: the rounded rim of a stat's well, and the least size at which its title still reads.
    constexpr float RIM = 10;
    constexpr float LEGIBLE = 24;
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    Tap("TeamRow/View");
    WaitSeconds(1);
    const Ref<Node> stats = WaitFor("TeamDetailsPanel/Safe/Body/Content/Card/Stats");
    // Gives the world units of one canvas pixel, as both widths belong to the same node. If the
    // stats were 900 pixels wide and 9 units in the world, a pixel would be 0.01 and the rim 0.1
    // units.
    const float pixel = stats->WorldRect().Width() / stats->Size().x;
    for (const Ref<Node>& stat : stats->Children()) {
        Rect inside = stat->WorldRect();
        // The rim is taken off on all four sides, since a single number fills both parts of the
        // vector. What remains is the area that the letters may use.
        inside.min += Vec2(RIM * pixel);
        inside.max -= Vec2(RIM * pixel);
        for (const char* part : {"Title", "Value"}) {
            const Ref<Text> text = stat->Find(part)->Get<Text>();
            // The bounds of the laid out letters are used, not the rectangle of the node, which
            // may be larger or smaller than its text. They are local, so they are brought into
            // world space before the comparison.
            const Rect letters = text->node->LocalToWorld().Apply(text->Layout().bounds);
            EXPECT_TRUE(inside.Contains(letters.min) && inside.Contains(letters.max))
                << stat->Name() << ": " << text->GetText();
        }
        // Measured on the finished layout, so the size is the one in which the title is really
        // set. It is in canvas pixels and needs no conversion.
        EXPECT_GE(stat->Find("Title")->Get<Text>()->Layout().fontSize, LEGIBLE) << stat->Name();
    }
}

/// In the own team's details the first three places wear medals, the player's own row is yellow and a team mate
/// holding the season pass has a golden name.
TEST_F(Teams, TheDetailsMarkThePlacesThePlayersOwnRowAndAPassHoldersName) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    // The id is the player's own and leads to the team, but the buyer is a mate. That is why the
    // golden row and the player's yellow row are expected to be different ones.
    Backend().BuyPassInTeam(ZubZorphServices::UserID(), std::chrono::days(7));
    Tap("TeamPage/Content/MyTeam/Header/Details");
    WaitFor("TeamDetailsPanel/Safe/Body/Content/Members/Rows/MemberRow");
    WaitSeconds(1);
    int medals = 0;
    int own = 0;
    int golden = 0;
    const Color gold = *Color::Parse("#FFDE69FF");
    for (const Ref<Node>& row : FindVisible("TeamDetailsPanel/Safe/Body/Content/Members/Rows")->Children()) {
        const auto* member = row->Get<MembersLayoutItem>().Get();
        // Children that are not member rows or are not shown are skipped, so they enter neither
        // the checks nor the counts.
        if (!member || !row->IsActiveInHierarchy()) {
            continue;
        }
        const int rank = std::stoi(row->Find("Rank/Text")->Get<Text>()->GetText());
        const bool hasMedal = row->Find("Rank/Medal")->IsActiveSelf();
        // The medal has to agree with the rank in both directions: rank 3 must wear one and rank 4
        // must not. The bool then adds 1 or 0 to the count.
        EXPECT_EQ(hasMedal, rank <= 3) << rank;
        medals += hasMedal;
        // The row is recognised by the id and not by the name, because two members could bear the
        // same name.
        const bool isOwn = member->UserPreviewInfo().userId == ZubZorphServices::UserID();
        EXPECT_EQ(row->Get<Image>()->GetSprite().Name(), isOwn ? "ui/card_yellow" : "ui/card_cream") << rank;
        own += isOwn;
        const Ref<Text> name = row->Find("Name")->Get<Text>();
        const bool isGolden = name->GetColor() == gold;
        golden += isGolden;
        // Only a holder's name shines and runs from light to deep gold.
        EXPECT_EQ(name->GetMaterial() == Material::Shine, isGolden) << rank;
        EXPECT_EQ(name->Style().gradient.has_value(), isGolden) << rank;
        // The gold reads on the cream row through the outline of the holder's look.
        EXPECT_EQ(name->Style().outlineWidth > 0, isGolden) << rank;
    }
    // The checks in the loop would all pass on an empty list or on one without a holder. These
    // totals make sure that the marked rows were really there.
    EXPECT_EQ(medals, 3);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(golden, 1) << "the team mate who bought the pass";
}

TEST_F(Teams, TheTeamChatsWithThePlayer) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    const std::string chat = "TeamPage/Content/MyTeam/Chat/Content";
    WaitFor(chat + "/ChatNotice");

    EXPECT_FALSE(IsVisible("TeamPage/Content/MyTeam/EmptyChat")) << "the team has news for a newcomer";
    Tap("TeamPage/Content/MyTeam/Compose/Field");
    // The line break is the Enter key that sends the line. The emptied field is checked right
    // after it, without waiting for the bubble.
    Type("Hello team!\n");
    EXPECT_EQ(TextOf("TeamPage/Content/MyTeam/Compose/Field/Typed"), "");
    WaitUntilTrue("the own bubble", [&] { return ShowsText("Hello team!"); });

    // The button beside the field sends as Enter does.
    Tap("TeamPage/Content/MyTeam/Compose/Field");
    Type("Sent by the button");
    Tap("TeamPage/Content/MyTeam/Compose/Field/Send");
    EXPECT_EQ(TextOf("TeamPage/Content/MyTeam/Compose/Field/Typed"), "");
    WaitUntilTrue("the second bubble", [&] { return ShowsText("Sent by the button"); });

    // Another member's markup stays text.
    Backend().SayInTeam(ZubZorphServices::UserID(), "<b>bold</b> <color=red>move</color>");
    // The chat asks the server at least every 31 seconds, so a line from another member can take
    // that long to show. The limit of 40 leaves room for one such round.
    WaitUntilTrue("the member's line", [&] { return ShowsText("<b>bold</b> <color=red>move</color>"); }, 40);
}

TEST_F(Teams, AMemberTurnsTheChatOffInTheSettingsAndItStaysOffAcrossARestart) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    Tap("HomeTab");
    Tap("SettingsButton");
    EXPECT_EQ(TextOf("Team/Chat"), "Chat: On");
    Tap("Team/Chat");
    // The label is waited for, since the switch need not have turned in the frame of the tap. Only
    // then is the service asked, and the restart comes after both agree.
    WaitUntilTrue("the switch to say off", [this] { return TextOf("Team/Chat") == "Chat: Off"; });
    EXPECT_FALSE(Service().IsChatAvailable());

    Restart();
    DismissPopUps();
    Tap("SettingsButton");
    EXPECT_EQ(TextOf("Team/Chat"), "Chat: Off");
}

TEST_F(Teams, APassHoldersNameShinesGoldInTheChatAndTheOthersKeepTheirBubblesLook) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    WaitFor(std::string(CHAT) + "/ChatNotice");
    Tap("TeamPage/Content/MyTeam/Compose/Field");
    Type("Hello team!\n");
    Backend().BuyPassInTeam(ZubZorphServices::UserID(), std::chrono::days(7));
    // The line is spoken after the purchase, so that it comes from a member who already holds the
    // pass. The player's own line serves as the ordinary one to compare with.
    Backend().SayInTeam(ZubZorphServices::UserID(), "Thanks to the pass!");
    WaitUntilTrue("the holder's line", [&] { return ShowsText("Thanks to the pass!"); }, 40);

    // Finds the name that belongs to a message. Entries without a message bubble are stepped over,
    // and an unknown message gives null. The return type is written out because the two returns
    // differ in type and could not be deduced.
    const auto nameOf = [&](const std::string& message) -> Ref<Text> {
        for (const Ref<Node>& entry : ChatEntries()) {
            const Ref<Node> line = entry->Find("Bubble/Message");
            if (line && line->Get<Text>()->GetText() == message) {
                return entry->Find("Bubble/Name")->Get<Text>();
            }
        }
        return nullptr;
    };
    const Ref<Text> holder = nameOf("Thanks to the pass!");
    const Ref<Text> own = nameOf("Hello team!");
    // Both names are used directly from here on, so the test has to stop if either of them was not
    // found.
    ASSERT_TRUE(holder && own);
    EXPECT_EQ(holder->GetColor(), *Color::Parse("#FFDE69FF"));
    EXPECT_EQ(holder->GetMaterial(), Material::Shine);
    EXPECT_EQ(holder->Style().outlineColor, TextStyle::Named("chat_name_golden").outlineColor);
    EXPECT_EQ(own->GetColor(), Color::White());
    EXPECT_EQ(own->GetMaterial(), Material::Normal);
    EXPECT_EQ(own->Style().outlineColor, TextStyle::Named("chat_name_ice").outlineColor);
    // The texts span the bubble inside its padding, so a short name keeps to the left and the time to the right.
    for (const Ref<Text>& name : {holder, own}) {
        const Ref<Node> bubble = name->node->Parent();
        // The 80 is the padding of both sides together: a bubble 500 wide leaves 420 for its
        // texts. Name and time have to take that whole width however short they are.
        const float inside = bubble->Size().x - 80;
        EXPECT_FLOAT_EQ(name->node->Size().x, inside);
        EXPECT_FLOAT_EQ(bubble->Find("Time")->Size().x, inside);
        EXPECT_EQ(name->Options().align, TextAlign::Left);
    }
}

TEST_F(Teams, AMemberRepliesUnaidedAndScrollingUpBringsOlderLines) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    WaitFor(std::string(CHAT) + "/ChatNotice");
    const std::vector<std::string> replies = {"Good to hear from you!", "Have fun out there!",
                                              "Good luck on the next one!", "Happy popping!",
                                              "Shout if you need lives."};
    // Any one of the replies is enough, as it is not known in advance which of them a member will
    // choose.
    const auto isReplied = [&] {
        return std::ranges::any_of(replies, [&](const std::string& reply) { return ShowsText(reply); });
    };
    // Not every line is answered.
    for (const char* line : {"Hello team!\n", "Anyone around?\n", "Off to the next level\n"}) {
        Tap("TeamPage/Content/MyTeam/Compose/Field");
        Type(line);
        for (int wait = 0; wait < 10 && !isReplied(); ++wait) {
            WaitSeconds(15);
        }
        if (isReplied()) {
            break;
        }
    }
    EXPECT_TRUE(isReplied()) << "nobody answered";

    // The count is taken after the reply has come in, so that the growth measured below does not
    // come from it.
    const std::size_t shown = ChatEntries().size();
    const Ref<Node> chat = WaitFor("TeamPage/Content/MyTeam/Chat");
    const Vec2 middle = Camera::WorldToScreen(chat->Position());
    // Dragging down pulls earlier lines into view, and the loop stops as soon as more entries
    // exist than before. Eight drags are the limit, each followed by two seconds in which an older
    // page can arrive.
    for (int swipe = 0; swipe < 8 && ChatEntries().size() <= shown; ++swipe) {
        Drag(middle + Vec2(0, 400), middle + Vec2(0, -400));
        WaitSeconds(2);
    }
    EXPECT_GT(ChatEntries().size(), shown) << "the older page came in";
}

TEST_F(Teams, AChatThatFitsItsViewShowsItsFirstLineWholeAfterRequestsHaveGoneFromIt) {
    // Simulated players are switched off, so nobody answers, helps or adds entries. The exact
    // count of entries further down depends on that.
    FoundATeam(30, "Zorphers", false);
    // Waits until the line is visible before returning, so that the next one cannot overtake it
    // and the order of the entries stays known.
    const auto say = [this](const std::string& line) {
        Tap("TeamPage/Content/MyTeam/Compose/Field");
        Type(line + "\n");
        WaitUntilTrue("the line", [&] { return ShowsText(line); });
    };
    // Two lines of bubble each, so that with the last word the chat just fits its view.
    const std::string first = "Welcome, everyone, to the newest team in town!";
    for (const std::string& line : {first, std::string("Ask if you need lives, I am around all day."),
                                    std::string("We are moving up the board, one level a day."),
                                    std::string("Who else is stuck on a hard one this morning?")}) {
        say(line);
    }
    // Each request runs out unhelped while the chat stays open, and leaves it as the next one is made.
    const std::string lives = "TeamPage/Content/MyTeam/Compose/Lives";
    for (int request = 0; request < 6; ++request) {
        // The timer blocks a new request while it is shown, so the test waits until it has gone.
        // After the tap it waits until the timer is back, which proves that the request was made
        // before the clock jumps over it.
        WaitUntilTrue("the next request to be possible", [&] { return !IsVisible(lives + "/Timer"); });
        Tap(lives + "/Button");
        WaitUntilTrue("the request's countdown", [&] { return IsVisible(lives + "/Timer"); });
        // One minute more than the four hours of the countdown, so that the request has surely run
        // out and does not stand exactly on its limit.
        JumpClock(TimeSpan::FromHours(4) + TimeSpan::FromMinutes(1));
    }
    const auto hasRequest = [this] {
        return std::ranges::any_of(ChatEntries(),
                                   [](const Ref<Node>& entry) { return entry->Name() == "ChatLifeRequest"; });
    };
    // The fifth line goes in after the requests, so they lay between it and the fourth. That place
    // is measured below.
    say("Anyone?");
    WaitUntilTrue("the last request to go", [&] { return !hasRequest(); });
    WaitSeconds(3);

    const Ref<Node> chat = WaitFor("TeamPage/Content/MyTeam/Chat");
    const auto fromTheTop = [this] {
        std::vector<Ref<Node>> entries = ChatEntries();
        // Sorted by the upper edge with the greatest first, which puts the topmost entry at index
        // 0 whatever the order of the children is.
        std::ranges::sort(entries, std::greater{}, [](const Ref<Node>& entry) { return entry->WorldRect().max.y; });
        return entries;
    };
    // Reads the positions anew at each call, so it can be used again after the drag. The first
    // entry is whole when neither its top nor its bottom passes the edges of the chat.
    const auto isWhole = [&] {
        const Rect rect = fromTheTop().front()->WorldRect();
        return rect.max.y <= chat->WorldRect().max.y && rect.min.y >= chat->WorldRect().min.y;
    };
    const std::vector<Ref<Node>> entries = fromTheTop();
    // Four lines and the last word make five. The test has to stop on any other number, because
    // the gap below index 3 reads index 4.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.front()->Find("Bubble/Message")->Get<Text>()->GetText(), first);
    // Lower edge of one entry minus upper edge of the next one. With a bottom at 2.0 and the next
    // top at 1.9 the gap is 0.1.
    const auto gapBelow = [&](std::size_t index) {
        return entries[index]->WorldRect().min.y - entries[index + 1]->WorldRect().max.y;
    };
    // Index 3 is the place between the fourth and the fifth line, where the requests had been.
    // Index 0 lies between two lines that never had a request between them and gives the normal
    // gap.
    EXPECT_NEAR(gapBelow(3), gapBelow(0), 0.01f) << "the requests left a wider gap where they were";
    EXPECT_TRUE(isWhole()) << "the first line is cut at the top, under the team's header";
    // A drag down brings the top of the chat into view, and it stays there.
    const Vec2 middle = Camera::WorldToScreen(chat->Position());
    // Starting above the middle and ending below it moves the finger down, as the height on the
    // screen grows upwards. The pause then lets the list settle before it is measured again.
    Drag(middle + Vec2(0, 200), middle + Vec2(0, -200));
    WaitSeconds(3);
    EXPECT_TRUE(isWhole()) << "the first line is still cut after a drag down";
}

TEST_F(Teams, ARequestForLivesCountsDownAndFillsFromTheTeamUntilItGoes) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    Tap("TeamPage/Content/MyTeam/Compose/Lives/Button");
    // Members ask for lives too; the player's own request bears the player's name.
    const auto ownProgress = [this]() -> std::optional<std::string> {
        for (const Ref<Node>& entry : ChatEntries()) {
            if (entry->Name() == "ChatLifeRequest" &&
                entry->Find("Bubble/Name")->Get<Text>()->GetText() == LocalData::NickName()) {
                return entry->Find("Bubble/Progress/Label")->GetInChildren<Text>()->GetText();
            }
        }
        return std::nullopt;
    };
    // An empty optional is unequal to any text, so this goes on waiting until the request exists
    // and shows its first state.
    WaitUntilTrue("the request", [&] { return ownProgress() == "0/5"; });
    EXPECT_TRUE(TextOf("TeamPage/Content/MyTeam/Compose/Lives/Timer").starts_with("0")) << "a countdown of four hours";

    std::set<std::string> seen;
    // Twenty steps of 3 minutes and 31 seconds come to about 70 minutes, far less than four hours.
    // A request that disappears within that time was filled by the team and did not run out.
    EXPECT_TRUE(WaitInSteps(TimeSpan::FromMinutes(3), 20, [&] {
        const std::optional<std::string> progress = ownProgress();
        if (progress) {
            seen.insert(*progress);
        }
        return !progress;
    })) << "the request is still there";
    // A set keeps each state once, so more than one means that the progress moved on from its
    // first value before the request went.
    EXPECT_GT(seen.size(), 1u) << "its progress showed";
    // The waiting time belongs to the player and not to the request, so it goes on although the
    // request was filled early.
    EXPECT_TRUE(IsVisible("TeamPage/Content/MyTeam/Compose/Lives/Timer")) << "the next request waits";
}

TEST_F(Teams, ANewcomersHelpSaysWhenItCanGiveAndGivesNothingYet) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    const std::string request = std::string(CHAT) + "/ChatLifeRequest";
    // Three steps move the time by about half an hour, which keeps the player below the hour after
    // which helping is allowed. More steps would take away the very case this test is about.
    ASSERT_TRUE(WaitInSteps(TimeSpan::FromMinutes(10), 3, [&] { return CanPress(request + "/Bubble/Help/Button"); }))
        << "nobody asked within half an hour";
    const int gold = Gold();
    // Progress and gold are both kept, because a refused help must change neither the request nor
    // the purse of the helper.
    const std::string progress = FindVisible(request)->Find("Bubble/Progress/Label")->GetInChildren<Text>()->GetText();
    Tap(request + "/Bubble/Help/Button");
    WaitSeconds(0.5f);
    EXPECT_TRUE(ShowsText("New members can give lives an hour after joining."));
    EXPECT_EQ(FindVisible(request)->Find("Bubble/Progress/Label")->GetInChildren<Text>()->GetText(), progress);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(Teams, HelpingAMemberGivesFiveGoldOnceHoweverFastTheTaps) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    // A newcomer helps once an hour has passed; a member asks now and then.
    JumpClock(TimeSpan::FromHours(1));
    const std::string help = std::string(CHAT) + "/ChatLifeRequest/Bubble/Help/Button";
    // Requests come at irregular times, so up to 24 steps of 20 minutes are allowed, a little over
    // eight hours. The loop ends as soon as a help button can be pressed.
    ASSERT_TRUE(WaitInSteps(TimeSpan::FromMinutes(20), 24, [&] { return CanPress(help); })) << "nobody asked";
    const int gold = Gold();
    // The place is remembered because the button may be gone after the first tap. The later taps
    // aim at the spot itself, as quick fingers would.
    const Vec2 place = FindVisible(help)->Position();
    Tap(help);
    TapWorld(place);
    TapWorld(place);
    WaitSeconds(3);
    // The first two extra taps come before an answer can have arrived and this one comes after it.
    // Together they cover both a help still under way and one already given.
    TapWorld(place);
    WaitSeconds(3);
    // The exact sum matters: a second payment would show as 10 more instead of 5.
    EXPECT_EQ(Gold(), gold + 5);
}

/// A team mate's season pass leaves the team a reward in the chat, which the player claims once for 50 gold.
TEST_F(Teams, AMatesSeasonPassLeavesARewardInTheChatThatIsClaimedOnce) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    WaitFor(std::string(CHAT) + "/ChatNotice");
    Backend().BuyPassInTeam(ZubZorphServices::UserID(), std::chrono::days(7));
    const std::string reward = std::string(CHAT) + "/ChatPassReward";
    WaitUntilTrue("the reward", [&] { return CanPress(reward + "/Bubble/Claim"); }, 40);
    EXPECT_THAT(TextOf(reward + "/Bubble/Purchased"), testing::HasSubstr("bought the Zub Pass!"));
    EXPECT_EQ(TextOf(reward + "/Bubble/Reward/Amount"), "50");

    // The purse and the place of the button are taken before the claim. The second tap then falls
    // on the same spot while the first claim may still be under way.
    const int gold = Gold();
    const Vec2 place = FindVisible(reward + "/Bubble/Claim")->Position();
    Tap(reward + "/Bubble/Claim");
    TapWorld(place);
    WaitSeconds(3);
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_FALSE(IsVisible(reward + "/Bubble/Claim"));
    EXPECT_TRUE(IsVisible(reward + "/Bubble/Ticket"));

    // After the restart the chat is built again, so the ticket in place of the button shows that
    // the claim was kept and not merely drawn. The gold is compared with the amount before the
    // claim once more.
    Restart();
    DismissPopUps();
    Tap("TeamTab");
    WaitFor(reward + "/Bubble/Ticket");
    EXPECT_FALSE(IsVisible(reward + "/Bubble/Claim")) << "claimed for good";
    EXPECT_EQ(Gold(), gold + 50);
}

TEST_F(Teams, APlayerFoundsATeamForAHundredGold) {
    const std::string form = OpenTheFoundingForm(21);
    EXPECT_EQ(TextOf(form + "/Found/Price"), "100");
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    // Founding could not succeed with less, and the test would then fail at a later step that
    // tells nothing about the cause.
    ASSERT_GE(gold, 100);
    Tap(form + "/Name");
    // The exclamation mark is taken out of the name while the blank stays, so "Pop! Stars" becomes
    // "Pop Stars". The team's header has to show the same cleaned name.
    Type("Pop! Stars\n");
    EXPECT_EQ(TextOf(form + "/Name/Typed"), "Pop Stars");
    Tap(form + "/Found");
    Tap("UsernamePanel/Confirm");
    WaitUntilTrue("the new team", [] { return Service().UserHasATeam(); });
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold - 100);
    EXPECT_EQ(TextOf("TeamPage/Content/MyTeam/Header/Name"), "Pop Stars");
    // The new team's empty chat says what it is for until something is in it.
    WaitFor("TeamPage/Content/MyTeam/EmptyChat/Text");
    Tap("TeamPage/Content/MyTeam/Compose/Field");
    Type("Welcome!\n");
    WaitUntilTrue("the own bubble", [this] { return ShowsText("Welcome!"); });
    EXPECT_FALSE(IsVisible("TeamPage/Content/MyTeam/EmptyChat"));
    Tap("TeamPage/Content/MyTeam/Header/Details");
    EXPECT_EQ(TextOf("TeamDetailsPanel/Safe/Body/Content/Card/Stats/Members/Value"), "1/50");
}

TEST_F(Teams, AtTheirLevelTheTabOffersToJoinWithASlidingArrowAndNoLevelText) {
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    WaitFor("TeamPage/Content/Info/Card/Join");
    // The node is still there at this level and only its text is empty, so the text is what has to
    // be checked.
    EXPECT_EQ(Scene::Find("TeamPage/Content/Info/Card/Level")->GetInChildren<Text>()->GetText(), "");
    const Ref<Node> arrow = WaitFor("TeamPage/Content/Info/Card/Arrow");
    // Both ends start from the first position, so the difference begins at 0 and can only grow
    // with what the arrow really covers.
    float least = arrow->AnchoredPosition().x;
    float most = least;
    // The frames have to include both turning points of the arrow. The distance between the
    // extremes is then its full way of 50, with 1 allowed for the frames that miss the exact ends.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        least = std::min(least, arrow->AnchoredPosition().x);
        most = std::max(most, arrow->AnchoredPosition().x);
    }
    EXPECT_NEAR(most - least, 50, 1) << "to and fro";
}

TEST_F(Teams, APlayerRemovedWhileOnTheTabBrowsesAgainFromTheFirstInnerTab) {
    FoundATeam(21, "Pop Stars");
    Backend().KickFromTeam(ZubZorphServices::UserID());
    // Nothing is tapped after the removal, so the game has to find out by itself. The wait of 60
    // gives it time to ask the server.
    WaitUntilTrue("the team forgotten", [] { return !Service().UserHasATeam(); }, 60);
    WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    EXPECT_FALSE(IsVisible("TeamPage/Content/Browse/Create/Form"));
    const auto isChosen = [](const std::string& tab) {
        // The tab that is chosen takes no taps, so a button that is not interactable marks the
        // current one.
        return !Scene::Find("TeamPage/Content/Browse/Tabs/" + tab)->Get<Button>()->IsInteractable();
    };
    // The player had last used the tab for founding, so the list being chosen now shows that
    // browsing was set back and did not continue where it was left.
    EXPECT_TRUE(isChosen("JoinTab"));
    EXPECT_FALSE(isChosen("CreateTab"));
    EXPECT_EQ(TextOf("TeamPage/TitleBar/Title"), "Teams");
}

TEST_F(Teams, TheFoundingFormRefusesANameOfTwoLettersAndAPlayerShortOfAHundredGold) {
    const std::string form = OpenTheFoundingForm(21);
    Tap(form + "/Name");
    Type("Ab\n");
    Tap(form + "/Found");
    // The name of the player is asked for even though the team's name is too short, and the
    // refusal appears after the yes. Later attempts in this test therefore no longer meet this
    // panel.
    Tap("UsernamePanel/Confirm");
    WaitSeconds(0.5f);
    EXPECT_TRUE(ShowsText("A name needs at least three letters."));
    EXPECT_FALSE(Service().UserHasATeam());

    // One gold less than the price, so the refusal is tested directly at the border.
    CurrencySystem::Instance()->SetGoldCount(99, CurrencyChangeSource::Unknown);
    Tap(form + "/Name");
    // The field still holds "Ab", so the single letter completes it to "Abc". That is now long
    // enough, which leaves the gold as the only reason to refuse.
    Type("c\n");
    Tap(form + "/Found");
    WaitSeconds(0.5f);
    EXPECT_TRUE(ShowsText("You need 100 gold to create a team."));
    EXPECT_FALSE(Service().UserHasATeam());
    EXPECT_EQ(Gold(), 99);

    // Exactly the price has to be enough and leaves 0 behind. The name was kept through the
    // refusal and is not typed again.
    CurrencySystem::Instance()->SetGoldCount(100, CurrencyChangeSource::Unknown);
    Tap(form + "/Found");
    WaitUntilTrue("the new team", [] { return Service().UserHasATeam(); });
    EXPECT_EQ(TextOf("TeamPage/Content/MyTeam/Header/Name"), "Abc");
    EXPECT_EQ(Gold(), 0);
}

TEST_F(Teams, AFounderChangesTheTeamsDescriptionTypeAndLevelFromItsDetails) {
    // The level lies above the 100 that is to be required and below the 151 of the step after it,
    // so one raise is allowed and the next one refused in the same test.
    FoundATeam(121, "Edit Crew");
    Tap("TeamPage/Content/MyTeam/Header/Details");
    const std::string card = "TeamDetailsPanel/Safe/Body/Content/Card";
    EXPECT_EQ(TextOf(card + "/Stats/Type/Value"), "Public");

    Tap(card + "/Edit");
    Tap("EditTeamPanel/Description");
    // The tags are typed in on purpose. The saved description has to come back as "We pop daily",
    // with the markup gone and the words kept.
    Type("We pop <b>daily</b>\n");
    Tap("EditTeamPanel/Type/Value");
    Tap("EditTeamPanel/Level/Up");
    Tap("EditTeamPanel/Level/Up");
    EXPECT_EQ(TextOf("EditTeamPanel/Level/Value"), "100");
    Tap("EditTeamPanel/Level/Up");
    // The refused third tap must leave the value as it was, which the 100 in the saved details
    // confirms.
    EXPECT_TRUE(ShowsText("Reach level 151 to raise the required level.")) << "the next step waits for level 151";
    Tap("EditTeamPanel/Save");
    WaitUntilGone("EditTeamPanel");

    EXPECT_EQ(TextOf(card + "/Description"), "We pop daily");
    EXPECT_EQ(TextOf(card + "/Stats/Type/Value"), "Private");
    EXPECT_EQ(TextOf(card + "/Stats/Level/Value"), "100");
    // The stored copy of the details has to follow the saved change, not only the texts on the
    // card.
    EXPECT_EQ(LocalData::CachedTeamDetailInfo()->requiredMinLevel, 100);
}

/// Removed from the team while the edit panel is open, the player is told so on saving, and the team is forgotten.
TEST_F(Teams, AnEditSavedAfterThePlayerWasRemovedSaysSoAndForgetsTheTeam) {
    // The founder has the right to edit, so the panel can be opened before the removal takes that
    // right away.
    FoundATeam(21, "Gone Crew");
    Tap("TeamPage/Content/MyTeam/Header/Details");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Edit");
    AnswerAfterBeingRemoved("EditTeamPanel/Save");
}

/// Removed from the team while a question is open, the player is told so on answering it, and the team is forgotten.
TEST_F(Teams, LeavingAfterThePlayerWasRemovedSaysSoAndForgetsTheTeam) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    Tap("TeamPage/Content/MyTeam/Header/Details");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Leave");
    AnswerAfterBeingRemoved("LeaveTeamPanel/Leave");
}

TEST_F(Teams, PromotingAMemberAfterThePlayerWasRemovedSaysSoAndForgetsTheTeam) {
    FoundATeam(21, "Lost Stars");
    WaitForANewcomerInTheDetails();
    // Everyone but the player counts as the newcomer, since the names of joining members are not
    // known beforehand.
    const Ref<Node> newcomer = MemberRow([](const std::string& name) { return name != LocalData::NickName(); });
    ASSERT_TRUE(newcomer);
    TapNode(newcomer);
    Tap("MemberActions/PopOver/Promote");
    AnswerAfterBeingRemoved("UpdateTeamMemberPanel/Yes");
}

TEST_F(Teams, AMemberFindsATeamByNameFromTheSettingsAndComesBackFromItsDetails) {
    OpenTheSettingsTeamSearchAsAMember();
    Tap("SearchTeamPanel/Joinable/Show");
    WaitFor("SearchTeamPanel/List/Rows/TeamRow");
    const std::string teamName = TextOf("SearchTeamPanel/List/Rows/TeamRow/Name");
    // The name is typed into the search later on, which refuses anything below three letters. A
    // shorter one would make the test fail for the wrong reason.
    ASSERT_GE(teamName.size(), 3u);
    // The pop-up's rows are the short kind, and a row from the tab's long list is made short when pooled again.
    EXPECT_EQ(FindVisible("SearchTeamPanel/List/Rows/TeamRow/Name")->SizeDelta().x, 360);
    EXPECT_EQ(FindVisible("SearchTeamPanel/List/Rows/TeamRow/Capacity")->SizeDelta().x, 166);
    EXPECT_FALSE(IsVisible("SearchTeamPanel/Joinable"));

    Tap("SearchTeamPanel/Query/Field");
    Type("ab");
    Tap("SearchTeamPanel/Query/Search");
    EXPECT_TRUE(ShowsText("A name needs at least three letters."));
    Type("!\n");
    EXPECT_EQ(TextOf("SearchTeamPanel/Query/Field/Typed"), "ab") << "punctuation is taken out as it is typed";

    Tap("SearchTeamPanel/Query/Field");
    // One key for each of the two letters of "ab", with a step after each so that both are
    // handled. Without emptying the field the team's name would be added behind them.
    for (int key = 0; key < 2; ++key) {
        Input::QueueKey(KeyCode::Backspace);
        Step();
    }
    Type(teamName + "\n");
    Tap("SearchTeamPanel/Query/Search");
    // The list had rows before the search, so a visible row proves nothing. Only the wanted name
    // in the row shows that the result has come.
    WaitUntilTrue("the team found", [&] { return TextOf("SearchTeamPanel/List/Rows/TeamRow/Name") == teamName; });
    Tap("SearchTeamPanel/List/Rows/TeamRow/View");
    WaitUntilTrue("the team's details",
                  [&] { return TextOf("TeamDetailsPanel/Safe/Body/Content/Card/Name") == teamName; });
    Tap("TeamDetailsPanel/Safe/Close");
    WaitFor("SearchTeamPanel/Joinable/Show");
    EXPECT_EQ(TextOf("SearchTeamPanel/Query/Field/Typed"), "") << "the search comes back empty";
}

TEST_F(Teams, BrowsingFindsATeamByName) {
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    const Ref<Node> rows = FindVisible("TeamPage/Content/Browse/List/Rows");
    // The last row of the list is taken, so that finding this name in the first row afterwards
    // comes from the search and not from the unchanged list. The wait above makes sure that there
    // is a row at all.
    const std::string wanted = rows->Child(rows->ChildCount() - 1)->Find("Name")->Get<Text>()->GetText();
    EXPECT_EQ(rows->Child(0)->Find("Name")->SizeDelta().x, 400) << "the tab's rows are the long kind";
    EXPECT_EQ(rows->Child(0)->Find("Capacity")->SizeDelta().x, 170);

    Tap("TeamPage/Content/Browse/Tabs/SearchTab");
    const std::string search = "TeamPage/Content/Browse/Search";
    EXPECT_FALSE(IsVisible("TeamPage/Content/Browse/List/Rows/TeamRow")) << "the search starts empty";
    Tap(search + "/Query/Field");
    Type(wanted);
    Tap(search + "/Query/Search");
    WaitUntilTrue("the team found", [&] { return TextOf("TeamPage/Content/Browse/List/Rows/TeamRow/Name") == wanted; });
    EXPECT_FALSE(IsVisible(search + "/Joinable"));
}

TEST_F(Teams, EachNewListOfTeamsOrOfMembersStartsAtItsTop) {
    StartAtLevel(21);
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    // Serves both kinds of list and picks the name of the row to wait for by the end of the path.
    // It returns the list, so that the same one can be looked at again after its content was
    // renewed.
    const auto scrollDown = [this](const std::string& path) {
        WaitFor(path + "/Rows/" + (path.ends_with("Members") ? "MemberRow" : "TeamRow"));
        const Ref<ScrollView> list = FindVisible(path)->Get<ScrollView>();
        const Vec2 middle = Camera::WorldToScreen(list->node->Position());
        // From below the middle to above it, which moves the finger up and the list down. The
        // slower drag and the pause let it come to rest before the position is read.
        Drag(middle + Vec2(0, -200), middle + Vec2(0, 200), 0.5f);
        WaitSeconds(1);
        // The position is 1 at the top and falls on the way down. Being below 0.9 proves that the
        // list had moved, or the later check for the top would pass without any reset.
        EXPECT_LT(list->VerticalNormalizedPosition(), 0.9f) << path << " was scrolled down";
        return list;
    };
    const auto expectAtTop = [this](const Ref<ScrollView>& list, const std::string& rows) {
        WaitFor(rows);
        WaitSeconds(0.5f);
        EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.01f) << rows;
    };

    const Ref<ScrollView> teams = scrollDown("TeamPage/Content/Browse/List");
    // Changing to the search and back makes the tab fill its list anew, which is the moment when
    // it has to return to the top.
    Tap("TeamPage/Content/Browse/Tabs/SearchTab");
    Tap("TeamPage/Content/Browse/Tabs/JoinTab");
    expectAtTop(teams, "TeamPage/Content/Browse/List/Rows/TeamRow");

    Tap("TeamRow/View");
    const std::string members = "TeamDetailsPanel/Safe/Body/Content/Members";
    const Ref<ScrollView> memberList = scrollDown(members);
    Tap("TeamDetailsPanel/Safe/Close");
    WaitUntilGone("TeamDetailsPanel");
    Tap("TeamRow/View");
    expectAtTop(memberList, members + "/Rows/MemberRow");
}

TEST_F(Teams, ASearchThatFindsNoTeamSaysSo) {
    StartAtLevel(45);
    DismissPopUps();
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
    Tap("TeamPage/Content/Browse/Tabs/SearchTab");
    const std::string search = "TeamPage/Content/Browse/Search";
    Tap(search + "/Query/Field");
    // Three letters are enough for the search to be carried out, so the answer is that nothing was
    // found and not that the name is too short.
    Type("Zed");
    Tap(search + "/Query/Search");
    WaitUntilTrue("the answer", [this] { return ShowsText("No team goes by that name."); });
    EXPECT_FALSE(IsVisible("TeamPage/Content/Browse/List/Rows/TeamRow"));
}

TEST_F(Teams, ThePopUpSearchSaysWhenTheServerCannotBeReached) {
    OpenTheSettingsTeamSearchAsAMember();
    // The network goes down only after the player has joined and the panel is open, so the request
    // for the list is the one that fails.
    SetFailing("network", true);
    Tap("SearchTeamPanel/Joinable/Show");
    WaitUntilTrue("the warning", [this] { return ShowsText("Please check your internet connection."); });
    // The offer to show teams has to remain, since it disappears after a successful answer and the
    // player would have no way to repeat the request. The error page of the team tab must not
    // appear for this pop-up.
    EXPECT_TRUE(IsVisible("SearchTeamPanel/Joinable")) << "to try again";
    EXPECT_FALSE(IsVisible("TeamPage/ConnectionError"));
}

TEST_F(Teams, TheFounderPicksTheNewTeamsEmblemFromTheGrid) {
    const std::string form = OpenTheFoundingForm(21);
    // Looks the emblem up at each call, so the same lambda gives the id before and after the
    // choice.
    const auto emblem = [&] { return WaitFor(form + "/Avatar")->Get<TeamAvatarImage>()->Id(); };
    WaitUntilTrue("the emblem ids", [] { return ZubZorphServices::AvatarService().TeamAvatarIds().has_value(); });
    // The counter runs on through the whole session, so only the difference counts: exactly one
    // more click belongs to this tap.
    const int clicks = AudioListener::TimesPlayed("ButtonClick");
    Tap(form + "/Avatar");
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), clicks + 1) << "the emblem answers as a button does";
    const Ref<Node> grid = WaitFor("AvatarsPanel/Grid/Avatars");
    WaitUntilTrue("the grid", [&] { return grid->ChildCount() > 2; });
    Ref<Node> other;
    // Stops at the first emblem that differs from the current one. Picking the same one again
    // would leave the form unchanged and prove nothing.
    for (int index = 0; index < grid->ChildCount() && !other; ++index) {
        if (grid->Child(index)->Get<TeamAvatarImage>()->Id() != emblem()) {
            other = grid->Child(index);
        }
    }
    ASSERT_TRUE(other);
    // The id is read before the tap, because the panel with the grid closes in answer to it.
    const std::optional<int> picked = other->Get<TeamAvatarImage>()->Id();
    TapNode(other);
    WaitUntilGone("AvatarsPanel");
    EXPECT_EQ(emblem(), picked);
}

TEST_F(Teams, AFounderPromotesANewcomerAndThenKicksItOut) {
    FoundATeam(21, "Pop Stars");
    // A player looking for a team finds the open one within hours.
    WaitForANewcomerInTheDetails();
    const std::string before = TextOf(MEMBERS);
    Ref<Node> newcomer = MemberRow([](const std::string& name) { return name != LocalData::NickName(); });
    ASSERT_TRUE(newcomer);
    // The name is kept because the details are closed and opened again below, after which the row
    // has to be found anew.
    const std::string newcomerName = NameOfRow(newcomer);
    TapNode(newcomer);
    // The pop-over opens below a row of the list's upper half, its pointer up towards the row.
    WaitSeconds(0.5f);
    const Rect row = newcomer->WorldRect();
    const Rect list = FindVisible("TeamDetailsPanel/Safe/Body/Content/Members")->WorldRect();
    // The half of the list in which the row lies decides on which side the pop-over opens. The
    // place of the newcomer depends on the ranking, so the test works out the expected side
    // instead of fixing it.
    const bool upper = row.Center().y > list.Center().y;
    const Ref<Node> pin = FindVisible("MemberActions/PopOver/Pin");
    const Ref<Node> popOver = FindVisible("MemberActions/PopOver");
    EXPECT_EQ(pin->Get<Image>()->GetSprite().Name(), upper ? "ui/tip_up_cream" : "ui/tip_down_cream");
    // Both sides are checked by one comparison: below the row when it lies in the upper half, and
    // not below it otherwise.
    EXPECT_EQ(popOver->Position().y < row.Center().y, upper);
    // It is as tall as its two buttons, with its pointer on its edge.
    EXPECT_FALSE(IsVisible("MemberActions/PopOver/Demote"));
    // The lowest button ends 0.3 units above the lower edge. If room were left for the hidden
    // third button, this distance would be larger.
    EXPECT_NEAR(FindVisible("MemberActions/PopOver/Kick")->WorldRect().min.y - popOver->WorldRect().min.y, 0.3f, 0.01f);
    const float edge = upper ? popOver->WorldRect().max.y : popOver->WorldRect().min.y;
    // The edge towards the row has to run through the pointer, so that the pointer is neither lost
    // inside the pop-over nor separated from it.
    EXPECT_TRUE(pin->WorldRect().min.y < edge && edge < pin->WorldRect().max.y);

    // A touch outside closes it and goes on to what lies there.
    Tap("TeamDetailsPanel/Safe/Close");
    WaitUntilGone("TeamDetailsPanel");
    EXPECT_FALSE(IsVisible("MemberActions"));
    Tap("TeamPage/Content/MyTeam/Header/Details");
    WaitUntilTrue("the newcomer's row again", [&] {
        // The condition also stores the row it finds, which replaces the one from before the
        // closing. The steps after it use this new row.
        newcomer = MemberRow([&](const std::string& name) { return name == newcomerName; });
        return static_cast<bool>(newcomer);
    });
    TapNode(newcomer);
    Tap("MemberActions/PopOver/Promote");
    Tap("UpdateTeamMemberPanel/Yes");
    WaitUntilTrue("the role", [&] { return newcomer->Find("Role")->IsActiveSelf(); });
    EXPECT_EQ(newcomer->Find("Role/Text")->GetInChildren<Text>()->GetText(), "Co-leader");
    TapNode(newcomer);
    Tap("MemberActions/PopOver/Kick");
    Tap("UpdateTeamMemberPanel/Yes");
    // The count was taken with the newcomer in the team, so a different value means that the
    // removal has reached the details.
    WaitUntilTrue("one member fewer", [&] { return TextOf(MEMBERS) != before; });
    Tap("TeamDetailsPanel/Safe/Close");
    // Both notices have to be visible at the same moment. They come with the chat's next answer
    // from the server, hence the longer limit.
    WaitUntilTrue(
        "both notices", [this] { return ShowsText("is now a co-leader") && ShowsText("was removed from the team"); },
        60);
}

TEST_F(Teams, APlayerLeavesTheTeamFromItsDetailsAndBrowsesAgain) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    Tap("TeamPage/Content/MyTeam/Header/Details");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Leave");
    EXPECT_TRUE(IsVisible("LeaveTeamPanel/Dim")) << "the details behind the question are dimmed";
    EXPECT_EQ(TextOf("LeaveTeamPanel/Title"), "Leave the team?");
    EXPECT_EQ(TextOf("LeaveTeamPanel/Description"),
              "You will no longer share lives and help with this team. Leave anyway?");

    // A leave that does not reach the server says so and leaves the question open.
    std::vector<std::string> warnings;
    // The handler writes into the local list above, so it has to be unsubscribed before that list
    // goes out of scope. This is done before the checks.
    const Subscription heard =
        WarningMessageText::Warning.Subscribe([&](const std::string& text) { warnings.push_back(text); });
    SetFailing("network", true);
    Tap("LeaveTeamPanel/Leave");
    WaitSeconds(2);
    WarningMessageText::Warning.Unsubscribe(heard);
    // Comparing the whole list also rules out a second warning for the same tap.
    EXPECT_EQ(warnings, std::vector<std::string>{"Please check your internet connection."});
    EXPECT_TRUE(CanPress("LeaveTeamPanel/Leave"));
    EXPECT_TRUE(Service().UserHasATeam());
    // The network has to be back before the second attempt, which uses the question that was left
    // open and does not start the way anew.
    SetFailing("network", false);

    Tap("LeaveTeamPanel/Leave");
    WaitUntilGone("TeamDetailsPanel");
    EXPECT_FALSE(Service().UserHasATeam());
    EXPECT_EQ(TextOf("TeamPage/TitleBar/Title"), "Teams");
    WaitFor("TeamPage/Content/Browse/List/Rows/TeamRow");
}

// Leaving from the settings takes the team section away and brings the settings back to the front.
TEST_F(Teams, APlayerLeavesTheTeamFromTheSettingsAndTheSettingsStayWithoutTheirTeamSection) {
    StartAtLevel(21);
    DismissPopUps();
    JoinTheFirstTeam();
    Tap("HomeTab");
    Tap("SettingsButton");
    EXPECT_TRUE(IsVisible("SettingsScreen/Team"));
    Tap("Team/LeaveTeam");
    Tap("LeaveTeamPanel/Leave");
    // The question closes when the leave has gone through, so the service and the settings are
    // looked at only after that.
    WaitUntilGone("LeaveTeamPanel");
    EXPECT_FALSE(Service().UserHasATeam());
    EXPECT_FALSE(IsVisible("SettingsScreen/Team"));
    EXPECT_TRUE(CanPress("Social/Like")) << "the settings are in front again";
}

TEST_F(Teams, AMatesPassRewardLeavesTheChatWhenItsClaimingTimeIsOverOnTheGamesClock) {
    StartAtLevel(20);
    WaitForScene("Menu");
    // Taken once, so that the three dates are measured from the same moment. It comes from the
    // game's clock, the one the reward is tested against.
    const DateTime now = TimeController::Instance()->CurrentTime();
    // The border belongs to the past: a reward that expires exactly now is no longer available,
    // one minute later it still is, one minute earlier it is long over.
    for (const auto& [expireDate, isShown] :
         {std::pair{now + TimeSpan::FromMinutes(1), true}, {now, false}, {now - TimeSpan::FromMinutes(1), false}}) {
        ZubZorphAPI::Models::ZudOriv::ZudOrivRewardInfo reward;
        reward.userId = ZubZorphServices::UserID();
        reward.expireDate = expireDate;
        EXPECT_EQ(reward.IsAvailable(), isShown) << expireDate.ToIsoString();
        EXPECT_TRUE(reward.FromCurrentUser());
        EXPECT_EQ(reward.MessageContentType(), ZubZorphAPI::Models::MessageContentType::ZudOrivRewardMessages);
    }
}

} // namespace
