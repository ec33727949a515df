#pragma once

#include "framework/commands/key_classification.h"
#include "framework/widgets/integer_field.h"

// The whole hours and whole degrees of the Go To dialog: an integer field
// into which a sign can be typed, and which keeps a typed minus zero ("-0")
// as it is when the focus leaves, since the sign of the degrees belongs to
// the arc-minutes that follow.
//
// Layout record: the integer field's. The signed-integer key filter is
// installed whatever filter the record names.
class TSignedIntegerField : public TIntegerField {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("SgIn");

    explicit TSignedIntegerField(LStream& stream);

    // Minus zero stays; any other text is checked as an integer field does.
    void Revalidate() override;
};

// Digits and "-" are accepted; other printing characters are refused with a
// beep; every other key is judged as the integer filter judges it.
EKeyStatus SignedIntegerKeyFilter(const platform::ToolboxEvent& event);
