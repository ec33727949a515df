#pragma once

// Whether the status panes and other drag sources start drags: true here;
// the application's start-up checks set it again for the machine it runs on.
inline bool gDragSupported = true;
