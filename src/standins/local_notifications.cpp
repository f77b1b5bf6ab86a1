/*
 * Shows local notifications as banners inside the game's window, and asks for the permission with
 * a sheet of its own. Requests stay in the scheduled list until they are due, then move to the
 * waiting banners, which one task shows in turn. A second task looks at the clock each frame while
 * anything is scheduled. Both end when their list is empty and are started again when needed. The
 * player's answer is kept in a file, while the status and the number of refusals last only for the
 * run.
 */
#include "engine/animation/tween.h"
#include "engine/assets/prefab.h"
#include "engine/core/clock.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/notifications.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "standins/capped_log_file.h"
#include "standins/system_screen.h"

namespace {

// Named once because Ask also clears this fault by its name.
constexpr char SWITCHED_OFF_FAULT[] = "notifications-off";
Fault switchedOff(SWITCHED_OFF_FAULT);

constexpr char DENIED[] = "denied";
constexpr int REFUSALS_FOR_GOOD = 2;

std::filesystem::path PermissionFile() {
    return Paths::Data() / "notification_permission.txt";
}

/// The device's question whether the game may notify.
class PermissionSheet : public SystemScreen {
public:
    void Describe(Fields& fields) override {
        fields.OperationWith<bool>("Answer", [this](bool allows) {
            Destroy(node);
            answer.Complete(allows);
        });
    }

    // Ask waits on this, and the player's choice completes it.
    TaskCompletion<bool> answer;
};

/// A notification, as it drops in at the top of the window.
class NotificationBanner : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("card", card);
        fields.Required("gradient", gradient);
        fields.Required("title", title);
        fields.Required("message", message);
    }

    // Slides the card down by 320, leaves it for 4 seconds and slides it back, about 4.7 seconds
    // in all with two slides of 0.35. The two moves are relative and opposite, so changing the
    // distance of one means changing the other.
    Task Show(LocalNotifications::Request request) {
        constexpr float DROP = 320;
        constexpr float SLIDE_SECONDS = 0.35f;
        constexpr float SHOWN_SECONDS = 4;
        node->MakePersistent();
        title->SetText(request.title);
        message->SetText(request.text);
        // Without a look, the banner keeps the sprite and the colours of its prefab.
        if (request.look) {
            card->SetSprite(Sprite::Named(request.look->background));
            gradient->SetColor(request.look->gradientColor);
            title->SetColor(request.look->titleColor);
            message->SetColor(request.look->messageColor);
        }
        co_await Tween::AnchorPosY(card, -DROP, SLIDE_SECONDS)
            .SetRelative()
            .SetEase(Ease::OutBack)
            .Unscaled()
            .Await(Lifetime());
        co_await Tween::AnchorPosY(card, DROP, SLIDE_SECONDS)
            .SetRelative()
            .SetDelay(SHOWN_SECONDS)
            .Unscaled()
            .Await(Lifetime());
        Destroy(node);
    }

private:
    Ref<Image> card;
    Ref<Image> gradient;
    Ref<Text> title;
    Ref<Text> message;
};

/// Shows a notification that falls due as a banner in the window: at once, or when the window is next restored if
/// it still holds then.
class WindowNotifications : public LocalNotifications {
public:
    bool IsEnabledInSettings() const override { return isAllowed && !switchedOff.IsOn(); }
    void OpenSettings() override { VisitSettings(); }
    // While the sheet is open, the pending state hides the stored status, which changes only with
    // the answer or a recorded value.
    Permission PermissionStatus() const override { return isAsking ? Permission::RequestPending : status; }
    void RecordPermissionStatus(Permission value) override;
    Permission RequestPermission() override;

    bool SupportsLooks() const override { return true; }
    void RegisterChannel(const Channel&) override {}
    void Schedule(const Request& request) override;
    std::vector<Request> Scheduled() const override { return scheduled; }
    void Cancel(int id) override;
    void CancelAll() override;
    /// A banner leaves by itself, and there is no list of past ones.
    void RemoveDelivered() override {}

private:
    Task Ask();
    Task VisitSettings();
    void DeliverWhatIsDue();
    /// A notification that falls due after what it says has stopped being true is never shown, as after days away.
    void LetGoWhatNoLongerHolds(std::vector<Request>& requests, DateTime now);
    Task WatchTheClock();
    Task ShowBanners();

    // Only the word "denied" blocks notifications, so a missing file counts as allowed.
    bool isAllowed = Strings::Trim(Files::TryRead(PermissionFile()).value_or("")) != DENIED;
    Permission status = Permission::NotRequested;
    bool isAsking = false;
    int refusals = 0;
    std::vector<Request> scheduled;
    std::vector<Request> waitingBanners;
    Task watching;
    Task showing;
    CappedLogFile log{"notifications.log"};
};

void WindowNotifications::RecordPermissionStatus(Permission value) {
    // Only the player can take a final refusal back.
    if (status != Permission::DeniedForGood || IsEnabledInSettings()) {
        status = value;
    }
}

// Does not wait for the player. If the settings do not allow notifications it starts the question,
// and the outcome is seen later through PermissionStatus.
LocalNotifications::Permission WindowNotifications::RequestPermission() {
    if (IsEnabledInSettings()) {
        status = Permission::Allowed;
    } else {
        Ask();
    }
    return PermissionStatus();
}

