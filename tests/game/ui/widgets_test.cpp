/*
 * Checks the smaller interface pieces one by one: touch listeners, badge notifications, grids and
 * endless scrolling, downloaded pictures, names, tweens, curved text and the development console.
 * Most tests build a node from an inline prefab or a shipped one, call the widget directly and
 * step frames by hand, so that timed effects are read at known moments. Input, log and files are
 * shared by the whole process, which is why some tests release fingers or prepare folders
 * themselves.
 */
#include "engine/assets/assets.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "game/foundation/diagnostics/scene_console.h"
#include "game/foundation/extensions/tweens.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/effects/animation_pickers.h"
#include "game/ui/layout/infinite_tiled_scroll.h"
#include "game/ui/layout/success_panel_layout_group.h"
#include "game/ui/names/nickname_parser.h"
#include "game/ui/names/random_user_names_data.h"
#include "game/ui/notifications/notification_center.h"
#include "game/ui/text/curved_text_animator.h"
#include "game/ui/tweens/decor_tweens.h"
#include "game/ui/tweens/tween_ex.h"
#include "game/ui/tweens/tween_functions.h"
#include "game/ui/widgets/downloadable_image.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gmock/gmock.h>

namespace {

// Queues the press and the release together, then runs a few frames so that the input handler gets
// to see both.
void Touch() {
    Input::QueuePress({1, 1});
    Input::QueueRelease({1, 1});
    RunFrames(3);
}

TEST(NextTouch, IsDeliveredOnceToTheFirstListenerWhileItsOwnerLives) {
    const auto input = Instantiate<InputHandler>("managers/ui_input");
    std::string heard;
    // Takes the one free place. The second listener is turned away while this one waits, and the
    // first touch uses this one up, so the second touch finds nobody.
    input->EnableInputUp([&](Vec2) { heard += "first "; });
    input->EnableInputUp([&](Vec2) { heard += "refused "; });
    Touch();
    Touch();

    const Ref<Node> owner = Node::Create("Owner");
    input->EnableInputDown([&](Vec2) { heard += "orphan "; }, true, false, owner);
    // A listener goes with its owner. Its place is free again, so the next one is accepted without
    // a touch in between.
    DestroyImmediate(owner);
    input->EnableInputDown([&](Vec2) { heard += "heir"; });
    Touch();
    EXPECT_EQ(heard, "first heir");
    EXPECT_FALSE(input->IsEnabled());
}

TEST(NextTouch, ASecondFingerIsTheNextTouchWhileTheFirstIsHeld) {
    const auto input = Instantiate<InputHandler>("managers/ui_input");
    // The finger goes down before anyone listens, so holding it must not count as a touch for the
    // listener added next.
    Input::QueuePress({1, 1});
    RunFrames(1);
    int downs = 0;
    input->EnableInputDown([&](Vec2) { ++downs; }, true);
    RunFrames(2);
    EXPECT_EQ(downs, 0) << "a finger that was down before is no new touch";

    Input::QueueFingerPress(1, {5, 5});
    RunFrames(1);
    EXPECT_EQ(downs, 1);
    // Input state is shared, so both fingers are lifted to keep them from being held into the next
    // test.
    Input::QueueFingerRelease(1);
    Input::QueueRelease({1, 1});
    RunFrames(2);
}

using Badges::NotificationType;

// Plays all three notification roles in one object and counts its refreshes, so a sender can be
// watched as closely as a listener.
struct Tab : Object, Badges::INotificationSender, Badges::INotificationListener, Badges::INotificationViewer {
    NotificationType NotificationTypeToPush() const override { return pushes; }
    NotificationType NotificationTypeToListen() const override { return listens; }
    Ref<NotificationObject> GetNotificationObject() const override { return nullptr; }
    void HandleNotification() override { ++refreshes; }

