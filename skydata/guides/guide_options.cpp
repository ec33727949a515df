/*
 * Holds the settings of the four sky guides: which marks are drawn, their spacing and their
 * colours, and how these are stored, copied, reset and offered in the menu. The guides share one
 * base class and differ in the constant tables they hand to it; only the Local guide also changes
 * when its command is available. A set is built either bare or from a stream, and WriteOwnFields
 * and the reading constructor must keep the same field order. Chart colours are not part of the
 * record and are worked out again after reading or applying defaults.
 */
#include "skydata/guides/guide_options.h"

#include "astro/planet_surface_location.h"
#include "astro/viewing_location.h"
#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "graphics/drawing_utilities.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/guides/guides_options_view.h"
#include "skydata/ports/sky_state.h"

namespace {

// STR# 11000 and 11001: the undo texts of showing and hiding a guide.
constexpr std::int16_t kShowGuideItem = 30;
constexpr std::int16_t kHideGuideItem = 31;

// The shared identity of a guide's set: its own command shows and hides it,
// or with Shift its labels.
constexpr LayerOptionsIdentity LayerIdentityOf(const GuideIdentity& guide)
{
    return LayerOptionsIdentity{.classId = guide.classId,
                                .setId = guide.layerId,
                                .group = kGuidesOptionGroup,
                                .nameItem = guide.nameItem,
                                .showCommand = guide.command,
                                .showItem = kShowGuideItem,
                                .hideItem = kHideGuideItem};
}

// These tables need to outlive every set, since TGuideOptions keeps references to them and not
// copies. The values are positional: here 8 is the name item, 3 and 4 the pole and equator help
// items, and 1109 the panel layout.
constexpr GuideIdentity kLocalIdentity {TLocalGuideOptions::kClassId, TLocalGuideOptions::kLayerId, 8, 3, 4, 1109,
                                        kLocalGuidesCommand};
constexpr GuideIdentity kEquatorialIdentity {TEquatorialGuideOptions::kClassId, TEquatorialGuideOptions::kLayerId, 5,
                                             7, 8, 1110, kEquatorialGuidesCommand};
constexpr GuideIdentity kEclipticIdentity {TEclipticGuideOptions::kClassId, TEclipticGuideOptions::kLayerId, 6, 1, 2,
                                           1112, kEclipticGuidesCommand};
constexpr GuideIdentity kGalacticIdentity {TGalacticGuideOptions::kClassId, TGalacticGuideOptions::kLayerId, 7, 5, 6,
                                           1111, kGalacticGuidesCommand};

// The flags run grid, equator, meridian, poles, so this guide starts with its grid and meridian
// on. Swapping two of them still compiles and silently changes which marks appear.
constexpr GuideDefaults kLocalDefaults {true,  false, true, false, kGuideSpacingFine, {0x4444, 0x4444, 0x4444},
                                        {0x8888, 0x8888, 0x8888}, false};
constexpr GuideDefaults kEquatorialDefaults {true, false, false, true, kGuideSpacingMedium, {0x5555, 0, 0},
                                             {0x9999, 0, 0}, false};
constexpr GuideDefaults kEclipticDefaults {false, true, false, false, kGuideSpacingMedium, {0, 0x6000, 0},
                                           {0, 0xBBBB, 0}, false};
// The closing true is lessDetailWhileScrolling, which the other defaults and kResetGuide leave
// false, so Reset brings this guide back into quick redraws.
constexpr GuideDefaults kGalacticDefaults {true, false, false, false, kGuideSpacingMedium, {0, 0, 0x9999},
                                           {0, 0, 0xDDDD}, true};
// What Reset gives every guide.
constexpr GuideDefaults kResetGuide {true, false, true, false, kGuideSpacingFine, {0x2222, 0x2222, 0x2222},
                                     {0x2EDF, 0x2EDF, 0x2EDF}, false};

} // namespace

