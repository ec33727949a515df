#pragma once

#include "objectui/info_window_list.h"
#include "objectui/info_window_opening.h"
#include "platform/installed.h"

// The object-information services that the lower folders reach through
// their ports, made real for the life of the object: the opening of
// information windows and the list of open ones that the application's
// quit empties. Start-up makes one right after the application and ends it
// before the application; tests make their own.
class TObjectUIServices {
public:
    TObjectUIServices() = default;
    // Deletes every open information window, then uninstalls the services.
    ~TObjectUIServices();
    TObjectUIServices(const TObjectUIServices&) = delete;
    TObjectUIServices& operator=(const TObjectUIServices&) = delete;

private:
    TInfoWindowOpenerService opener_;
    TInfoWindowListService windowList_;
    platform::ScopedInstall<TInfoWindowOpener> installedOpener_ {&opener_};
    platform::ScopedInstall<TInformationWindowList> installedWindowList_ {&windowList_};
};
