/*
 * Runs the rating question as one panel with two faces, the question and a feedback form. Its
 * buttons are named operations, most of which close the panel and then pass the answer to
 * RateUsController or open the support desk. Saying no keeps the panel open and swaps the faces
 * instead.
 */
#include "engine/text/text.h"
#include "game/menu/panels/rate_us_controller.h"
#include "game/services/support/helpshift_controller.h"
#include "game/ui/panels/panel.h"

/// Asks whether the player enjoys the game: a yes leads to the store's page, and a no to the support desk.
class RateUsPanel : public Panel {
public:
    void Describe(Fields& fields) override {
        Panel::Describe(fields);
        fields.Required("rateUsField", rateUsField);
        fields.Required("feedbackField", feedbackField);
        fields.Required("headerText", headerText);
        fields.Required("descriptionText", descriptionText);
        fields.Operation("Dismiss", [this] { CloseAnd(RateUsController::Dismiss); });
        fields.Operation("Rate", [this] { CloseAnd(RateUsController::Rate); });
        fields.Operation("ContactUs",
                         [this] { CloseAnd([] { HelpshiftController::Instance()->ShowConversation(); }); });
        fields.Operation("ActivateFeedbackField", [this] { ActivateFeedbackField(); });
    }

    Task Open(Action callback = {}) override {
        // Recorded on opening, so the showing counts towards the schedule even if the player
        // leaves without an answer.
        RateUsController::SaveShowedLevelIndex();
        return Panel::Open(std::move(callback));
    }

private:
    void CloseAnd(const Action& action) {
        // The panel is closed first, since the action may lead away to the store page or the
        // support conversation.
        Close();
        action();
    }

    void ActivateFeedbackField() {
        headerText->SetPhrase("Feedback");
        descriptionText->SetPhrase("RateUs/FeedbackDescription");
        rateUsField->SetActive(false);
        feedbackField->SetActive(true);
        // The refusal is stored as soon as the form appears, so it holds whether or not the player
        // goes on to contact support.
        RateUsController::Reject();
    }

    Ref<Node> rateUsField;
    Ref<Node> feedbackField;
    Ref<Text> headerText;
    Ref<Text> descriptionText;
};

REGISTER_TYPE(RateUsPanel);
