/*
 * Covers cutting chat text to a length, the panel's message cursor and polling period, and the
 * placing of chat entries. The panel tests write into the message service's own list, which
 * GetNextMessage reads, so the fixture empties it after each test. The entry tests build the real
 * prefabs without a parent, align them for the others' side and for the player's, and compare
 * world rectangles.
 */
#include "engine/assets/node_builder.h"
#include "engine/core/yaml.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_groups.h"
#include "game/server/services/message_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/teams/chat/team_chat_containers.h"
#include "game/social/teams/team_interaction_panel.h"

#include <gmock/gmock.h>

using Menu::UI::Team::TeamInteractionPanel;
using Menu::UI::Team::Chat::TeamChatLifeRequestContainer;
using Menu::UI::Team::Chat::TeamChatMessageContainer;
using namespace ZubZorphAPI::Models;

namespace {

// All requests share one day and hour, so the minute alone sets their order in time; it has to
// stay within 0 to 59.
std::shared_ptr<LifeResult> Request(int id, int minute) {
    auto request = std::make_shared<LifeResult>();
    request->userLifeRequestId = id;
    request->requestDate = DateTime::Utc(2026, 3, 11, 12, minute);
    return request;
}

class TeamChat : public testing::Test {
protected:
    // The message service outlives the fixture, and entries left in it would show up in the next
    // test.
    ~TeamChat() override { ZubZorphServices::MessageService().ClearAllMessages(); }

    /// Asleep: the merge and the cursor need no scene.
    static Ref<TeamInteractionPanel> Make() {
        const Ref<Node> node = Node::Create("Chat");
        // Switched off before the panel is added, so that the panel never sits on an active node.
        node->SetActive(false);
        return node->Add<TeamInteractionPanel>();
    }

