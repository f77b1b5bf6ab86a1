/*
 * Checks how avatar pictures are fetched, remembered and shown, and how their widgets are lent
 * from the object pool. Most tests put an avatar view into the main menu, switch the server's
 * failure on or off, and follow the view's mode from waiting to success or failure. The difference
 * that matters is between an answer that is kept and a failure that is asked for again. The rest
 * cover the avatars won in a level, the tick, the click action and the widget's return to its
 * pool.
 */
#include "engine/assets/prefab.h"
#include "engine/core/frame_loop.h"
#include "engine/ui/image.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/avatars/avatar_object.h"
#include "game/ui/controls/custom_button.h"
#include "support/journey.h"

namespace {

/// A team's emblem: held by the server, and in no player's memory before a screen shows it.
constexpr int EMBLEM = 57;
// An id for which the server has no avatar.
constexpr int UNKNOWN = 987654;

class Avatars : public Journey {
protected:
    // Every test starts in the menu, because the views are hung under its node and need it to be
    // visible.
    void SetUp() override {
        StartAtLevel(24);
        DismissPopUps();
    }

    Ref<UserAvatarImage> ShowAvatar(std::optional<int> id) {
        const Ref<UserAvatarImage> avatar =
            Instantiate("social/user_avatar", FindVisible("MainMenu"))->Get<UserAvatarImage>();
        avatar->Initialize(id);
        return avatar;
    }

    static std::string PictureOf(const Ref<UserAvatarImage>& avatar) {
        return avatar->node->Get<Image>()->GetSprite().Name();
    }

