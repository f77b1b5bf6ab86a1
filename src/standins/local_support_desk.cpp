/*
 * Runs a support desk inside the game, with a screen of three pages and a log of what the desk is
 * told. Each call that shows a page is recorded, opens the screen or reuses the present one, and
 * turns it to the page. The player's messages go back to the desk through onMessage, which Open
 * sets as soon as it has created the screen. The replies are fixed phrases.
 */
#include "engine/assets/phrases.h"
#include "engine/assets/prefab.h"
#include "engine/core/fields.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/services/support_desk.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "standins/capped_log_file.h"
#include "standins/system_screen.h"

namespace {

Fault outage("support");

struct Faq {
    void Describe(Fields& fields) {
        fields("id", id);
        fields("section", section);
        fields("question", question);
        fields("answer", answer);
    }

    std::string id;
    std::string section;
    // The question and the answer are phrase keys, turned into text only when they are shown.
    PhraseKey question;
    PhraseKey answer;
};

/// The desk's three pages: the questions, one answer, and a conversation.
class SupportScreen : public SystemScreen {
public:
    void Describe(Fields& fields) override {
        fields.Required("listPage", listPage);
        fields.Required("answerPage", answerPage);
        fields.Required("conversationPage", conversationPage);
        fields.Required("questionRows", questionRows);
        fields.Required("messageRows", messageRows);
        fields.Required("questionText", questionText);
        fields.Required("answerText", answerText);
        fields.Required("input", input);
        fields("questionRow", questionRow);
        fields("ownMessageRow", ownMessageRow);
        fields("deskMessageRow", deskMessageRow);
        fields("faqs", faqs);
        fields.Operation("ShowQuestions", [this] { ShowQuestions(""); });
        fields.Operation("ShowConversation", [this] { ShowConversation(); });
        fields.Operation("Send", [this] { Send(); });
    }

    /// Those of a section, or with an empty one all.
    void ShowQuestions(const std::string& section) {
        // The rows are built anew on each call, so the old ones go first, or the sections would
        // pile up.
        for (const Ref<Node>& row : questionRows->Children()) {
            Destroy(row);
        }
        for (const Faq& faq : faqs) {
            if (section.empty() || faq.section == section) {
                const auto row = Instantiate<Button>(questionRow, questionRows);
                row->node->SetName("Faq" + faq.id);
                row->node->GetInChildren<Text>(true)->SetPhrase(faq.question.key);
                // The handler keeps its own copy of the id, as it runs long after the loop has
                // ended.
                row->onClick.Subscribe(this, [this, id = faq.id] { ShowAnswer(id); });
            }
        }
        TurnTo(listPage);
    }

    void ShowAnswer(const std::string& id) {
        const auto faq = std::ranges::find(faqs, id, &Faq::id);
        // An unknown id leads to the full list instead of a page without an answer.
        if (faq == faqs.end()) {
            return ShowQuestions("");
        }
        questionText->SetPhrase(faq->question.key);
        answerText->SetPhrase(faq->answer.key);
        TurnTo(answerPage);
    }

    void ShowConversation() {
        TurnTo(conversationPage);
        // Only an empty conversation gets the greeting, so coming back to the page does not repeat
        // it.
        if (messageRows->ChildCount() == 0) {
            AddMessage(deskMessageRow, Phrases::Get("Support/Greeting"));
        }
    }

    std::function<void(const std::string&)> onMessage;

protected:
    void Start() override {
        // Submitting the field does the same as the Send operation. The submitted text is ignored
        // because Send reads the field itself.
        input->onSubmit.Subscribe(this, [this](const std::string&) { Send(); });
    }

private:
    void TurnTo(const Ref<Node>& shown) {
        for (const Ref<Node>& page : {listPage, answerPage, conversationPage}) {
            page->SetActive(page == shown);
        }
    }

    void Send() {
        // Trimmed first, so a message of nothing but spaces is not sent.
        const std::string message = Strings::Trim(input->GetText());
        if (message.empty()) {
            return;
        }
        if (outage.IsOn()) {
            // Leaves before the field is cleared, so the player's words stay there for another
            // try.
            return AddMessage(deskMessageRow, Phrases::Get("Support/NotSent"));
        }
        input->SetText("");
        // Calling an empty std::function throws, so onMessage must be set before the player can
        // send.
        onMessage(message);
        AddMessage(ownMessageRow, message);
        AddMessage(deskMessageRow, Phrases::Get("Support/Received"));
    }

