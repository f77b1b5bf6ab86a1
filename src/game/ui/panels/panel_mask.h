#pragma once

/// The shade behind the panels of the main flow. It belongs to the current scene's UI controller; without one these do
/// nothing.
namespace PanelMask {

void Open();
void Close();

} // namespace PanelMask
