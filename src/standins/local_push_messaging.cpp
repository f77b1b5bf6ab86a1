/*
 * Feeds push messages to the game from a local JSON file. Registration gets a token, announces it
 * and reads the file, and each later return to the window reads it again. Nothing is delivered
 * without a token, so GetToken has to succeed first, and DeleteToken stops the deliveries.
 */
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/notifications.h"

namespace {

Fault outage("push");

/// Takes its messages from push_messages.json in the data folder, a list of maps of texts, when the game registers
/// and whenever its window is restored.
class LocalPushMessaging : public PushMessaging {
public:
    LocalPushMessaging() {
        FrameLoop::OnPause.Subscribe([this](bool isPaused) {
            if (!isPaused) {
                DeliverMessages();
            }
        });
    }

    void SetAutomaticRegistration(bool isOn) override {
        if (isOn) {
            Register();
        }
    }

    TaskOf<std::optional<std::string>> GetToken() override {
        co_await NextFrame();
        // An outage also takes away a token obtained earlier, until a later call succeeds.
        hasToken = !outage.IsOn();
        co_return hasToken ? std::optional("push-" + Device::UniqueIdentifier()) : std::nullopt;
    }

    void DeleteToken() override { hasToken = false; }

private:
    Task Register() {
        if (const std::optional<std::string> token = co_await GetToken()) {
            OnTokenReceived(*token);
            DeliverMessages();
        }
    }

    void DeliverMessages() {
        const std::filesystem::path inbox = Paths::Data() / "push_messages.json";
        const std::optional<std::string> text = hasToken && !outage.IsOn() ? Files::TryRead(inbox) : std::nullopt;
        if (!text) {
            return;
        }
        const auto messages = Json::TryRead<std::vector<Data>>(*text);
        std::error_code failure;
        // The file is removed before the messages are handed out, so none comes twice. If it
        // cannot be parsed or removed, nothing is delivered and the attempt is repeated on the
        // next return to the window.
        if (!messages || !std::filesystem::remove(inbox, failure)) {
            Log::Warning("Cannot take the messages out of {}", inbox.string());
            return;
        }
        for (const Data& message : *messages) {
            OnMessageReceived("local", message);
        }
    }

    bool hasToken = false;
};

const Provide<PushMessaging, LocalPushMessaging> messaging;

} // namespace
