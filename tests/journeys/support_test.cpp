#include "engine/audio/audio_listener.h"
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
    const auto fields = Json::Parse(opening.substr(opening.find('{')))["customIssueFields"];
    EXPECT_EQ(fields.Size(), 7);
    EXPECT_EQ(fields["lastsubmittedlevel"]["value"].AsInt(), 7);

    Tap("SupportScreen/Write");
    Tap("SupportScreen/Input");
    Type("Where is <b>Zub</b>?\n");
    WaitSeconds(0.2f);
    EXPECT_THAT(ServiceLog("support-desk"), HasSubstr("Where is <b>Zub</b>?"));
    Tap("SupportScreen/Close");

    const int clicks = AudioListener::TimesPlayed("ButtonClick");
    Tap("DeleteAccount");
    EXPECT_EQ(TextOf("AnswerPage/Question"), "How do I delete my account?");
    EXPECT_EQ(AudioListener::TimesPlayed("ButtonClick"), clicks + 1) << "the link answers as a button does";
}
