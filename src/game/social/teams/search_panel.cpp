/*
 * Turns the search page's input into team queries and shows what came of them. The queries and the
 * list belong to the content panel, which Initialize hands to the base class; this page holds the
 * input field and the offer of available teams. Both searches wait for the content panel and end
 * in ParseGetTeamsListResult, which decides whether that offer stays visible.
 */
#include "game/social/teams/search_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/ui/input_field.h"
#include "game/foundation/extensions/texts.h"
#include "game/social/teams/team_content_panel.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::SearchPanel);

namespace Menu::UI::Team {

using namespace ZubZorphAPI::Models;

namespace {

constexpr int MIN_SEARCH_LENGTH = 3;

void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

} // namespace

void SearchPanel::Describe(Fields& fields) {
    fields.Required("inputField", inputField);
    fields.Required("viewAvailableTeamsField", viewAvailableTeamsField);
    fields.Operation("SearchTeams", [this] { SearchTeams(); });
    fields.Operation("ShowAvailableTeams", [this] { ShowAvailableTeams(); });
    fields.Operation("InputFieldOnValueChanged", [this] { InputFieldOnValueChanged(); });
}

bool SearchPanel::Initialize(TeamContentPanel* owner) {
    viewAvailableTeamsField->SetActive(true);
    return InnerPanel::Initialize(owner);
}

void SearchPanel::ResetInputField() {
    inputField->Deselect();
    // Set without notifying, so that clearing the field does not run InputFieldOnValueChanged.
    inputField->SetTextWithoutNotify("");
    if (contentPanel) {
        contentPanel->SetTeamsLayoutState(false, std::nullopt);
    }
    viewAvailableTeamsField->SetActive(true);
}

Task SearchPanel::SearchTeams() {
    const Ref<SearchPanel> self = this;
    const std::string text = inputField->GetText();
    if (Strings::Length(text) < MIN_SEARCH_LENGTH || !contentPanel) {
        Warn("Team/AtLeastThreeCharacters");
        co_return;
    }
    const GetTeamsListResult result = co_await contentPanel->ShowTeams(text);
    // The page may be gone after the wait, and then the result is dropped.
    if (self) {
        ParseGetTeamsListResult(result, "Team/Warning/NoResultForThisName");
    }
}

Task SearchPanel::ShowAvailableTeams() {
    const Ref<SearchPanel> self = this;
    if (!contentPanel) {
        co_return;
    }
    const std::optional<GetTeamsListResult> result = co_await contentPanel->ShowAvailableTeams();
    if (self) {
        ParseGetTeamsListResult(result, "Team/Warning/NoResult");
    }
}

void SearchPanel::ParseGetTeamsListResult(const std::optional<GetTeamsListResult>& result,
                                          const char* noResultMessageKey) {
    // A missing result and a failed one are treated alike: the offer returns and no message is
    // given here. Just an empty success warns, with the key that suits the caller's search.
    if (!result || !result->Success()) {
        viewAvailableTeamsField->SetActive(true);
    } else if (result->items.empty()) {
        viewAvailableTeamsField->SetActive(true);
        Warn(noResultMessageKey);
    } else {
        viewAvailableTeamsField->SetActive(false);
    }
}

void SearchPanel::InputFieldOnValueChanged() {
    const ::Extensions::CleanedText cleaned = ::Extensions::RemoveInvalidCharacters(inputField->GetText());
    // Written back even when nothing was removed; notifying here would call this handler again
    // from within itself.
    inputField->SetTextWithoutNotify(cleaned.text);
    if (cleaned.hadInvalidCharacters) {
        Warn("Warning/InvalidCharacter");
    }
}

} // namespace Menu::UI::Team
