#pragma once

#include "objectui/find_dialogs_port.h"

// The object dialogs the sky view's commands open: the Find half from the
// finder, and a new Go To dialog at the shared dialog place.
class TObjectDialogsService final : public TFindDialogsPort {
public:
    void OpenGoToDialog() override;
};
