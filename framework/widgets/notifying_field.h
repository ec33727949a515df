#pragma once

#include "framework/core/broadcaster.h"
#include "framework/controls/edit_field.h"

// A plain edit field that broadcasts its pane id, with the field itself as
// parameter, on every change of its text. Its layout record is the edit
// field's.
class TNotifyingField : public LEditField, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Olnk");

    using LEditField::LEditField;

    void TextChanged() override;
};
