#pragma once

#include "platform/installed.h"

class TSkyView;

// The Find and Go To dialogs of the object-information subsystem, as the sky
// view's commands open them.
class TObjectDialogs {
public:
    static constexpr const char* kServiceName = "object dialogs";

    virtual ~TObjectDialogs() = default;
    // Opens the Find dialog for the view.
    virtual void OpenFindDialog(TSkyView& view) = 0;
    // Continues the last search in the view.
    virtual void FindAgain(TSkyView& view) = 0;
    // Whether a search can be continued in the view.
    virtual bool CanFindAgain(TSkyView& view) = 0;
    // Opens the Go To dialog at its saved place.
    virtual void OpenGoToDialog() = 0;
};

// The installed dialogs; null while the program has none.
inline TObjectDialogs* ObjectDialogs()
{
    return platform::Installed<TObjectDialogs>::Find();
}