    NotificationType pushes = NotificationType::None;
    NotificationType listens = NotificationType::None;
    int refreshes = 0;
};

TEST(NotificationCenter, AListenerHearsOnlyPushesThatItCoversWhole) {
    Tab daily;
    Tab both;
    Tab sender;
    daily.listens = NotificationType::DailyQuests;
    both.listens = NotificationType::DailyQuests | NotificationType::WeeklyQuests;
    Badges::RegisterToNotificationCenter(&daily);
    Badges::RegisterToNotificationCenter(&both);
    // Registering may refresh a listener by itself; counting starts from zero after it.
    daily.refreshes = both.refreshes = 0;

    // None reaches neither listener. The daily push reaches both. The combined push reaches just
    // the one that listens to both kinds, since the other covers half of it. That makes 1 and 2.
    for (const NotificationType type : {NotificationType::None, daily.listens, both.listens}) {
        sender.pushes = type;
        Badges::PushNotification(&sender);
    }
    // The fourth push repeats the combined type with its one listener gone, so neither count
    // moves. The sender refreshes on each of the four pushes, even the one of type None.
    Badges::RemoveFromNotificationCenter(&both);
    Badges::PushNotification(&sender);
    EXPECT_EQ(daily.refreshes, 1);
    EXPECT_EQ(both.refreshes, 2);
    EXPECT_EQ(sender.refreshes, 4);
}

TEST(SuccessGrid, ShrinksToTwoRowsAndNeverSpacesBelowZero) {
    const auto grid = BuildNodes("{size: [700, 300], components: [{SuccessPanelLayoutGroup: {columns: 5}}]}")
                          ->Get<SuccessPanelLayoutGroup>();
    // From 12 items on, the columns are half the items, rounded up: 21 give 11. The cell is the
    // width shared out and rounded, 700 / 12 = 58. For 12 items 700 / 6 rounds up to 117, and six
    // of those take 702, so the spacing stops at 0 instead of going negative.
    const struct {
        int items;
        float cell;
        float spacing;
        int columns;
    } cases[] = {{10, 130, 50, 5}, {12, 117, 0, 6}, {21, 64, 0, 11}, {24, 58, 2, 12}};
    for (const auto& expected : cases) {
        const auto actual = grid->GetLayoutProperties(expected.items);
        EXPECT_EQ(std::tuple(actual.cellSize, actual.spacing, actual.columns),
                  std::tuple(expected.cell, expected.spacing, expected.columns));
    }
}

TEST(EndlessSteps, TheTopTileGoesBelowWhenTheBottomComesIntoView) {
    // The tiles stand at 180, 80 and -20, with steps counting down to -2. The top one moves a
    // tile's height below the lowest, to -20 - 100 = -120, and takes the next step, -3.
    const Ref<Node> area = BuildNodes(R"(
size: [100, 150]
components: [{InfiniteTiledScroll: {scrollArea: ., itemUIs: [Tile1, Tile2, Tile3]}}]
children:
  - {name: Tile$n, repeat: 3, size: 100, at: [0, 180], step: [0, -100], StepTile.stepIndex: -$i})");
    Object listener;
    std::vector<std::string> logged;
    Log::Listen(&listener, [&](LogLevel, const std::string& line) { logged.push_back(line); });
    area->Get<InfiniteTiledScroll>()->DealWithScroll();
    EXPECT_EQ(area->Find("Tile1")->AnchoredPosition().y, -120);
    EXPECT_EQ(area->Find("Tile1")->Get<InfiniteTiledScroll::StepTile>()->stepIndex, -3);
    EXPECT_THAT(logged, testing::Contains("------> Step -3 initialized"));
}

class Download : public testing::Test {
protected:
    void SetUp() override {
        // Saved and read back to get the bytes of a real encoded picture, as a server would send
        // them.
        Picture(2, 2).SavePng(Paths::Data() / "source.png");
        png = Files::Read(Paths::Data() / "source.png");
        image.sourceURL = "https://offers.example/art/banner.png";
        image.sourceFilePath = "7/summer";
    }

