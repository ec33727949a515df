/*
 * Draws and edits the latitude and longitude of a surface location as whole degrees with a
 * hemisphere letter. The angles are held by the read-out that owns the fields, in radians; a step
 * or a key fetches the angle through Readout(), works out a new one and hands it back through the
 * setter. Both fields draw through DrawDegrees, and neither draws while the read-out is not on a
 * surface. They differ at the ends of their ranges: latitude stops at the poles, longitude wraps
 * round.
 */
#include "palettes/coordinate_field.h"

#include <algorithm>

#include "astro/astro_strings.h"
#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "palettes/location_readout.h"
#include "palettes/location_readout_text.h"

namespace {

// TypeDegreeKey takes its limits in whole degrees, while the latitude steps clamp in radians with
// kQuarterTurn.
constexpr int kLatitudeLimitDegrees = 90;
constexpr int kLongitudeLimitDegrees = 180;
constexpr double kQuarterTurn = kPi / 2.0;
// The hemisphere letter stands this far left of the field's right edge, and
// the number ends this far left of it; both sit this far above the bottom.
constexpr std::int16_t kLetterInset = 8;
// The two insets leave a gap of 2 between number and letter: with the frame's right edge at 29,
// the number ends at 19 and the letter starts at 21.
constexpr std::int16_t kNumberInset = 10;
constexpr std::int16_t kBaselineRise = 2;
constexpr std::int16_t kHoverIndent = 2;

} // namespace

// -- TCoordinateField --

TCoordinateField::TCoordinateField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TStepperField(paneInfo, superCommander)
{
}

TLocationReadout& TCoordinateField::Readout() const
{
    // The cast is unchecked, so the owner must be a TLocationReadout; any other owner makes the
    // behaviour undefined.
    return static_cast<TLocationReadout&>(GetOwner());
}

void TCoordinateField::DrawDegrees(double angle, const LPascalString& negativeLetter,
                                   const LPascalString& positiveLetter)
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    const ShownDegrees shown = ShowDegrees(angle);
    // A zero hemisphere leaves the pointer null. No letter is drawn then, but the number still
    // ends at the same place, so it does not jump as the angle passes through zero.
    const LPascalString* letter = shown.hemisphere < 0 ? &negativeLetter
                                  : shown.hemisphere > 0 ? &positiveLetter
                                                         : nullptr;
    const auto baseline = static_cast<std::int16_t>(frame.bottom - kBaselineRise);
    if (letter != nullptr) {
        DrawPStringAligned(static_cast<std::int16_t>(frame.right - kLetterInset), baseline, *letter,
                           kTextStartsAtPoint);
    }
    LPascalString255 number;
    number.AssignNumber(shown.whole);
    DrawPStringAligned(static_cast<std::int16_t>(frame.right - kNumberInset), baseline, number, kTextEndsAtPoint);
}

// -- TLatitudeField --

TLatitudeField::TLatitudeField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TCoordinateField(paneInfo, superCommander)
{
}

void TLatitudeField::DrawSelf()
{
    if (!Readout().IsOnSurface()) {
        return;
    }
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    DrawDegrees(Readout().EditedLatitude(), LPascalString255("S"), LPascalString255("N"));
}

bool TLatitudeField::Increment()
{
    // A step is one degree and stops at the pole: 89.5 degrees goes to 90, and a further step
    // stays there.
    Readout().SetEditedLatitude(std::min(Readout().EditedLatitude() + kRadiansPerDegree, kQuarterTurn));
    return true;
}

bool TLatitudeField::Decrement()
{
    Readout().SetEditedLatitude(std::max(Readout().EditedLatitude() - kRadiansPerDegree, -kQuarterTurn));
    return true;
}

bool TLatitudeField::TypeKey(std::uint8_t character, bool startNew)
{
    // The key works on a local copy, which goes back to the read-out whether or not the key
    // counted as a change.
    double latitude = Readout().EditedLatitude();
    const bool changed = TypeDegreeKey(latitude, character, startNew, kLatitudeLimitDegrees, 'S', 'N');
    Readout().SetEditedLatitude(latitude);
    return changed;
}

// -- TLongitudeField --

TLongitudeField::TLongitudeField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TCoordinateField(paneInfo, superCommander)
{
}

void TLongitudeField::DrawSelf()
{
    if (!Readout().IsOnSurface()) {
        return;
    }
    const ColourStateSaver savedColours;
    PrepareTextDrawing();
    // A hovering location shows a text in place of the number, so this must return before
    // DrawDegrees draws over it.
    if (Readout().IsHovering()) {
        platform::ToolboxRect frame {};
        CalcLocalFrameRect(frame);
        DrawPStringAligned(static_cast<std::int16_t>(frame.left + kHoverIndent),
                           static_cast<std::int16_t>(frame.bottom - kBaselineRise),
                           LPascalString255(kLocationAxisTexts, kHoverText), kTextStartsAtPoint);
        return;
    }
    DrawDegrees(Readout().EditedLongitude(), LPascalString255(kLocationAxisTexts, kWestText),
                LPascalString255(kLocationAxisTexts, kEastText));
}

bool TLongitudeField::Increment()
{
    // Longitude has no end stop: 179.5 degrees plus one is 180.5, which normalizes to -179.5, so
    // the letter changes from east to west.
    Readout().SetEditedLongitude(NormalizeAngleSigned(Readout().EditedLongitude() + kRadiansPerDegree));
    return true;
}

bool TLongitudeField::Decrement()
{
    Readout().SetEditedLongitude(NormalizeAngleSigned(Readout().EditedLongitude() - kRadiansPerDegree));
    return true;
}

bool TLongitudeField::TypeKey(std::uint8_t character, bool startNew)
{
    double longitude = Readout().EditedLongitude();
    const bool changed = TypeDegreeKey(longitude, character, startNew, kLongitudeLimitDegrees, 'W', 'E');
    Readout().SetEditedLongitude(longitude);
    return changed;
}
