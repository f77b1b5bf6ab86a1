#pragma once

#include "engine/scene/component.h"

class Text;

/// Asks, once for each installation, for consent to the terms of service and the privacy policy.
class GDPRPanel : public Component {
public:
    void Describe(Fields& fields) override;

    static bool ConsentGiven();
    static void SetConsentGiven(bool isGiven);

    /// Shows the question, or else the loading bar.
    void SetState(bool isActive);
    void Accept();

private:
    Ref<Node> gdprObject;
    Ref<Node> loadingObject;
    Ref<Text> txtPrivacyPolicyAndTermsOfService;
};
