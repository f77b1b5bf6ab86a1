/*
 * Plays touches, wheel and keys against small canvases and checks which component answers. `Show`
 * replaces the canvas and counts the clicks of its buttons; the helpers queue input and then run a
 * frame, since queued input is taken up by the frame loop. Input is queued globally, so what was
 * pressed stays pressed until a test releases it. The tests go from plain taps and what blocks
 * them, through drags on lists and sliders, to typing into a field.
 */
#include "engine/platform/input.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_events.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

namespace {

// Ten rows of 200 make content 2000 high in a view of 400, so it can scroll by 1600. The rows are
// buttons, so a drag on the list also begins as a press on a button.
constexpr auto LIST = R"(
    - name: List
      size: [400, 400]
      components: [RectClip, {ScrollView: {content: Content}}]
      children:
        - name: Content
          anchor: stretch-top
          pivot: top
          components: [ColumnLayout, {SizeFitter: {height: true}}]
          children: [{name: Row, repeat: 10, size: [400, 200], components: [Button]}])";

/// Points are in canvas units, from the middle of the screen.
class Touches : public testing::Test {
protected:
    // The old canvas goes at once, so that it cannot catch touches meant for the new one; on the
    // first call the reference is still empty. Buttons added to the tree later are not counted.
    // The frame at the end lays everything out before the first touch.
    void Show(const std::string& children) {
        DestroyImmediate(canvas);
        canvas = BuildNodes("components: [Canvas]\nchildren: " + children);
        clicks = 0;
        for (const Ref<Button>& button : canvas->GetAllInChildren<Button>()) {
            button->onClick.Subscribe([this] { ++clicks; });
        }
        RunFrames();
    }
    static void Press(Vec2 point) {
        // Only the origin is moved, from the middle to the corner: one canvas unit counts as one
        // unit of the screen.
        Input::QueuePress(point + Screen::Size() / 2.0f);
        RunFrames();
    }
    static void Release(Vec2 point) {
        Input::QueueRelease(point + Screen::Size() / 2.0f);
        RunFrames();
    }
    static void Tap(Vec2 point = {0, 0}) {
        Press(point);
        Release(point);
    }
    static void Drag(Vec2 from, Vec2 to) {
        constexpr int STEPS = 10;
        Press(from);
        // A frame for each step, so the drag has a speed that a list can coast on. The last step
        // already reaches the end, and the release adds no movement.
        for (int step = 1; step <= STEPS; ++step) {
            Input::QueueMove(Lerp(from, to, static_cast<float>(step) / STEPS) + Screen::Size() / 2.0f);
            RunFrames();
        }
        Release(to);
    }

    Ref<Node> canvas;
    int clicks = 0;
};

TEST_F(Touches, ReachTheButtonUnlessSomethingIsInTheWay) {
    const std::string button = "{size: [200, 200], components: [Image, Button]}";
    const std::string cover = "{anchor: stretch, components: [Image]}";
    const std::string raised = "{Canvas: {overrideSorting: true}}";
    const auto under = [&](const std::string& components) {
        return "{components: [" + components + "], children: [" + button + "]}";
    };
    // Later siblings lie in front, so a cover after the button takes the tap and one before it
    // does not. A button needs no image to be hit, and a hit on an image inside it climbs up to
    // it. The clips are 20 wide around x = 50, while the button in them reaches from -50 to 150:
    // the tap at 0 is on the button but outside the clip. Components that are switched off neither
    // clip, raise nor let touches through.
    const std::vector<std::pair<std::string, int>> cases = {
        {button, 1},
        {"{size: [200, 200], components: [Button]}", 1},
        {"{components: [Button], children: [{size: [50, 50], components: [Image]}]}", 1},
        {"{size: [200, 200], scale: 0, components: [Button]}", 0},
        {"{size: [200, 200], components: [{Button: {interactable: false}}]}", 0},
        {cover + ", " + button, 1},
        {button + ", " + cover, 0},
        {button + ", {anchor: stretch, Image.raycastTarget: false}", 1},
        {button + ", {anchor: stretch, components: [Text]}", 1},
        {button + ", {anchor: stretch, components: [Slider]}", 1},
        {button + ", {anchor: stretch, components: [Image, {CanvasGroup: {blocksRaycasts: false}}]}", 1},
        {button + ", {anchor: stretch, components: [Image, {CanvasGroup: {blocksRaycasts: false, enabled: false}}]}",
         0},
        {under("{CanvasGroup: {interactable: false}}"), 0},
        {"{CanvasGroup.interactable: false, CanvasGroup.blocksRaycasts: false, children: [" +
             under("{CanvasGroup: {ignoreParentGroups: true}}") + "]}",
         1},
        {"{at: [50, 0], size: [20, 20], components: [RectClip], children: [" + button + "]}", 0},
        {"{at: [50, 0], size: [20, 20], components: [{RectClip: {enabled: false}}], children: [" + button + "]}", 1},
        {under("Canvas") + ", " + cover, 0},
        {under(raised) + ", " + cover, 1},
        {under("{Canvas: {overrideSorting: true, enabled: false}}") + ", " + cover, 0},
    };
    for (const auto& [children, expected] : cases) {
        // Builds anew for each case, which also sets the count back to 0.
        Show("[" + children + "]");
        Tap();
        EXPECT_EQ(clicks, expected) << children;
    }
}

