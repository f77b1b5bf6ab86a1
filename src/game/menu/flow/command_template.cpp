#include "game/menu/flow/command_template.h"

#include <algorithm>

REGISTER_TYPE(MenuFlowOrder);

namespace {

int PlaceIn(const std::vector<CommandTemplateType>& list, CommandTemplateType type) {
    return static_cast<int>(std::ranges::find(list, type) - list.begin());
}

} // namespace

void MenuFlowOrder::Describe(Fields& fields) {
    fields("creationPriority", creationPriority);
    fields("showUpPriority", showUpPriority);
}

int CommandTemplate::GetCreationPriority() const {
    return PlaceIn(MenuFlowOrder::Instance()->creationPriority, type);
}

int CommandTemplate::GetShowUpPriority() const {
    return PlaceIn(MenuFlowOrder::Instance()->showUpPriority, type);
}

bool CommandTemplate::HasCreationPriority() const {
    return GetCreationPriority() < std::ssize(MenuFlowOrder::Instance()->creationPriority);
}

void KeepMostImportant(std::vector<CommandTemplate>& candidates) {
    if (!candidates.empty()) {
        candidates = {std::ranges::min(candidates, {}, &CommandTemplate::GetCreationPriority)};
    }
}

std::vector<CommandTemplate> ArrangeCommandTemplatesToShow(std::vector<CommandTemplate> candidates,
                                                           const std::vector<CommandTemplate>& tutorials) {
    const auto isMinor = [](const CommandTemplate& candidate) {
        return !candidate.force && !candidate.HasCreationPriority();
    };
    if (tutorials.empty() && std::ranges::all_of(candidates, isMinor)) {
        KeepMostImportant(candidates);
    } else {
        std::erase_if(candidates, isMinor);
    }
    std::ranges::stable_sort(candidates, {}, &CommandTemplate::GetCreationPriority);
    candidates.insert(candidates.end(), tutorials.begin(), tutorials.end());
    std::ranges::stable_sort(candidates, {}, &CommandTemplate::GetShowUpPriority);
    return candidates;
}