    void AddMessage(const Prefab& row, const std::string& message) {
        const Ref<Node> added = Instantiate(row, messageRows);
        const Ref<Text> text = added->GetInChildren<Text>();
        text->SetText(message);
        FitBubble(*added, *text);
        // The size read next must already include the new row, so the layout cannot wait for its
        // usual turn.
        Layout::RebuildNow(messageRows);
        // Keeps the newest message in view: rows 900 high in a parent of 600 move up by 300. While
        // they still fit, the difference is negative and the offset stays 0.
        const float overflow = messageRows->Size().y - messageRows->Parent()->Size().y;
        messageRows->SetAnchoredPosition({0, std::max(overflow, 0.0f)});
    }

    /// The bubble shrinks to its words, and keeps to its side of the row: the player's on the right.
    static void FitBubble(Node& row, Text& text) {
        const Ref<Node> bubble = text.node->Parent();
        // Measured before anything is resized, so the bubble keeps the prefab's space around its
        // words.
        const Vec2 margins = bubble->Size() - text.node->Size();
        const Vec2 words = text.PreferredSize(text.node->Size().x);
        // The prefab's size is the upper limit for both width and height.
        const Vec2 size = glm::min(words + margins, bubble->Size());
        const float side = bubble->AnchoredPosition().x > 0 ? 1.0f : -1.0f;
        // The outer edge stays where it is while the width changes. A bubble 400 wide at x = 100
        // has its edge at 100 + 200 = 300. Shrunk to 240, its centre moves to 300 - 120 = 180. On
        // the left the signs turn round: the edge is at -300 and the centre at -180.
        const float edge = bubble->AnchoredPosition().x + side * bubble->Size().x / 2;
        bubble->SetSize(size);
        bubble->SetAnchoredPosition({edge - side * size.x / 2, 0});
        // The row takes the bubble's height, so a short message leaves no gap before the next one.
        row.SetSize({row.Size().x, size.y});
    }

    Ref<Node> listPage;
    Ref<Node> answerPage;
    Ref<Node> conversationPage;
    Ref<Node> questionRows;
    Ref<Node> messageRows;
    Ref<Text> questionText;
    Ref<Text> answerText;
    Ref<InputField> input;
    Prefab questionRow;
    Prefab ownMessageRow;
    Prefab deskMessageRow;
    std::vector<Faq> faqs;
};

/// Keeps what a real desk would be sent in a file.
class LocalSupportDesk : public SupportDesk {
public:
    void Install(const std::string&, const std::string&, const Value&) override {}
    void ShowConversation(const Value& config) override { Open("conversation", config)->ShowConversation(); }
    void ShowFAQs(const Value& config) override { Open("faqs", config)->ShowQuestions(""); }
    void ShowSingleFAQ(const std::string& faqId, const Value& config) override {
        Open("faq", config)->ShowAnswer(faqId);
    }

    void ShowFAQSection(const std::string& sectionId, const Value& config) override {
        Open("section", config)->ShowQuestions(sectionId);
    }

    void RegisterPushToken(const std::string&) override {}
    void HandlePush(const std::map<std::string, std::string>& data) override { Record("push", Json::ToValue(data)); }

private:
    Ref<SupportScreen> Open(const std::string& page, const Value& config) {
        Record(page, config);
        // One screen serves all pages, so a conversation stays in it when the player turns to the
        // questions and back.
        if (!screen) {
            screen = Instantiate<SupportScreen>("standins/support_screen");
            screen->onMessage = [this](const std::string& message) { Record("message", message); };
        }
        return screen;
    }

    // Printed as JSON, where line breaks are escaped, so a message of several lines still takes
    // one line of the log.
    void Record(const std::string& what, const Value& content) { log.AppendLine(what + " " + Json::Print(content)); }

    Ref<SupportScreen> screen;
    CappedLogFile log{"support-desk.log"};
};

const Provide<SupportDesk, LocalSupportDesk> desk;

} // namespace

REGISTER_TYPE(SupportScreen);
