/*
 * Opens the profile panel from the menu's avatar button and checks how avatars and names are
 * chosen, refused, limited and shown elsewhere. Picking and typing need the panel open, and Save
 * closes it, so a test that goes on editing opens it again. Results are read both from what is on
 * the screen and from the stored values in LocalData and QZPlayerPrefs. Each test starts the game
 * at a level that suits the feature, because the level decides whether the panel opens at all.
 */
#include "engine/platform/input.h"
#include "engine/ui/input_field.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "support/journey.h"

#include <set>

namespace {

/// A Tuesday, whose events stay out of the way.
const DateTime TUESDAY = DateTime::Utc(2026, 3, 10, 12);

class Profile : public Journey {
protected:
    // Waits for an avatar inside the grid and not merely for the panel, so that callers can go
    // through the grid's children straight away.
    void OpenProfile() {
        Tap("AvatarButton");
        WaitFor("UserInfoPanel/Grid/Avatars/AvatarObject");
    }

    /// Taps the first avatar in the grid that is not the one worn, and answers its id.
    int PickAnotherAvatar() {
        const Ref<Node> grid = WaitFor("UserInfoPanel/Grid/Avatars");
        const int worn = QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0);
        for (int index = 0; index < grid->ChildCount(); ++index) {
            const auto avatar = grid->Child(index)->GetInChildren<UserAvatarImage>();
            // Children without an avatar image or without an id are passed over, as they give no
            // id to compare later.
            if (avatar && avatar->Id() && *avatar->Id() != worn) {
                TapNode(grid->Child(index));
                return *avatar->Id();
            }
        }
        // Records the failure without stopping the test; the worn id is returned so that the
        // caller can run on.
        ADD_FAILURE() << "no other avatar to pick";
        return worn;
    }

    // Empties the field with 15 backspaces, enough for the longest name, whatever it holds. The
    // step after each key gives it a frame of its own before the next is queued.
    void TypeName(const std::string& name) {
        Tap("UserInfoPanel/Name");
        constexpr int LONGEST_NAME = 15;
        for (int key = 0; key < LONGEST_NAME; ++key) {
            Input::QueueKey(KeyCode::Backspace);
            Step();
        }
        Type(name);
    }

    // Fits only names that are accepted: a refused one leaves the panel open, and the wait would
    // not be met.
    void Save() {
        Tap("UserInfoPanel/Save");
        WaitUntilGone("UserInfoPanel");
    }

    int MenuButtonAvatar() {
        const auto avatar = WaitFor("AvatarButton/Face")->Get<UserAvatarImage>();
        // A face without an id answers -1, so a comparison with a picked avatar fails plainly.
        return avatar->Id().value_or(-1);
    }
};

TEST_F(Profile, APickedAvatarAndNameShowOnTheMenuButtonInTheChatAndInTheRanking) {
    Launch({.level = 56, .utcNow = TUESDAY});
    DismissPopUps();
    OpenProfile();
    const int picked = PickAnotherAvatar();
    TypeName("Captain Zub");
    Save();
    EXPECT_EQ(MenuButtonAvatar(), picked);
    EXPECT_EQ(LocalData::NickName(), "Captain Zub");

    Tap("LeaderboardTab");
    Tap("Tabs/Buttons/Players");
    const std::string pin = "Rankings/List/Pinned/PlayerRow";
    WaitFor(pin);
    EXPECT_EQ(TextOf(pin + "/Card/Name"), "Captain Zub");
    EXPECT_EQ(FindVisible(pin + "/Card/Avatar")->Get<UserAvatarImage>()->Id(), picked);

    // The chat belongs to a team, so one has to be joined before a message can be written. The
    // line break at the end of the typed text sends it.
    Tap("TeamTab");
    Tap("TeamPage/Content/Info/Card/Join");
    Tap("TeamRow/View");
    Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    WaitUntilGone("TeamDetailsPanel");
    Tap("TeamPage/Content/MyTeam/Compose/Field");
    Type("Ahoy!\n");
    WaitUntilTrue("the own bubble", [this] { return ShowsText("Ahoy!"); });
    EXPECT_TRUE(ShowsText("Captain Zub")) << "the bubble carries the new name";
}

