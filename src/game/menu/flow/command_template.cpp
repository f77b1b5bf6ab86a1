#include "game/menu/flow/command_template.h"

#include "game/event_face/in_game_event_catalog.h"

#include <algorithm>

REGISTER_TYPE(MenuFlowOrder);

namespace {

using EntryRanks = std::pair<std::optional<int>, int>;

/// The menu's own rank of the kind, else the one of the event entry that has the kind.
int RankOf(const std::map<std::string, int>& own, const std::string& kind, int (*ofEntry)(const EntryRanks&)) {
    if (const auto found = own.find(kind); found != own.end()) {
        return found->second;
    }
    for (const InGameEvents::InGameEventCatalog::Entry& entry : InGameEvents::InGameEventCatalog::AllEntries()) {
        if (const auto found = entry.menuFlow.find(kind); found != entry.menuFlow.end()) {
            return ofEntry(found->second);
        }
    }
    return MenuFlowOrder::UNLISTED;
}

} // namespace

void MenuFlowOrder::Describe(Fields& fields) {
    fields("creationPriority", creationPriority);
    fields("showUpPriority", showUpPriority);
}

int MenuFlowOrder::CreationRank(const std::string& kind) const {
    return RankOf(creationPriority, kind, [](const EntryRanks& ranks) { return ranks.first.value_or(UNLISTED); });
}

int MenuFlowOrder::ShowUpRank(const std::string& kind) const {
    return RankOf(showUpPriority, kind, [](const EntryRanks& ranks) { return ranks.second; });
}

std::string CommandTemplate::Kind() const {
    return kind.empty() ? EnumName(type) : kind;
}

int CommandTemplate::GetCreationPriority() const {
    return MenuFlowOrder::Instance()->CreationRank(Kind());
}

int CommandTemplate::GetShowUpPriority() const {
    return MenuFlowOrder::Instance()->ShowUpRank(Kind());
}

bool CommandTemplate::HasCreationPriority() const {
    return GetCreationPriority() != MenuFlowOrder::UNLISTED;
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
