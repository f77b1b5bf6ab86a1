#pragma once

#include "backend/model/chat.h"

/// What simulated players do in a team that a person belongs to. No thread runs for them: their deeds are planned from
/// the seed and the clock, and those that have fallen due are carried out, at their own times, when a member next
/// calls.
namespace backend {

void CatchUpTeam(const World& world, int teamId);

void PlanWelcome(const World& world, int teamId);
void PlanReply(const World& world, const ChatEntry& talk);
void PlanHelp(const World& world, const ChatEntry& lifeRequest);

} // namespace backend