// Started at level 22 the button has no dot, at 23 it has one. Opening and closing the panel is
// enough to remove it, with nothing saved, and the restart shows that this is remembered.
TEST_F(Profile, TheMenuButtonsDotInvitesOnceFromLevelTwentyTwo) {
    StartAtLevel(22);
    DismissPopUps();
    EXPECT_FALSE(IsVisible("AvatarButton/Dot")) << "below its level";

    StartAtLevel(23);
    DismissPopUps();
    WaitFor("AvatarButton/Dot");
    OpenProfile();
    Tap("UserInfoPanel/Close");
    WaitUntilGone("UserInfoPanel");
    EXPECT_FALSE(IsVisible("AvatarButton/Dot"));
    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsVisible("AvatarButton/Dot")) << "the profile was seen";
}

TEST_F(Profile, TheFirstOpeningsTooltipPointsAtTheNameAndLeavesTheTitleClear) {
    StartAtLevel(23);
    DismissPopUps();
    OpenProfile();
    WaitFor("Tooltip/Bubble");
    WaitSeconds(0.5f); // it pops in
    const Rect bubble = WaitFor("Tooltip/Bubble")->WorldRect();
    EXPECT_FALSE(bubble.Overlaps(WaitFor("UserInfoPanel/Tab")->WorldRect()));
    EXPECT_FALSE(bubble.Overlaps(WaitFor("UserInfoPanel/Name")->WorldRect()));
    // World y grows upwards, so the bubble's lower edge must lie above the upper edge of the
    // field.
    EXPECT_GT(bubble.min.y, WaitFor("UserInfoPanel/Name")->WorldRect().max.y) << "above the name";
}

TEST_F(Profile, BelowLevelNineTheButtonOnlyTellsTheLevel) {
    StartAtLevel(8);
    DismissPopUps();
    // Taps directly because OpenProfile would wait for a grid that does not come at this level.
    Tap("AvatarButton");
    EXPECT_TRUE(ShowsText("Reach level 9 to unlock!"));
    EXPECT_FALSE(IsVisible("UserInfoPanel"));
}

TEST_F(Profile, AWithdrawnAvatarLeavesTheGrid) {
    constexpr int PRIZE = 205;
    StartAtLevel(24);
    DismissPopUps();
    Backend().SetWonAvatar(ZubZorphServices::UserID(), PRIZE, true);
    OpenProfile();
    // Tells whether a switched-on child of the grid carries the id. An image without an id equals
    // no number and so does not match.
    const auto shows = [this](int id) {
        const Ref<Node> grid = WaitFor("UserInfoPanel/Grid/Avatars");
        for (int index = 0; index < grid->ChildCount(); ++index) {
            const auto avatar = grid->Child(index)->GetInChildren<UserAvatarImage>();
            if (grid->Child(index)->IsActiveSelf() && avatar && avatar->Id() == id) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(PRIZE));
    const int widgets = WaitFor("UserInfoPanel/Grid/Avatars")->ChildCount();
    Tap("UserInfoPanel/Close");
    WaitUntilGone("UserInfoPanel");

    Backend().SetWonAvatar(ZubZorphServices::UserID(), PRIZE, false);
    OpenProfile();
    WaitSeconds(1);
    EXPECT_FALSE(shows(PRIZE)) << "the one withdrawn avatar is gone";
    // The loop above skips children that are switched off, so the count adds a stricter check: the
    // widget itself has to go, and just that one.
    EXPECT_EQ(WaitFor("UserInfoPanel/Grid/Avatars")->ChildCount(), widgets - 1);
}

TEST_F(Profile, TheDiceProposesOtherNamesAndSaveKeepsTheChosenOne) {
    StartAtLevel(45);
    DismissPopUps();
    OpenProfile();
    const std::string stored = LocalData::NickName();
    // The set merges repeats, and the stored name is taken out after the throws. Throws of A, B,
    // A, the stored name, B, A leave two names, which is just enough.
    std::set<std::string> proposed;
    constexpr int THROWS = 6;
    for (int throwIndex = 0; throwIndex < THROWS; ++throwIndex) {
        Tap("UserInfoPanel/NameEditing/Dice");
        proposed.insert(TextOf("UserInfoPanel/Name/Typed"));
    }
    proposed.erase(stored);
    ASSERT_GE(proposed.size(), 2U) << "the dice keeps proposing " << stored;
    // Read before saving, because the panel and its text go away with it.
    const std::string chosen = TextOf("UserInfoPanel/Name/Typed");
    Save();
    EXPECT_EQ(LocalData::NickName(), chosen);
    OpenProfile();
    WaitSeconds(1);
    EXPECT_EQ(TextOf("UserInfoPanel/Name/Typed"), chosen) << "a later visit shows the saved name";
}

TEST_F(Profile, AShortNameIsRefusedAndAnUnchangedOneClosesWithoutCountingAChange) {
    StartAtLevel(24);
    DismissPopUps();
    OpenProfile();
    WaitSeconds(0.5f);
    const std::string stored = LocalData::NickName();
    EXPECT_EQ(TextOf("UserInfoPanel/ChangesLeft/Text"), "*Name can be changed 5 more times");
    TypeName("Ab");
    // Taps the button itself, since Save would wait for the panel to close and a two-letter name
    // keeps it open.
    Tap("UserInfoPanel/Save");
    WaitSeconds(0.5f);
    EXPECT_TRUE(ShowsText("A name needs at least three letters."));
    EXPECT_TRUE(IsVisible("UserInfoPanel")) << "the panel stays for another name";
    EXPECT_EQ(LocalData::NickName(), stored);

    TypeName(stored);
    Save();
    // Saving the same name again closes the panel but uses up none of the five changes.
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 0);
}