    std::string png;
    DownloadableImage image;
};

TEST_F(Download, IsStoredOnlyWhenItIsAPicture) {
    image.ChangeState(DynamicContentState::Downloading);
    EXPECT_FALSE(image.SetDownloadedTexture("<html>Not found</html>"));
    EXPECT_EQ(image.State(), DynamicContentState::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(*image.FullPath()));

    // Copied before the good data arrives, so this image holds no picture and has to load it from
    // the stored file.
    DownloadableImage nextRun = image;
    EXPECT_TRUE(image.SetDownloadedTexture(png));
    EXPECT_TRUE(nextRun.LoadContent());
    EXPECT_EQ(nextRun.GetSprite().Size(), Vec2(2));
}

TEST_F(Download, AFailedSaveWarnsWithThePathAndTheReasonAndKeepsThePicture) {
    // A file where the image's folder should be: the folder cannot be made.
    const std::filesystem::path file = *image.FullPath();
    Files::Write(file.parent_path(), "in the way");
    std::vector<std::pair<LogLevel, std::string>> logged;
    Object listener;
    Log::Listen(&listener, [&](LogLevel level, const std::string& line) { logged.emplace_back(level, line); });

    EXPECT_TRUE(image.SetDownloadedTexture(png));

    // The warning shows the path with backslashes, so the expected text is converted in the same
    // way.
    const std::string shown = Strings::Replace(file.string(), "/", "\\");
    // Asserted rather than expected, because the checks below index into both entries.
    ASSERT_EQ(logged.size(), 2u) << testing::PrintToString(logged);
    EXPECT_EQ(logged[0], std::pair(LogLevel::Warning, "Failed To Save Data to: " + shown));
    EXPECT_EQ(logged[1].first, LogLevel::Warning);
    EXPECT_THAT(logged[1].second, testing::StartsWith("Error: "));
    EXPECT_GT(logged[1].second.size(), std::string("Error: ").size()) << "the failure's own message follows";
    // The picture in memory is usable although nothing was stored.
    EXPECT_EQ(image.GetSprite().Size(), Vec2(2));
}

TEST_F(Download, NeverLeavesItsCache) {
    // Either part can lead out: a folder that climbs, even after a valid first step, an absolute
    // folder, or an address whose last segment is ".." or empty and so gives no file name.
    // FullPath then returns no path at all.
    const std::pair<const char*, const char*> escapes[] = {{"../summer", "a.png"},
                                                           {"7/../..", "a.png"},
                                                           {"/tmp", "a.png"},
                                                           {"7", "http://host/.."},
                                                           {"7", "http://host/"}};
    for (const auto& [folder, address] : escapes) {
        image.sourceFilePath = folder;
        image.sourceURL = address;
        EXPECT_EQ(image.FullPath(), std::nullopt) << folder << " " << address;
    }
}

TEST(Names, AreDistinctShortAndRecognised) {
    const std::vector<std::string> nicknames = NicknameParser::GetNicknames("Ada", 100000);
    EXPECT_GT(nicknames.size(), 100u);
    // A set drops duplicates, so equal sizes mean that no nickname repeats.
    EXPECT_EQ(std::set(nicknames.begin(), nicknames.end()).size(), nicknames.size());
    EXPECT_THAT(nicknames, testing::Not(testing::Contains("Ada")));

    const auto words = Assets::Load<RandomUserNamesData>("RandomUserNamesData");
    for (int draw = 0; draw < 200; ++draw) {
        const std::string name = words->GetRandomValidName();
        EXPECT_TRUE(name.size() <= 15 && words->IsNameCanGeneratedRandom(name)) << name;
    }
    EXPECT_FALSE(words->IsNameCanGeneratedRandom("Happy  Otter"));
}

TEST(ShuffleBag, DrawsEveryIndexAndNoneTwiceInARow) {
    ShuffleBag bag;
    std::vector<int> draws(100);
    // The first three draws show one full round. The other 97 are there for the seams between
    // rounds, where the same index could come up twice in a row.
    std::ranges::generate(draws, [&] { return bag.Draw(3); });
    EXPECT_THAT(std::span(draws).first(3), testing::UnorderedElementsAre(0, 1, 2));
    EXPECT_EQ(std::ranges::adjacent_find(draws), draws.end());
}

TEST(TweenHelpers, EndOnTheirExactValues) {
    const auto label = BuildNodes("{text: ''}")->Get<Text>();
    TweenEx::DOTextInt(label, 0, 250, "x", 0.2f);
    TweenFunctions::PlayLockAnimation(label, Vec2(2));
    // Longer than the 0.2 seconds of the count, so the final values are read and not a step on the
    // way.
    RunSeconds(0.3f);
    EXPECT_EQ(label->GetText(), "x250");
    // Compared as an angle, so a rotation that ends on a full turn also counts as zero.
    EXPECT_NEAR(DeltaAngle(label->node->Rotation(), 0), 0, 1e-3f);
    EXPECT_EQ(label->node->LocalScale(), Vec2(2));
}

TEST(TweenCustomPath, KeepsItsFittedPointsAndEndsEachNewPathWhereTheObjectStandsThen) {
    const Ref<Node> decor = BuildNodes(R"(
at: [1, 2]
components: [{TweenCustomPath: {playOnStart: false, duration: 1, loopCount: 1, wayPoints: [[100, 0], [0, 3]]}}])");
    const auto path = decor->Get<TweenCustomPath>();
    path->SetTweenAnimation();
    const float halfWidth = Camera::View().Width() / 2;
    // Makes sure that the waypoint at x = 100 really lies outside the view. Otherwise there would
    // be nothing to fit and the next check would prove little.
    ASSERT_LT(halfWidth, 100);
    EXPECT_THAT(path->WayPoints(), testing::ElementsAre(Vec2(halfWidth, 0), Vec2(0, 3), Vec2(1, 2)));

    // Stops midway, so the object stands away from its start when the second path is made. That
    // path keeps the earlier points, (1, 2) among them, and adds the current position at the end.
    RunSeconds(0.5f);
    const Vec2 halfway = decor->Position();
    path->SetTweenAnimation();
    EXPECT_THAT(path->WayPoints(), testing::ElementsAre(Vec2(halfWidth, 0), Vec2(0, 3), Vec2(1, 2), halfway));
    // Long enough for the one-second path to finish. A first tween still running would end at (1,
    // 2) instead.
    RunSeconds(1.2f);
    EXPECT_EQ(decor->Position(), halfway) << "the new path, alone, ends where the object stood";
}

TEST(CurvedTitle, ArchesAndSettlesAfterItsWaveWithoutANewLayout) {
    const Ref<Node> title = Instantiate("ui/curved_title");
    const auto animator = title->Get<Utilities::Text::CurvedTextAnimator>();
    const auto label = title->Get<Text>();
    const auto quadOf = [&](int letter) { return label->Layout().glyphs.at(letter).quad; };
    // Corners 0 and 1 of the quad are the ends of one upright side, so their distance is the
    // letter's height even when the curve tilts it.
    const auto heightOf = [&](int letter) { return Distance(quadOf(letter)[0].position, quadOf(letter)[1].position); };
    // Seven equal letters, so differences in height or position come from the curve and the wave,
    // not from the glyphs.
    animator->Initialize({"OOOOOOO"});
    RunFrames();
    EXPECT_GT(quadOf(3)[0].position.y, quadOf(0)[0].position.y);
    const float restingHeight = heightOf(0);
    const int layoutRevision = label->LayoutRevision();

    animator->AnimateTexts();
    RunSeconds(0.1f);
    // The wave runs from left to right: after 0.1 seconds the first letter has grown by more than
    // half, while the last one still rests.
    EXPECT_GT(heightOf(0), 1.5f * restingHeight);
    EXPECT_NEAR(heightOf(6), restingHeight, 0.01f);
    RunSeconds(0.5f);
    EXPECT_NEAR(heightOf(0), restingHeight, 0.01f);
    // An unchanged revision shows that the animator moves the existing quads and does not make the
    // label lay its text out again.
    EXPECT_EQ(label->LayoutRevision(), layoutRevision);
}

#ifdef DEVELOPMENT_BUILD
TEST(SceneConsole, KeepsTheNewestHundredLines) {
    Config::Set("development.console", "shown");
    const auto console = Instantiate<QZ::SceneConsole>("managers/scene_console");
    // Counts to 100 inclusive, which makes 101 lines, one too many: [0] is dropped. The text ends
    // with [1], the oldest line kept, because newer lines stand above older ones.
    for (int line = 0; line <= 100; ++line) {
        QZ::SceneConsole::LogError(fmt::format("[{}]", line));
    }
    EXPECT_THAT(console->ViewText(), testing::EndsWith(") <color=red>[1]</color>\n"));
}
#endif

} // namespace