// Does not apply the defaults: the marks keep their initial values from the class (all off, medium
// spacing) until SetDefaults, Reset or a copy changes them.
TGuideOptions::TGuideOptions(const GuideIdentity& identity, const GuideDefaults& defaults)
    : TLayerOptions(LayerIdentityOf(identity)), identity_(identity), defaults_(defaults)
{
    TakeGuideItems();
}

TGuideOptions::TGuideOptions(const GuideIdentity& identity, const GuideDefaults& defaults, LStream& stream)
    : TLayerOptions(stream, LayerIdentityOf(identity)), identity_(identity), defaults_(defaults)
{
    TakeGuideItems();
    // The base constructor is given the stream first, so the reads from here on must match
    // WriteOwnFields byte for byte. A flag is on for any non-zero byte.
    grid = stream.ReadUInt8() != 0;
    equator = stream.ReadUInt8() != 0;
    meridian = stream.ReadUInt8() != 0;
    poles = stream.ReadUInt8() != 0;
    numbers = stream.ReadUInt8() != 0;
    plane = stream.ReadUInt8() != 0;
    spacing = stream.ReadUInt8();
    // The spacing is unsigned, so a stored -1 arrives as 255 and fails this single test just as 4
    // does. Throwing from the constructor means no half-read set exists afterwards.
    if (spacing > kGuideSpacingExtraFine) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    gridColour = ReadRGBColour(stream);
    emphasisColour = ReadRGBColour(stream);
    // The extra colour is read only to move the stream past it; left unread, it would be taken for
    // the start of whatever follows. Version 2 thus reads three colours and version 3 two.
    // gOptionsStreamVersion must be set before this constructor runs.
    if (gOptionsStreamVersion < kNoThirdColourVersion) {
        ReadRGBColour(stream);
    }
    DeriveChartColours();
}

void TGuideOptions::TakeGuideItems()
{
    poleHelpItem = identity_.poleHelpItem;
    equatorHelpItem = identity_.equatorHelpItem;
    panelLayout = identity_.panelLayout;
}

// The version comes in as an argument here but from gOptionsStreamVersion when reading; the two
// must agree on the third colour for a record to read back correctly.
void TGuideOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(grid);
    stream.WriteBoolean(equator);
    stream.WriteBoolean(meridian);
    stream.WriteBoolean(poles);
    stream.WriteBoolean(numbers);
    stream.WriteBoolean(plane);
    stream.WriteInt8(static_cast<std::int8_t>(spacing));
    WriteRGBColour(stream, gridColour);
    WriteRGBColour(stream, emphasisColour);
    if (version < kNoThirdColourVersion) {
        WriteRGBColour(stream, emphasisColour);
    }
}

bool TGuideOptions::AvailableIn(TSkyStateLayersInterface* /*state*/) const
{
    return HasVisibleParts();
}

void TGuideOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled,
                                      bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    if (command != identity_.command) {
        // For a command that is not this guide's, usesMark and mark keep what the caller put in
        // them.
        enabled = false;
        return;
    }
    enabled = AvailableIn(state);
    usesMark = true;
    // The mark follows shown alone, so a guide that is shown with all its parts switched off is
    // checked but disabled.
    mark = shown ? LWindow::kCheckMark : 0;
}

LView* TGuideOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenGuidesPanel(dialog, *this);
}

// identity_ and defaults_ are references bound at construction and cannot be copied over. The
// chart colours are copied and not derived, so a colour picked while editing the chart arrives
// exactly as picked.
void TGuideOptions::CopyOwnFields(const TGuideOptions& other)
{
    grid = other.grid;
    equator = other.equator;
    poles = other.poles;
    spacing = other.spacing;
    numbers = other.numbers;
    plane = other.plane;
    meridian = other.meridian;
    gridColour = other.gridColour;
    emphasisColour = other.emphasisColour;
    chartGridColour = other.chartGridColour;
    chartEmphasisColour = other.chartEmphasisColour;
    poleHelpItem = other.poleHelpItem;
    equatorHelpItem = other.equatorHelpItem;
    panelLayout = other.panelLayout;
}

