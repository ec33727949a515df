#pragma once

class LPane;

// Enables the pane, or disables it; nothing for no pane.
void EnablePane(LPane* pane, bool enabled);
