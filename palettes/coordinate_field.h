#pragma once

#include <cstdint>

#include "palettes/stepper_field.h"

class LPascalString;
class TLocationReadout;

// A stepper field of the location read-out that shows one angle of the
// surface location as whole degrees and a hemisphere letter. The value
// lives in the read-out, not in the field.
class TCoordinateField : public TStepperField {
public:
    static constexpr std::int16_t kWidth = 29;
    static constexpr std::int16_t kHeight = 11;

    TCoordinateField(const SPaneInfo& paneInfo, LCommander* superCommander);

protected:
    TLocationReadout& Readout() const;
    // The angle (radians) shown as whole degrees rounded to the nearest,
    // right-aligned before the letter: the negative letter for a negative
    // angle, the positive one for a positive angle, none for zero.
    void DrawDegrees(double angle, const LPascalString& negativeLetter, const LPascalString& positiveLetter);
};

// The latitude, north positive, -90 to 90 degrees; "N" and "S" set its sign.
class TLatitudeField : public TCoordinateField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Lati");

    TLatitudeField(const SPaneInfo& paneInfo, LCommander* superCommander);

protected:
    void DrawSelf() override;
    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
};

// The longitude, east positive, in [-180, 180) degrees; "E" and "W" set its
// sign. While the location hovers it shows "Hover" and is disabled.
class TLongitudeField : public TCoordinateField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Long");

    TLongitudeField(const SPaneInfo& paneInfo, LCommander* superCommander);

protected:
    void DrawSelf() override;
    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;
};
