/*
 * Reports a new player's first steps, from consent and loading to the first input, tutorials and
 * the animations of the early levels. TrackStep is the base, pairing a tracking event with a
 * design id under "StartFlow"; ReportStep adds product analytics to it, and AdvanceFunnel adds a
 * stored mark of the step reached. Just four milestones move that mark. The cloud and win
 * animations are reported for the tutorial levels alone, judged by the level number at the time of
 * the call. Each public method has no effect when muted.
 */
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/unit_identity.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

namespace {

// AdvanceFunnel stores values of this type in the player prefs, so a change to the steps also has
// to suit what players already have stored. They count from 1, which leaves 0 free of any step.
enum class StartFlowStep { GDPRShown = 1, GDPRAccepted, FirstLevelOpened, FirstBubblePop };

void TrackStep(const std::string& name, const Parameters& parameters = {}) {
    Track(EventType::StartFlowEvent, name, parameters);
    // "FirstInput" becomes "StartFlow:FirstInput".
    Design(Id("StartFlow", name));
}

void AdvanceFunnel(StartFlowStep step, const std::string& name, const Parameters& parameters = {}) {
    TrackStep(name, parameters);
    // The step is written as given, without comparing it with the stored one, so the mark is that
    // of the last call and not of the highest step.
    QZPlayerPrefs::SetEnum(PlayerprefKeys::startFlowStep, step);
}

void ReportStep(const std::string& name) {
    Product(name);
    TrackStep(name);
}

// Like ReportStep, but with the seconds: a parameter for product analytics and tracking, and the
// value of the design event, whose id does not change with them.
void ReportTimedStep(const std::string& name, float duration) {
    Product(name, {{"Duration", duration}});
    Track(EventType::StartFlowEvent, name, {{"duration", duration}});
    Design(Id("StartFlow", name), duration);
}

void ReportTutorialStep(const std::string& name, const std::string& type, const std::string& step) {
    Product(name, {{"tutorialType", type}, {"step", step}});
    Track(EventType::StartFlowEvent, name, {{"tutorialType", type}, {"step", step}});
    Design(fmt::format("StartFlow:{}type: {}step: {}", name, type, step));
}

bool IsTutorialLevel() {
    // Holds for levels 1 to 4, that is for indexes 0 to 3. Without progress the number is 1, so
    // the level counts as a tutorial one.
    return LevelNumber() <= TUTORIAL_LEVEL_COUNT;
}

/// The level's number has moved on by the time that its win is shown.
bool IsTutorialLevelWon() {
    // After level 4 is won the number is already 5, and 5 <= 4 + 1 still holds. After level 5 it
    // is 6, and the win is no longer reported.
    return LevelNumber() <= TUTORIAL_LEVEL_COUNT + 1;
}

} // namespace

void EventLogger::LogGDPRShown() {
    if (IsMuted()) {
        return;
    }
    AdvanceFunnel(StartFlowStep::GDPRShown, "GDPR-Shown");
}

void EventLogger::LogGDPRAccepted(bool skipped) {
    if (IsMuted()) {
        return;
    }
    // Whether the step was skipped reaches tracking only; the design id and the stored mark are
    // the same in both cases.
    AdvanceFunnel(StartFlowStep::GDPRAccepted, "GDPR-Accepted", {{"isSkip", skipped}});
}

void EventLogger::LogFirstLevelOpened() {
    if (IsMuted()) {
        return;
    }
    AdvanceFunnel(StartFlowStep::FirstLevelOpened, "FirstLevelOpened");
}

void EventLogger::LogFirstBubblePop() {
    if (IsMuted()) {
        return;
    }
    AdvanceFunnel(StartFlowStep::FirstBubblePop, "FirstBubblePop");
}

void EventLogger::LogRestartedWithPreLogin() {
    if (IsMuted()) {
        return;
    }
    Track(EventType::StartFlowEvent, "RestartedWithPreLogin");
    // The id has no "StartFlow" part, which is why TrackStep is not used here.
    Design("RestartedWithPreLogin");
}

