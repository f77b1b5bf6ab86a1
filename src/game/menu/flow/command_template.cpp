/*
 * Decides which of the menu's candidates show, and in which order. Two rank maps, one for creation
 * and one for showing, are each merged with the event entries on every query and turned into
 * places. Creation places decide who survives, showing places decide the final order, and
 * tutorials join in between, so they are never filtered out.
 */
#include "game/menu/flow/command_template.h"

#include "game/event_face/in_game_event_catalog.h"

#include <algorithm>

REGISTER_TYPE(MenuFlowOrder);

namespace {

using EntryRanks = std::pair<std::optional<int>, int>;

/// Every kind that a list ranks, by its rank: the menu's own, then those of the event entries. A kind that is ranked
/// twice keeps its first rank.
std::map<std::string, int> Listed(const std::map<std::string, int>& own,
                                  std::optional<int> (*ofEntry)(const EntryRanks&)) {
    // Works on a copy, so the entries' ranks never get into the order's own map. As emplace does
    // not overwrite, the menu's own rank wins over an entry's.
    std::map<std::string, int> ranks = own;
    for (const InGameEvents::InGameEventCatalog::Entry& entry : InGameEvents::InGameEventCatalog::AllEntries()) {
        for (const auto& [kind, entryRanks] : entry.menuFlow) {
            // An entry may lack a creation rank but has a showing rank, so its kind can be in the
            // second list only.
            if (const std::optional<int> rank = ofEntry(entryRanks)) {
                ranks.emplace(kind, *rank);
            }
        }
    }
    return ranks;
}

/// The kind's place in the list, from 0: how many listed kinds rank before it. A kind that is not listed comes after
/// them all, at the list's length.
int PlaceOf(const std::map<std::string, int>& ranks, const std::string& kind) {
    const auto found = ranks.find(kind);
    if (found == ranks.end()) {
        return static_cast<int>(ranks.size());
    }
    // Ranks may have gaps and ties: 10, 20, 20 and 50 give the places 0, 1, 1 and 3, and an
    // unlisted kind gets 4.
    return static_cast<int>(
        std::ranges::count_if(ranks, [&](const auto& other) { return other.second < found->second; }));
}

std::optional<int> CreationOfEntry(const EntryRanks& ranks) {
    return ranks.first;
}

std::optional<int> ShowUpOfEntry(const EntryRanks& ranks) {
    return ranks.second;
}

} // namespace

void MenuFlowOrder::Describe(Fields& fields) {
    fields("creationPriority", creationPriority);
    fields("showUpPriority", showUpPriority);
}

int MenuFlowOrder::CreationRank(const std::string& kind) const {
    return PlaceOf(Listed(creationPriority, CreationOfEntry), kind);
}

int MenuFlowOrder::ShowUpRank(const std::string& kind) const {
    return PlaceOf(Listed(showUpPriority, ShowUpOfEntry), kind);
}

bool MenuFlowOrder::HasCreationRank(const std::string& kind) const {
    return Listed(creationPriority, CreationOfEntry).contains(kind);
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
    return MenuFlowOrder::Instance()->HasCreationRank(Kind());
}

void KeepMostImportant(std::vector<CommandTemplate>& candidates) {
    // The minimum of an empty range is undefined. Among equal places the first candidate wins.
    if (!candidates.empty()) {
        candidates = {std::ranges::min(candidates, {}, &CommandTemplate::GetCreationPriority)};
    }
}

std::vector<CommandTemplate> ArrangeCommandTemplatesToShow(std::vector<CommandTemplate> candidates,
                                                           const std::vector<CommandTemplate>& tutorials) {
    const auto isMinor = [](const CommandTemplate& candidate) {
        return !candidate.force && !candidate.HasCreationPriority();
    };
    // This also holds for an empty list, which then stays empty. Minor candidates are all unlisted
    // and share one place, so the first of them is kept.
    if (tutorials.empty() && std::ranges::all_of(candidates, isMinor)) {
        KeepMostImportant(candidates);
    } else {
        // One listed or forced candidate, or one tutorial, is enough to drop every minor one.
        std::erase_if(candidates, isMinor);
    }
    // This order survives as the tie-break of the stable sort below. Two candidates with creation
    // places 2 and 0 and equal showing places end up as 0, then 2, and a tutorial with that same
    // showing place follows both.
    std::ranges::stable_sort(candidates, {}, &CommandTemplate::GetCreationPriority);
    candidates.insert(candidates.end(), tutorials.begin(), tutorials.end());
    std::ranges::stable_sort(candidates, {}, &CommandTemplate::GetShowUpPriority);
    return candidates;
}