    Ref<TeamInteractionPanel> panel = Make();
    // A reference, not a copy: assigning to it replaces what the service holds.
    std::vector<std::shared_ptr<IChatMessage>>& held = ZubZorphServices::MessageService().allChatMessages;
};

TEST(TeamChatText, ACutKeepsWholeCharactersOnly) {
    // One character, but four bytes in UTF-8 and two units in UTF-16. After "ab" it fills units 3
    // and 4, so a limit of 3 has to drop it whole.
    const std::string emoji = "\U0001F600";
    struct Case {
        std::string text;
        int units;
        std::string kept;
    };
    // The Turkish letters take two bytes but one unit each: a limit of 2 keeps both, where a count
    // of bytes would keep just the first.
    for (const auto& [text, units, kept] : {
             Case{"hello", 3, "hel"},
             Case{"ab" + emoji, 3, "ab"},
             Case{"ab" + emoji, 4, "ab" + emoji},
             Case{std::string(300, 'x'), 250, std::string(250, 'x')},
             Case{"çğü", 2, "çğ"},
         }) {
        EXPECT_EQ(TeamInteractionPanel::CutToUtf16Units(text, units), kept) << text;
    }
}

TEST_F(TeamChat, AnEntryThatLeftTheListIsFollowedByTheNextOneInTime) {
    held = {Request(1, 0), Request(2, 10), Request(3, 20)};
    // A filled request still shown, no longer held.
    EXPECT_EQ(panel->GetNextMessage(Request(9, 5))->ID(), 2);
    // Minute 25 is later than the last held entry at minute 20, so nothing follows.
    EXPECT_EQ(panel->GetNextMessage(Request(9, 25)), nullptr);
    EXPECT_EQ(panel->GetNextMessage(held[1])->ID(), 3);
    // Without a current entry the cursor starts at the head of the list.
    EXPECT_EQ(panel->GetNextMessage(nullptr)->ID(), 1);
}

TEST_F(TeamChat, IdlePollsBackOffToHalfAMinuteAndNewsBringTheDefaultBack) {
    panel->ResetChatRefreshPeriod(true);
    std::vector<float> periods;
    // Reads before it resets, so the first value is the default of 2. Each idle reset multiplies
    // by 1.5 up to the cap: 22.78125 would become about 34.17 and stops at 30. The expected values
    // are exact in binary, so they can be compared without a tolerance.
    for (int poll = 0; poll < 8; ++poll) {
        periods.push_back(panel->ChatRefreshPeriod());
        panel->ResetChatRefreshPeriod(false);
    }
    EXPECT_THAT(periods, testing::ElementsAre(2, 3, 4.5f, 6.75f, 10.125f, 15.1875f, 22.78125f, 30));
    panel->ResetChatRefreshPeriod(true);
    EXPECT_EQ(panel->ChatRefreshPeriod(), 2);
}

/// Where the avatar and the bubble of an entry stand, across the entry from its left edge.
struct Row {
    float avatarLeft, avatarRight, bubbleLeft, bubbleRight, entryLeft;
};

// A part mirrored by a negative scale can report a min.x above its max.x. Sorting the bubble's two
// edges keeps bubbleLeft the left one on either side.
Row RowOf(const Ref<Node>& entry) {
    const Rect avatar = entry->Find("Avatar")->WorldRect();
    const Rect bubble = entry->Find("Bubble")->WorldRect();
    const Rect whole = entry->WorldRect();
    return {avatar.min.x, avatar.max.x, std::min(bubble.min.x, bubble.max.x), std::max(bubble.min.x, bubble.max.x),
            whole.min.x};
}

// One entry goes through both widths and both sides in turn, so Align also has to undo what its
// previous call set.
template <class Container>
void ExpectSideBySide(const std::string& prefab) {
    // Asleep: the entry only places its parts.
    const Ref<Node> entry =
        NodeBuilder().Build(Blueprint::From(Yaml::Parse("{use: " + prefab + "}", "inline.yaml"), "Entry"), nullptr);
    const Ref<Container> container = entry->Get<Container>();
    for (const float bubbleWidth : {870.0f, 600.0f}) {
        const Ref<Node> bubble = entry->Find("Bubble");
        bubble->SetSizeDelta({bubbleWidth, bubble->SizeDelta().y});
        container->Align(false);
        Row row = RowOf(entry);
        EXPECT_NEAR(row.avatarLeft, row.entryLeft, 0.01f) << prefab << ": the others' avatar leads";
        EXPECT_NEAR(row.bubbleLeft, row.avatarRight, 0.01f) << prefab << " at " << bubbleWidth;
        EXPECT_EQ(bubble->AnchoredPosition().y, 0);

        container->Align(true);
        row = RowOf(entry);
        EXPECT_NEAR(row.bubbleLeft, row.entryLeft, 0.01f) << prefab << ": the player's bubble leads";
        EXPECT_NEAR(row.avatarLeft, row.bubbleRight, 0.01f)
            << prefab << ": a bubble of " << bubbleWidth << " takes the avatar along";
        // The avatar is placed by its centre: one 100 wide beside a bubble of 600 would stand at
        // 50 + 600 = 650.
        EXPECT_FLOAT_EQ(entry->Find("Avatar")->AnchoredPosition().x, entry->Find("Avatar")->Size().x / 2 + bubbleWidth);
    }
}

TEST(TeamChatEntries, PutTheAvatarAndTheBubbleSideBySideByTheirWidths) {
    ExpectSideBySide<TeamChatMessageContainer>("social/teams/chat_message");
    ExpectSideBySide<TeamChatLifeRequestContainer>("social/teams/chat_life_request");
}

/// The request's row is padded per side, and on both sides what it holds stays on the card: the player's own request,
/// turned over and without its help button, keeps the heart and the progress where the others' have them, mirrored.
TEST(TeamChatEntries, ALifeRequestPadsItsRowPerSideAndKeepsItsPartsOnTheCard) {
    const Ref<Node> entry = NodeBuilder().Build(
        Blueprint::From(Yaml::Parse("{use: social/teams/chat_life_request}", "inline.yaml"), "Entry"), nullptr);
    const Ref<TeamChatLifeRequestContainer> container = entry->Get<TeamChatLifeRequestContainer>();
    const Ref<Node> card = entry->Find("Bubble/Card");
    // The mean of the two edges is the same whichever is larger, so a mirrored part needs no
    // sorting here.
    const auto centreX = [](const Ref<Node>& part) { return (part->WorldRect().min.x + part->WorldRect().max.x) / 2; };
    // Signed offsets of the heart and the progress, kept per side so that the two layouts can be
    // compared after the loop.
    std::map<bool, std::pair<float, float>> fromCardCentre;
    for (const auto& [own, padding] : {std::pair(false, -5.0f), std::pair(true, -371.0f)}) {
        entry->Find("Bubble/Help")->SetActive(!own);
        container->Align(own);
        // No frame runs between Align and the checks, so the layout is rebuilt by hand; otherwise
        // the rectangles could still be those from before the new padding.
        Layout::RebuildNow(entry);
        EXPECT_EQ(entry->Find("Bubble/Row")->Get<RowLayout>()->GetPadding().left, padding) << "own: " << own;
        EXPECT_EQ(card->LocalScale().x, own ? -1 : 1);
        const Rect inside = card->WorldRect();
        for (const char* part : {"Bubble/Heart", "Bubble/Progress", "Bubble/Help/Button"}) {
            // The help button is switched off on the player's own request, so its place on the
            // card does not matter.
            if (own && std::string(part) == "Bubble/Help/Button") {
                continue;
            }
            const Rect rect = entry->Find(part)->WorldRect();
            EXPECT_GE(std::min(rect.min.x, rect.max.x), inside.min.x - 0.01f) << part << ", own: " << own;
            EXPECT_LE(std::max(rect.min.x, rect.max.x), inside.max.x + 0.01f) << part << ", own: " << own;
        }
        fromCardCentre[own] = {centreX(entry->Find("Bubble/Heart")) - centreX(card),
                               centreX(entry->Find("Bubble/Progress")) - centreX(card)};
    }
    // Mirrored means the same distance with the opposite sign: a heart 200 left of the centre for
    // the others has to be 200 right of it for the player.
    EXPECT_NEAR(fromCardCentre[true].first, -fromCardCentre[false].first, 0.01f);
    EXPECT_NEAR(fromCardCentre[true].second, -fromCardCentre[false].second, 0.01f);
}

} // namespace
