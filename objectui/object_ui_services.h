#pragma once

#include "objectui/info_window_list.h"
#include "objectui/info_window_opening.h"
#include "objectui/object_dialogs_service.h"
#include "objectui/orbit_editor_list.h"
#include "platform/installed.h"

// The object-information services that the lower folders reach through
// their ports, made real for the life of the object: the opening of
// information windows, the list of open ones that the application's quit
// empties, the Find and Go To dialogs, and the orbit editors. Start-up makes one right after
// the application and ends it before the application; tests make their own.
class TObjectUIServices {
public:
    TObjectUIServices() = default;
    // Deletes every open information window, the orbit editors, the Go To
    // dialogs, the Find dialog and the finder, in that order, then
    // uninstalls the services.
    ~TObjectUIServices();
    TObjectUIServices(const TObjectUIServices&) = delete;
    TObjectUIServices& operator=(const TObjectUIServices&) = delete;

private:
    TInfoWindowOpenerService opener_;
    TInfoWindowListService windowList_;
    TObjectDialogsService dialogs_;
    TOrbitEditorsService orbitEditors_;
    platform::ScopedInstall<TInfoWindowOpener> installedOpener_ {&opener_};
    platform::ScopedInstall<TInformationWindowList> installedWindowList_ {&windowList_};
    platform::ScopedInstall<TObjectDialogs> installedDialogs_ {&dialogs_};
    platform::ScopedInstall<TOrbitEditorsInterface> installedOrbitEditors_ {&orbitEditors_};
};