void EventLogger::LogLoadingStarted() {
    if (IsMuted()) {
        return;
    }
    ReportStep("LoadingSceneStarted");
}

void EventLogger::LogLoadingCompleted(float duration) {
    if (IsMuted()) {
        return;
    }
    ReportTimedStep("LoadingSceneCompleted", duration);
}

void EventLogger::LogFirstGuidePanelAccepted() {
    if (IsMuted()) {
        return;
    }
    // Goes to tracking and the design event, without product analytics and without moving the
    // stored mark.
    TrackStep("FirstGuidePanelAccepted");
}

void EventLogger::LogFirstInput() {
    if (IsMuted()) {
        return;
    }
    ReportStep("FirstInput");
}

void EventLogger::LogStartedTutorialStep(const std::string& tutorialType, const std::string& tutorialStep) {
    if (IsMuted()) {
        return;
    }
    ReportTutorialStep("StartedTutorialStep", tutorialType, tutorialStep);
}

void EventLogger::LogCompletedTutorialStep(const std::string& tutorialType, const std::string& tutorialStep) {
    if (IsMuted()) {
        return;
    }
    ReportTutorialStep("CompletedTutorialStep", tutorialType, tutorialStep);
}

void EventLogger::LogDialogSceneStarted(bool isVideoPlayerReady) {
    if (IsMuted()) {
        return;
    }
    // The text form is for product analytics, the design id and the history; tracking below gets
    // the boolean itself.
    const std::string isReady = FlagText(isVideoPlayerReady);
    Product("DialogSceneStarted", {{"VideoReady", isReady}});
    Track(EventType::StartFlowEvent, "DialogSceneStarted", {{"videoReady", isVideoPlayerReady}});
    Design(Id("DialogSceneStarted", isReady));
    History("DialogSceneStarted", isReady);
}

void EventLogger::LogDialogSceneCompleted() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::StartFlowEvent, "DialogSceneCompleted");
}

void EventLogger::LogDialogSceneSkipped() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::StartFlowEvent, "DialogSceneSkipped");
}

void EventLogger::LogSwipeDetected(UnitType unitType, float duration, float distance) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::StartFlowEvent, "SwipeDetected",
          {{"unitType", unitType}, {"duration", duration}, {"distance", distance}});
    // The history notes the level of the swipe, while its unit, duration and distance go to
    // tracking alone.
    History("SwipeDetected", LevelLabel());
}

void EventLogger::LogCloudAnimationStarted() {
    // Muting is tested first, so the player's progress is not looked up for an event that will not
    // be sent.
    if (!IsMuted() && IsTutorialLevel()) {
        ReportStep("CloudAnimationStarted");
    }
}

void EventLogger::LogCloudAnimationFinished(float duration) {
    if (!IsMuted() && IsTutorialLevel()) {
        ReportTimedStep("CloudAnimationFinished", duration);
    }
}

void EventLogger::LogLevelWinAnimationStarted() {
    // Uses the test for a won level, because the plain one would drop the win of the last tutorial
    // level, whose number has already moved to 5.
    if (!IsMuted() && IsTutorialLevelWon()) {
        ReportStep("LevelWinAnimationStarted");
    }
}

void EventLogger::LogLevelWinAnimationFinished(const std::string& step, float duration) {
    if (IsMuted() || !IsTutorialLevelWon()) {
        return;
    }
    // Written out rather than left to ReportTimedStep, which has no room for the step.
    Product("LevelWinAnimationFinished", {{"Step", step}, {"Duration", duration}});
    Track(EventType::StartFlowEvent, "LevelWinAnimationFinished", {{"step", step}, {"duration", duration}});
    Design(fmt::format("StartFlow:LevelWinAnimationFinishedtype: {}duration: {}", step, duration));
}