Task WindowNotifications::Ask() {
    // Tests and sets the flag in one step, so a call made while the sheet is open returns without
    // opening a second one.
    if (std::exchange(isAsking, true)) {
        co_return;
    }
    isAllowed = co_await Instantiate<PermissionSheet>("standins/permission_sheet")->answer.GetTask();
    isAsking = false;
    Files::TryWrite(PermissionFile(), isAllowed ? "allowed" : DENIED);
    if (isAllowed) {
        // The fault has to go as well, or IsEnabledInSettings would stay false after the player
        // has allowed notifications.
        Fault::Set(SWITCHED_OFF_FAULT, false);
        status = Permission::Allowed;
    } else {
        // Counted before comparing: the first refusal gives 1 < 2 and so Denied, the second 2 < 2,
        // which fails, and so DeniedForGood.
        status = ++refusals < REFUSALS_FOR_GOOD ? Permission::Denied : Permission::DeniedForGood;
    }
}

Task WindowNotifications::VisitSettings() {
    co_await Ask();
    co_await EndOfFrame();
    // Pausing and resuming looks to the game like a visit to the device's settings and back. It
    // comes after Ask, so whoever checks the permission on the return finds the new answer.
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
}

void WindowNotifications::Schedule(const Request& request) {
    // Keeps ids unique in the list: a new request replaces the one with the same id.
    Cancel(request.id);
    scheduled.push_back(request);
    log.AppendLine(fmt::format("scheduled {} {}", request.id, request.text));
    // The watcher ends once nothing is scheduled, so it is started again here, but not while one
    // is still running.
    if (watching.IsDone()) {
        watching = WatchTheClock();
    }
}

void WindowNotifications::Cancel(int id) {
    // What is already due is dealt with first, so a cancellation reaches only requests that still
    // lie ahead.
    DeliverWhatIsDue();
    if (std::erase_if(scheduled, [id](const Request& request) { return request.id == id; }) > 0) {
        log.AppendLine(fmt::format("cancelled {}", id));
    }
}

void WindowNotifications::CancelAll() {
    // Scheduled returns a copy, so Cancel can erase from the real list during the loop.
    for (const Request& request : Scheduled()) {
        Cancel(request.id);
    }
}

Task WindowNotifications::WatchTheClock() {
    while (!scheduled.empty()) {
        co_await NextFrame();
        DeliverWhatIsDue();
    }
}

void WindowNotifications::DeliverWhatIsDue() {
    // One reading of the clock serves the whole pass, so the requests copied to the banners are
    // the same ones that are erased from the schedule below.
    const DateTime now = Clock::UtcNow();
    const auto isDue = [now](const Request& request) { return request.fireTime <= now; };
    if (IsEnabledInSettings()) {
        LetGoWhatNoLongerHolds(waitingBanners, now);
        // Counted after stale banners have gone, so a larger size later means that something valid
        // was added. With 1 waiting and 2 falling due, 1 of them stale, the size goes from 1 to 3
        // to 2, and only the newest stays.
        const auto waiting = waitingBanners.size();
        std::ranges::copy_if(scheduled, std::back_inserter(waitingBanners), isDue);
        LetGoWhatNoLongerHolds(waitingBanners, now);
        // What falls due while another waits, as after a long time away, goes to the device's list: only the newest
        // drops in.
        if (waitingBanners.size() > waiting && waitingBanners.size() > 1) {
            // The sort is stable, so among equal times the one added last counts as the newest.
            std::ranges::stable_sort(waitingBanners, {}, &Request::fireTime);
            for (auto request = waitingBanners.begin(); request + 1 != waitingBanners.end(); ++request) {
                log.AppendLine(fmt::format("listed {}", request->id));
            }
            waitingBanners.erase(waitingBanners.begin(), waitingBanners.end() - 1);
        }
    }
    // Outside the check of the settings on purpose of order: what falls due while notifications
    // are off leaves the schedule too, and does not turn up when they are allowed again.
    std::erase_if(scheduled, isDue);
    if (!waitingBanners.empty() && showing.IsDone()) {
        showing = ShowBanners();
    }
}

void WindowNotifications::LetGoWhatNoLongerHolds(std::vector<Request>& requests, DateTime now) {
    std::erase_if(requests, [this, now](const Request& request) {
        // A request without an expiry time never goes stale, and one that expires exactly now
        // already has.
        const bool isStale = request.expiryTime && *request.expiryTime <= now;
        if (isStale) {
            log.AppendLine(fmt::format("expired {}", request.id));
        }
        return isStale;
    });
}

Task WindowNotifications::ShowBanners() {
    co_await NextFrame();
    while (true) {
        // Checked before each banner, since a waiting one may have expired while the one before
        // was on show.
        LetGoWhatNoLongerHolds(waitingBanners, Clock::UtcNow());
        if (waitingBanners.empty()) {
            co_return;
        }
        // Copied and taken out before the wait, because DeliverWhatIsDue may change the vector
        // while the banner is up.
        const Request request = waitingBanners.front();
        waitingBanners.erase(waitingBanners.begin());
        log.AppendLine(fmt::format("delivered {}", request.id));
        co_await Instantiate<NotificationBanner>("standins/notification_banner")->Show(request);
    }
}

const Provide<LocalNotifications, WindowNotifications> notifications;

} // namespace

REGISTER_TYPE(PermissionSheet);
REGISTER_TYPE(NotificationBanner);
