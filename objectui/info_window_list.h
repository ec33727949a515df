#pragma once

#include <vector>

#include "app/ports/information_windows.h"

class TInfoWindow;
class TSkyObjectSelection;

// The program's open information windows, oldest first. The list exists
// only while at least one window is open: it is made when the first one
// opens and goes when the last one closes.
namespace info_window_list {

void Add(TInfoWindow& window);
// Takes the window out; the list goes with its last window.
void Remove(TInfoWindow& window);
// The open window that describes the object; null for none.
TInfoWindow* FindShowing(const TSkyObjectSelection& object);
// The open windows, oldest first; empty while none is open.
std::vector<TInfoWindow*> OpenWindows();
// Whether the list exists.
bool Exists();
// Deletes every open window, newest first; the list goes with the last.
void DeleteAll();

} // namespace info_window_list

// The list as the application's quit reaches it; the open orbit editors
// close with the information windows.
class TInfoWindowListService : public TInformationWindowList {
public:
    void DeleteAll() override;
};