TEST_F(Touches, ACanvasAddedAtRunTimeLiftsAButtonAboveTheCoverUntilItGoes) {
    Show("[{size: [200, 200], components: [Button]}, {anchor: stretch, components: [Image]}]");
    // The canvas goes on the button's own node, and lifts it above the cover, which is the later
    // sibling.
    const auto lift = canvas->Child(0)->Add<Canvas>();
    lift->SetOverrideSorting(true);
    Tap();
    // Hits are listed from front to back: the lifted button, then the cover. That happens to be
    // the order of the children.
    EXPECT_EQ(UiEvents::RaycastAll(Input::Position()), canvas->Children());
    DestroyComponentImmediate(lift);
    Tap();
    // One click from two taps: with the canvas gone, the cover takes the second.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, AProgressBarLeavesThePressToTheButtonAroundIt) {
    // The slider has no handle, and lies in the middle of the button where the press lands.
    Show("[{components: [Button], children: [{size: [200, 60], components: [Image, Slider]}]}]");
    Press({0, 0});
    EXPECT_EQ(canvas->GetInChildren<Button>()->State(), SelectionState::Pressed);
}

TEST_F(Touches, ReleaseComesBeforeClickAndOnlyAReleaseInPlaceClicks) {
    Show("[{size: [200, 200], components: [EventTrigger]}]");
    const auto trigger = canvas->GetInChildren<EventTrigger>();
    std::string heard;
    trigger->onPointerDown.Subscribe([&](const PointerEvent&) { heard += "down "; });
    trigger->onPointerUp.Subscribe([&](const PointerEvent&) { heard += "up "; });
    trigger->onClick.Subscribe([&] { heard += "click "; });
    Tap();
    // Ends 300 to the side, while the node reaches only to 100. The release is still reported to
    // the node that was pressed, but makes no click.
    Drag({0, 0}, {300, 0});
    EXPECT_EQ(heard, "down up click down up ");
}

TEST_F(Touches, WhileSwitchedOffOnlyRawTouchesArrive) {
    Show("[{size: [200, 200], components: [Button]}]");
    Press({0, 0});
    UiEvents::SetEnabled(false);
    Release({0, 0});
    // Switching off lets go of the button that was held, and does not leave it looking pressed.
    EXPECT_EQ(canvas->GetInChildren<Button>()->State(), SelectionState::Normal);
    Press({0, 0});
    EXPECT_TRUE(Input::TouchBegan());
    EXPECT_FALSE(UiEvents::HandlerAt(Input::Position()));
    UiEvents::SetEnabled(true);
    // The second press came while events were off, so its release has nothing to complete and
    // makes no click.
    Release({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UiEvents::HandlerAt(Input::Position()), canvas->Child(0));
}

TEST_F(Touches, ABoundTapSurvivesRemovingListenersAndAButtonMayDestroyItself) {
    Show("[{size: [200, 200], onTap: 'Note:Hide'}, {name: Note}]");
    const auto button = canvas->GetInChildren<Button>();
    // This also removes the counter that `Show` added, which is why `clicks` stays 0. The tap
    // bound in the prefab is not a listener in this sense and still hides the note.
    button->RemoveAllListeners();
    // Destroys the button while its own click is being delivered, so the delivery must not rely on
    // the button afterwards.
    button->onClick.Subscribe([button] { DestroyImmediate(button); });
    Tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button);
    EXPECT_FALSE(canvas->Find("Note")->IsActiveSelf());
}

TEST_F(Touches, ADragFromAButtonScrollsCoastsAndDoesNotClick) {
    Show(LIST);
    const auto list = canvas->GetInChildren<ScrollView>();
    // 1 is the top of the list and 0 its end.
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
    // Upwards by 150, which moves the content up and shows later rows.
    Drag({0, -100}, {0, 50});
    // The content has followed the finger all the way from where it went down, and coasts a frame on.
    const float released = list->Content()->AnchoredPosition().y;
    EXPECT_NEAR(released, 150, 25);
    RunSeconds(4);
    EXPECT_GT(list->Content()->AnchoredPosition().y, released + 100);
    // Exactly zero: the coasting has to come to an end, and not just grow ever slower.
    EXPECT_EQ(list->Velocity(), Vec2(0));
    // The press began on a row, but turned into a scroll and so must not click it.
    EXPECT_EQ(clicks, 0);
    // Shows that the rows can still be tapped after the drag.
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, AFlickOfASingleMoveScrollsAsFarAsTheFingerWent) {
    Show(LIST);
    const auto list = canvas->GetInChildren<ScrollView>();
    Press({0, -100});
    // The whole way in one step. The part of it that was needed to tell a drag from a tap must not
    // be lost, hence the narrow tolerance below.
    Input::QueueMove(Vec2(0, 50) + Screen::Size() / 2.0f);
    RunFrames();
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 150, 0.01);
    Release({0, 50});
    RunSeconds(1);
    // The speed has to come from that single move, and carries the content at least as far again.
    EXPECT_GT(list->Content()->AnchoredPosition().y, 300);
}

