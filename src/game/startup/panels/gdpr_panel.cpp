/*
 * Handles the consent question: the panel shows either the question or the loading object, and the
 * text component opens the two linked pages. The answer lives in the player preferences, not in
 * the panel, so the static methods work without an instance. Accept stores the consent first and
 * then swaps the two objects through SetState.
 */
#include "game/startup/panels/gdpr_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "engine/ui/pointer.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/analytics/event_logger.h"

/// Opens the links "terms" and "policy" of the text on its node, and says where the page is: a desktop without a
/// browser set opens nothing, and the player should still be able to read it.
class GDPRText : public Component, public ClickHandler {
public:
    void Describe(Fields& fields) override { fields("whereText", whereText); }

    // A click beside the links gives an empty optional, which equals neither name, so nothing
    // opens.
    void OnPointerClick(const PointerEvent& event) override {
        const std::optional<std::string> link = node->Get<Text>()->LinkAt(event.WorldPosition());
        if (link == "terms") {
            Open(Config::Get("links.termsOfService"), "Gdpr/TermsAt");
        } else if (link == "policy") {
            Open(Config::Get("links.privacyPolicy"), "Gdpr/PolicyAt");
        }
    }

private:
    // The phrase holds a "*" where the address goes. whereText is optional; without it the link is
    // opened and nothing more.
    void Open(const std::string& url, const std::string& phrase) {
        Device::OpenLink(url);
        if (whereText) {
            whereText->SetText(Strings::Replace(Phrases::Get(phrase), "*", url));
            whereText->node->Parent()->SetActive(true);
        }
    }

    Ref<Text> whereText;
};

REGISTER_TYPE(GDPRText);
REGISTER_TYPE(GDPRPanel);

namespace {

/// How far analytics have followed a new player.
constexpr int NOTHING_REPORTED = 0;
constexpr int SHOWING_REPORTED = 1;

// Tests for equality, so each event is logged only while the stored step is exactly the one before
// it. The step is read here, not advanced.
bool CanReportAfter(int startFlowStep) {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep) == startFlowStep;
}

} // namespace

void GDPRPanel::Describe(Fields& fields) {
    fields.Required("gdprObject", gdprObject);
    fields.Required("loadingObject", loadingObject);
    fields.Required("txtPrivacyPolicyAndTermsOfService", txtPrivacyPolicyAndTermsOfService);
    fields.Operation("Accept", [this] { Accept(); });
}

bool GDPRPanel::ConsentGiven() {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::gdprAccepted);
}

void GDPRPanel::SetConsentGiven(bool isGiven) {
    QZPlayerPrefs::SetBool(PlayerprefKeys::gdprAccepted, isGiven);
}

// The two objects are always set to opposite states. Hiding the question needs neither the event
// nor the phrase, hence the early return.
void GDPRPanel::SetState(bool isActive) {
    gdprObject->SetActive(isActive);
    loadingObject->SetActive(!isActive);
    if (!isActive) {
        return;
    }
    if (CanReportAfter(NOTHING_REPORTED)) {
        EventLogger::LogGDPRShown();
    }
    txtPrivacyPolicyAndTermsOfService->SetPhrase("Gdpr/PrivacyPolicyTermsAndConditions");
}

void GDPRPanel::Accept() {
    if (CanReportAfter(SHOWING_REPORTED)) {
        EventLogger::LogGDPRAccepted(false);
    }
    SetConsentGiven(true);
    SetState(false);
}
