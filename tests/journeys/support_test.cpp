/*
 * Drives one running game from the settings to the support screen, checks the player fields logged
 * on opening, then sends a message and follows a link to an answer. Each step relies on the screen
 * the previous one left.
 */
#include "engine/audio/audio_listener.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/zub_zorph_services.h"
#include "support/analytics_journey.h"

using namespace testing;
using SupportJourney = AnalyticsJourney;

TEST_F(SupportJourney, TheSettingsLeadToTheQuestionsWithThePlayersStateAndOnToAConversation) {
    StartAtLevel(8);
    DismissPopUps();
    Tap("SettingsButton");
    Tap("Support");
    WaitFor("SupportScreen/Faq111");
    const std::string opening = ServiceLog("support-desk");
    // Parsing starts at the first brace, so any text logged before the JSON is skipped.
    const auto fields = Json::Parse(opening.substr(opening.find('{')))["customIssueFields"];
    std::vector<std::string> keys;
    for (const auto& field : fields.Members()) {
        keys.push_back(field.Key());
    }
    // ElementsAre also fixes the order, so an added, missing or moved field fails.
    EXPECT_THAT(keys, ElementsAre("lastsubmittedlevel", "targetlevel", "ingameeventdatas", "inapppurchasedata",
                                  "gameactivityhistory", "userbackendid", "storedata"));
    // Starting at level 8 makes level 7 the last one submitted.
    EXPECT_EQ(fields["lastsubmittedlevel"]["value"].AsInt(), 7);
    EXPECT_EQ(fields["targetlevel"]["type"].AsText(), "number");
    EXPECT_EQ(fields["storedata"]["value"].AsText(), "Empty");
    EXPECT_EQ(fields["userbackendid"]["type"].AsText(), "singleline");
    // The bare trailing dash expected below holds only before login.
    ASSERT_FALSE(QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin));
    EXPECT_EQ(fields["userbackendid"]["value"].AsText(), ZubZorphServices::UserID() + "-") << "not logged in yet";

    Tap("SupportScreen/Write");
    Tap("SupportScreen/Input");
    Type("Where is <b>Zub</b>?\n");
    WaitSeconds(0.2f);
    EXPECT_THAT(ServiceLog("support-desk"), HasSubstr("Where is <b>Zub</b>?"));
    Tap("SupportScreen/Close");

    // Taps made earlier may have counted too, so only the difference matters.
    const int clicks = AudioListener::TimesPlayed("ButtonClick");
    Tap("DeleteAccount");
    EXPECT_EQ(TextOf("AnswerPage/Question"), "How do I delete my account?");
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), clicks + 1) << "the link answers as a button does";
}