TEST_F(Profile, WhatIsTypedIntoTheNameReplacesItAndTypingNothingKeepsIt) {
    StartAtLevel(24);
    DismissPopUps();
    OpenProfile();
    WaitSeconds(0.5f);
    const std::string stored = LocalData::NickName();
    ASSERT_EQ(TextOf("UserInfoPanel/Name/Typed"), stored);
    Tap("UserInfoPanel/Name");
    EXPECT_TRUE(IsVisible("UserInfoPanel/Name/Placeholder")) << "the old name makes room for a new one";
    // A tap on the text beside the field ends the editing with nothing typed.
    TapWorld(WaitFor("UserInfoPanel/ChangesLeft")->WorldRect().Center());
    EXPECT_EQ(TextOf("UserInfoPanel/Name/Typed"), stored) << "nothing typed, so the old name stays";

    Tap("UserInfoPanel/Name");
    // Typed without the backspaces of TypeName: the result must be this name alone, not the old
    // one with letters added.
    Type("Zed Tester");
    Save();
    EXPECT_EQ(LocalData::NickName(), "Zed Tester");
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 1);
}

TEST_F(Profile, TheFifthChangeOfNameLocksTheField) {
    StartAtLevel(24);
    DismissPopUps();
    const std::vector<std::string> names{"Bubble One", "Bubble Two", "Bubble Three", "Bubble Four", "Bubble Five"};
    for (const std::string& name : names) {
        OpenProfile();
        // The dice must be there before each of the five changes, the last included; it goes only
        // once five are counted.
        EXPECT_TRUE(IsVisible("UserInfoPanel/NameEditing/Dice"));
        TypeName(name);
        Save();
        EXPECT_EQ(LocalData::NickName(), name);
    }
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 5);

    OpenProfile();
    EXPECT_FALSE(IsVisible("UserInfoPanel/NameEditing/Dice"));
    EXPECT_FALSE(IsVisible("UserInfoPanel/ChangesLeft"));
    Tap("UserInfoPanel/Name");
    EXPECT_TRUE(ShowsText("You cannot change your name again."));
    // Save still wears a newly picked avatar.
    const int picked = PickAnotherAvatar();
    Save();
    EXPECT_EQ(MenuButtonAvatar(), picked);
    EXPECT_EQ(LocalData::NickName(), "Bubble Five");
}

} // namespace