    void WaitForAnswer(const Ref<UserAvatarImage>& avatar) {
        // Ends on success and on failure alike; the tests check afterwards which it was.
        WaitUntilTrue("the avatar's answer", [&] { return avatar->Mode() != SyncMode::Waiting; });
    }
};

TEST_F(Avatars, AnAvatarTheServerLacksIsFinalAndAnyOtherFailureIsAskedForAgain) {
    const Ref<UserAvatarImage> missing = ShowAvatar(UNKNOWN);
    // Read directly after the view is set up, before any wait lets the answer arrive.
    EXPECT_EQ(missing->Mode(), SyncMode::Waiting);
    EXPECT_EQ(PictureOf(missing), "ui/spinner");
    WaitForAnswer(missing);
    // The server's answer that there is no such avatar is a valid one, so the mode is success
    // although the default picture is shown.
    EXPECT_EQ(missing->Mode(), SyncMode::Success);
    EXPECT_EQ(PictureOf(missing), "avatars/default_user");
    missing->Initialize(UNKNOWN);
    EXPECT_EQ(missing->Mode(), SyncMode::Success) << "not asked again";

    SetFailing("server", true);
    const Ref<UserAvatarImage> lost = ShowAvatar(EMBLEM);
    WaitForAnswer(lost);
    EXPECT_EQ(lost->Mode(), SyncMode::Fail);
    EXPECT_EQ(PictureOf(lost), "avatars/default_user");
    SetFailing("server", false);
    // The same view and id as before: a failure is not remembered, so the mode goes back to
    // waiting.
    lost->Initialize(EMBLEM);
    EXPECT_EQ(lost->Mode(), SyncMode::Waiting) << "asked again";
    WaitForAnswer(lost);
    EXPECT_EQ(lost->Mode(), SyncMode::Success);
    EXPECT_NE(PictureOf(lost), "avatars/default_user");
}

TEST_F(Avatars, OfAvatarsWonInALevelTheMenuOffersTheOneOfTheLaterSource) {
    auto& service = ZubZorphServices::AvatarService();
    EnterLevel();
    // Claimed during the level, so the offer has to wait for the menu. The avatar from the lucky
    // draw is expected, although the one from the league carries the higher last number, 9 against
    // 0.
    service.ClaimAvatar({{201, CurrencyChangeSource::Unknown, 0}});
    service.ClaimAvatar({{202, CurrencyChangeSource::MastersLeague, 9}});
    service.ClaimAvatar({{203, CurrencyChangeSource::LuckyDraw, 0}});
    LoseLevel();
    WaitFor("ContinuePanel");
    RefuseTheOffers();
    Tap("LevelDetailsPanel/Close");

    WaitFor("AvatarClaimPanel");
    EXPECT_EQ(WaitFor("AvatarClaimPanel/Avatar")->Get<UserAvatarImage>()->Id(), 203);
    Tap("AvatarClaimPanel/Use");
    WaitUntilGone("AvatarClaimPanel");
    DismissPopUps();
    EXPECT_FALSE(IsVisible("AvatarClaimPanel")) << "one panel for the avatars won together";
    EXPECT_EQ(QZPlayerPrefs::GetInt("SelectedAvatar"), 203);
}

TEST_F(Avatars, ATickAskedForWhileThePictureLoadsWaitsForThePicture) {
    SetFailing("server", true);
    const Ref<UserAvatarImage> avatar = ShowAvatar(EMBLEM);
    // Asked for while the picture is still loading, and not repeated later in the test.
    avatar->SetSelectionState(true);
    const Ref<Node> tick = avatar->node->Find("Tick");
    WaitForAnswer(avatar);
    WaitSeconds(0.5f);
    // The tick is switched on but scaled to nothing, so the request is kept while the default
    // picture shows.
    EXPECT_TRUE(tick->IsActiveSelf());
    EXPECT_EQ(tick->LocalScale().x, 0) << "hidden while there is no picture";

    SetFailing("server", false);
    avatar->Initialize(EMBLEM);
    WaitForAnswer(avatar);
    WaitSeconds(0.5f);
    // The tick grows once the picture is there, without a second call to select the avatar.
    EXPECT_FLOAT_EQ(tick->LocalScale().x, 1);

    avatar->node->SetActive(false);
    EXPECT_FALSE(tick->IsActiveSelf()) << "hiding the view clears its tick";
}

TEST_F(Avatars, AWidgetThatReturnsItselfIsBackInThePoolSoonAfterItIsHiddenEvenWithTheGameStopped) {
    // A reference to the pool's own set, so the checks at the end see the widgets that have left
    // it since.
    const auto& lent = ObjectPoolController::Instance()->GetObjectPool(ObjectType::AvatarObject).activeObjects;
    const auto take = [&](bool autoDisable) {
        const Ref<AvatarObject> widget =
            ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
        widget->node->SetParent(FindVisible("MainMenu"));
        widget->Initialize(EMBLEM, {}, autoDisable);
        return widget->node;
    };
    const Ref<Node> kept = take(false);
    const Ref<Node> returning = take(true);
    // With game time stopped, a return that counted scaled time would never come.
    Time::SetScale(0);
    kept->SetActive(false);
    returning->SetActive(false);
    WaitSeconds(0.2f);
    // Set back before the checks, so that time runs again whatever they find.
    Time::SetScale(1);
    EXPECT_TRUE(lent.contains(kept));
    EXPECT_FALSE(lent.contains(returning));
}

TEST_F(Avatars, ANewClickActionForTheShownAvatarRebindsItsButtonAndNoAvatarShowsTheDefaultPicture) {
    const Ref<AvatarObject> widget =
        ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
    widget->node->SetParent(FindVisible("MainMenu"));
    // Moved to the middle of the menu, so that the tap below lands on it.
    widget->node->SetLocalPosition(Vec2(0));
    const Ref<UserAvatarImage> avatar = widget->Avatar();
    std::vector<std::string> clicks;
    avatar->Initialize(EMBLEM, [&] { clicks.emplace_back("first"); });
    WaitForAnswer(avatar);
    const std::string picture = PictureOf(avatar);
    avatar->Initialize(EMBLEM, [&] { clicks.emplace_back("second"); });
    EXPECT_EQ(avatar->Mode(), SyncMode::Success);
    EXPECT_EQ(PictureOf(avatar), picture) << "drawn at once from memory";
    TapNode(avatar->node);
    // One entry only: the new action replaces the first instead of being added to it.
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});

    const Ref<CustomButton> button = avatar->node->Get<CustomButton>();
    // Without an id there is nothing to fetch, so the default picture is expected at once, with no
    // wait.
    avatar->Initialize(std::nullopt);
    EXPECT_EQ(PictureOf(avatar), "avatars/default_user");
    EXPECT_FALSE(button->IsEnabled()) << "no click action";
    avatar->Initialize(std::nullopt, [&] { clicks.emplace_back("third"); });
    EXPECT_TRUE(button->IsEnabled());
}

} // namespace