TEST_F(Touches, AListSpringsBackAndTheWheelStopsAtItsEnd) {
    Show(LIST);
    const auto list = canvas->GetInChildren<ScrollView>();
    // Pulls down by 300 at the top, where there is nothing left to show. The content gives way by
    // less than the finger moves, between 50 and 200.
    Drag({0, 150}, {0, -150});
    EXPECT_LT(list->Content()->AnchoredPosition().y, -50);
    EXPECT_GT(list->Content()->AnchoredPosition().y, -200);
    RunSeconds(1);
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 0, 0.01);

    int changes = 0;
    list->onValueChanged.Subscribe([&](Vec2) { ++changes; });
    RunFrames(5);
    // A list at rest reports no changes, even though frames go by.
    EXPECT_EQ(changes, 0);
    Input::QueueWheel(-100);
    RunSeconds(1);
    EXPECT_GT(changes, 0);
    // The wheel stops at the end, without running past it.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 0.001);
    list->SetVerticalNormalizedPosition(0.5f);
    // Half of the 1600 that can be scrolled.
    EXPECT_NEAR(list->Content()->AnchoredPosition().y, 800, 0.01);
}

TEST_F(Touches, ASidewaysDragOnAListMovesThePagesAroundIt) {
    Show(R"([{anchor: stretch, components: [{ScrollView: {content: Pages, horizontal: true, vertical: false}}],
              children: [{name: Pages, size: [3000, 2048]}]}])");
    const auto pages = canvas->Find("Pages");
    // Puts the list inside the pages, so a drag on it could belong to either of the two views.
    const auto content = BuildNodes(LIST, pages)->Find("Content");
    RunFrames();
    // 200 sideways against 30 upwards: the main direction decides which view gets the drag, and
    // the other must not move at all.
    Drag({100, 0}, {-100, 30});
    EXPECT_LT(pages->AnchoredPosition().x, -150);
    EXPECT_EQ(content->AnchoredPosition(), Vec2(0));
}

TEST_F(Touches, MoveASliderAndFlipAToggle) {
    Show(R"([{size: [400, 60], components: [{Slider: {max: 8, wholeNumbers: true, fill: Fill, handle: Knob}}],
              children: [{name: Fill, anchor: stretch}, {name: Knob}]},
             {at: [0, 300], size: [99, 99], components: [{Toggle: {checkmark: Tick}}], children: [{name: Tick}]}])");
    // The slider reaches from -200 to 200, so 105 is 305 / 400 of the way: 6.1 of 8, rounded to 6.
    Drag({-150, 0}, {105, 0});
    EXPECT_EQ(canvas->GetInChildren<Slider>()->Value(), 6);
    // 6 / 8 of the width of 400. The knob sits at the end of the fill: -200 + 300 = 100.
    EXPECT_EQ(canvas->Find("Fill")->Size(), Vec2(300, 60));
    EXPECT_EQ(canvas->Find("Knob")->LocalPosition().x, 100);

    EXPECT_FALSE(canvas->Find("Tick")->IsActiveSelf());
    Tap({0, 300});
    EXPECT_TRUE(canvas->Find("Tick")->IsActiveSelf());
}

TEST_F(Touches, AnInputFieldTakesTypingUntilEnterOrATouchElsewhere) {
    Show(R"([{size: [600, 90], components: [{InputField: {label: Label, placeholder: Hint, characterLimit: 6}}],
              children: [{name: Label, anchor: stretch, components: [Text]}, {name: Hint}]}])");
    const auto field = canvas->GetInChildren<InputField>();
    std::string heard;
    field->onSubmit.Subscribe([&](const std::string&) { heard += "submit "; });
    field->onEndEdit.Subscribe([&](const std::string& text) { heard += text + " "; });
    // The text is queued before the key, so the key acts on what was just typed.
    const auto type = [](const std::string& text, KeyCode key) {
        Input::QueueText(text);
        Input::QueueKey(key);
        RunFrames(2);
    };

    // The field has no focus yet, so this text must not turn up in it later.
    type("unheard", KeyCode::End);
    Tap();
    // The line break is left out and does not submit, and Backspace takes away the whole "é". That
    // leaves "Zb", and Left puts the cursor between the two.
    type("Z\nbé", KeyCode::Backspace);
    type("", KeyCode::Left);
    type("<i>😀!", KeyCode::Enter);
    // The "<i>" went in at the cursor and is shown as typed, not read as a tag. Neither the emoji
    // nor the "!" after it got into the field.
    EXPECT_EQ(field->Label()->Layout().plainText, "Z<i>b");
    EXPECT_FALSE(canvas->Find("Hint")->IsActiveSelf());
    Tap();
    Tap({0, 500});
    EXPECT_FALSE(InputField::Focused());
    // Enter submits and also ends the editing. A touch elsewhere ends it without submitting, which
    // gives the second "Z<i>b".
    EXPECT_EQ(heard, "submit Z<i>b Z<i>b ");
}

} // namespace