void TGuideOptions::ApplyDefaults(const GuideDefaults& values)
{
    // The qualified call avoids virtual dispatch: a plain SetDefaults() would reach the override
    // below, which calls ApplyDefaults again without end. It runs first so that the guide's own
    // values are set over the general ones.
    TOptionSet::SetDefaults();
    Hide();
    lessDetailWhileScrolling = values.lessDetailWhileScrolling;
    grid = values.grid;
    equator = values.equator;
    meridian = values.meridian;
    poles = values.poles;
    spacing = values.spacing;
    // GuideDefaults has no entries for the numbers and the plane, so both start off in every
    // guide, after Reset as well.
    numbers = false;
    plane = false;
    gridColour = values.gridColour;
    emphasisColour = values.emphasisColour;
    DeriveChartColours();
}

void TGuideOptions::SetDefaults()
{
    ApplyDefaults(defaults_);
}

void TGuideOptions::Reset()
{
    ApplyDefaults(kResetGuide);
}

bool TGuideOptions::HasVisibleParts() const
{
    return grid || equator || meridian || poles || plane;
}

// The conditional picks the member itself to assign to: with editingChart true the pick goes to
// chartGridColour and gridColour gets the inverted colour, otherwise the other way round.
void TGuideOptions::SetGridColour(const TRGBColour& picked, bool editingChart)
{
    (editingChart ? chartGridColour : gridColour) = picked;
    (editingChart ? gridColour : chartGridColour) = InvertColourValue(picked);
}

void TGuideOptions::SetEmphasisColour(const TRGBColour& picked, bool editingChart)
{
    (editingChart ? chartEmphasisColour : emphasisColour) = picked;
    (editingChart ? emphasisColour : chartEmphasisColour) = InvertColourValue(picked);
}

// Needed after any direct change to gridColour or emphasisColour; the two setters above already
// keep their own pair in step.
void TGuideOptions::DeriveChartColours()
{
    chartGridColour = InvertColourValue(gridColour);
    chartEmphasisColour = InvertColourValue(emphasisColour);
}

TLocalGuideOptions::TLocalGuideOptions() : TGuideOptions(kLocalIdentity, kLocalDefaults) {}

TLocalGuideOptions::TLocalGuideOptions(LStream& stream) : TGuideOptions(kLocalIdentity, kLocalDefaults, stream) {}

bool TLocalGuideOptions::AvailableIn(TSkyStateLayersInterface* state) const
{
    // A null state also skips the HasVisibleParts test, so the command is then available even with
    // every mark off.
    if (state == nullptr) {
        return true;
    }
    const TViewingLocation* location = state->GetViewingLocation();
    return location != nullptr && location->GetKind() == TPlanetSurfaceLocation::kKind && HasVisibleParts();
}

// This and the next two guides keep the base's AvailableIn, so their commands depend only on
// having something to draw and not on where the observer is.
TEquatorialGuideOptions::TEquatorialGuideOptions() : TGuideOptions(kEquatorialIdentity, kEquatorialDefaults) {}

TEquatorialGuideOptions::TEquatorialGuideOptions(LStream& stream)
    : TGuideOptions(kEquatorialIdentity, kEquatorialDefaults, stream)
{
}

TEclipticGuideOptions::TEclipticGuideOptions() : TGuideOptions(kEclipticIdentity, kEclipticDefaults) {}

TEclipticGuideOptions::TEclipticGuideOptions(LStream& stream)
    : TGuideOptions(kEclipticIdentity, kEclipticDefaults, stream)
{
}

TGalacticGuideOptions::TGalacticGuideOptions() : TGuideOptions(kGalacticIdentity, kGalacticDefaults) {}

TGalacticGuideOptions::TGalacticGuideOptions(LStream& stream)
    : TGuideOptions(kGalacticIdentity, kGalacticDefaults, stream)
{
}
