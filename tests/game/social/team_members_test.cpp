/*
 * Sorts a mixed list of members and checks the resulting order, with ids that tell what sets each
 * one apart. The input is out of order, so a sort that did nothing would fail.
 */
#include "game/social/teams/team_details_panel.h"

#include <gmock/gmock.h>

using Menu::UI::Team::DetailsPanel::TeamDetailsPanel;
using ZubZorphAPI::Models::UserPreviewInfo;
using ZubZorphAPI::Models::UserType;

namespace {

UserPreviewInfo Member(std::string id, std::optional<int> level, int bonus, std::optional<int> helps, UserType type) {
    UserPreviewInfo member;
    member.userId = std::move(id);
    member.shownScore = level;
    member.bonusScore = bonus;
    // Without a value the field stays as a new member has it, which stands for a missing count.
    if (helps) {
        member.userActivityScore = *helps;
    }
    member.userType = type;
    return member;
}

// Level first, then bonus, then helps, then the owner before co-leaders before members; a missing level or help
// count is 0.
TEST(TeamMembers, TheListRanksByLevelThenBonusThenHelpsThenRole) {
    // "no level" leads in bonus and helps and still ends last, because level is compared first.
    // "no helps" is an owner, yet falls behind a plain member with 2 helps.
    std::vector<UserPreviewInfo> users = {
        Member("member", 30, 5, 2, UserType::Member),
        Member("no level", std::nullopt, 900, 9, UserType::TeamOwner),
        Member("co-leader", 30, 5, 2, UserType::CoFounder),
        Member("no helps", 30, 5, std::nullopt, UserType::TeamOwner),
        Member("more helps", 30, 5, 3, UserType::Member),
        Member("more bonus", 30, 6, 0, UserType::Member),
        Member("higher", 31, 0, 0, UserType::Member),
        Member("owner", 30, 5, 2, UserType::TeamOwner),
    };
    TeamDetailsPanel::SortMembers(users);
    std::vector<std::string> order;
    for (const UserPreviewInfo& user : users) {
        order.push_back(user.userId);
    }
    EXPECT_THAT(order, testing::ElementsAre("higher", "more bonus", "more helps", "owner", "co-leader", "member",
                                            "no helps", "no level"));
    // Index 6 is "no helps": the sort also writes to the members it orders.
    EXPECT_EQ(users[6].userActivityScore, 0) << "a missing help count is set to 0 on the member";
}

} // namespace
