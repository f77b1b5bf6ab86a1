#pragma once

/// Whether the player has settled on a name that others may see. The name panels give a player without a name of
/// their own a random one as soon as they open; until the player confirms a name in one of them, that name is only
/// proposed, so a join or a team founded behind the panel waits for the confirmation, also across a restart.
namespace ChosenNickname {

bool IsChosen();
/// A random name was given before the player said yes to it.
void MarkGiven();
/// The server took a name that the player confirmed.
void MarkChosen();

} // namespace ChosenNickname
