#pragma once

#include "game/events/season_pass/zud_oriv_data.h"

#include <memory>
#include <string>
#include <vector>

namespace InGameEvents {
struct InGameEventCalendar;
}

/// Where the stages of a pass come from besides the built-in ones: the calendar's windows, whose gifts are checked
/// against what the game still gives, and the editor's alternate contents that remote configuration may put over them.
namespace InGameEvents::ZudOrivStageSources {

/// A deep copy, so that a pass never changes the stages it was made from.
std::shared_ptr<Stages> CopyOf(const Stages& stages);
/// A gift of something that this game no longer gives, or that the player cannot collect, becomes a copy without it.
void VerifyStageGifts(Stages& stages);
/// Takes the required scores, the gifts, the league's rewards and the product of the alternate contents, as far as
/// both lists go.
void ReplaceWithAlternateStages(Stages& targetStages, const Stages& alternateCollection);
/// The stages of every window of the pass's entry in the calendar, periods first, that name this template.
std::vector<std::shared_ptr<Stages>> ReadCalendarStages(const InGameEventCalendar& calendar,
                                                        const std::string& templateID);

} // namespace InGameEvents::ZudOrivStageSources
