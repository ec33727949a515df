#pragma once

#include "skyview/ports/object_dialogs.h"

// The Find half of the object dialogs the sky view's commands open: the
// Find dialog, Find Again and its menu status, all through the finder.
class TFindDialogsPort : public TObjectDialogs {
public:
    void OpenFindDialog(TSkyView& view) override;
    void FindAgain(TSkyView& view) override;
    // A search can go on in the view it searched last, while it finds.
    bool CanFindAgain(TSkyView& view) override;
};
