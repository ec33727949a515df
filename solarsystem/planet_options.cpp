/*
 * Loads, saves, copies and resets the options of the planets layer. The stream constructor and
 * WriteOwnFields walk the same fields in the same order, with version tests deciding which later
 * fields a record holds, so a change to one must be matched in the other. The chart form of each
 * path colour is not stored but derived from the normal colour, and the colour setters keep the
 * two in step. Both sets of defaults go through SetSharedDefaults and differ only in whether
 * guides are shown.
 */
#include "solarsystem/planet_options.h"

#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/ports/sky_state.h"
#include "solarsystem/planet_settings_dialog.h"

namespace {

// STR# 10010 item 11: "Planets".
constexpr std::int16_t kPlanetsNameItem = 11;
// The labels flag of older records lies among the planet fields.
constexpr LayerOptionsIdentity kPlanetIdentity{.classId = TPlanetOptions::kClassId,
                                               .setId = kPlanetsLayerId,
                                               .group = kSolarSystemOptionGroup,
                                               .nameItem = kPlanetsNameItem,
                                               .showCommand = kPlanetsCommand,
                                               .showItem = TPlanetOptions::kShowPlanetsItem,
                                               .hideItem = TPlanetOptions::kHidePlanetsItem};
// The first record versions with the labels flag, the orbit switches, the
// path settings, the drop flag and the orbit brightness; the labels flag
// moved into the base record after kLastVersionWithOwnPlanetLabels.
constexpr std::int32_t kFirstVersionWithPlanetLabels = 3;
// Versions 3 to 7 hold the labels byte among the planet fields; the reader and the writer must
// both use this range, or every later field shifts by a byte.
constexpr std::int32_t kLastVersionWithOwnPlanetLabels = 7;
constexpr std::int32_t kFirstVersionWithOrbitSwitches = 4;
constexpr std::int32_t kFirstVersionWithPaths = 9;
constexpr std::int32_t kFirstVersionWithDropFlag = 10;
constexpr std::int32_t kFirstVersionWithOrbitBrightness = 11;
// A byte no reader uses any more, always written as this.
constexpr std::int8_t kObsoletePlanetByte = 4;
// The path settings of records that predate them.
constexpr std::int16_t kDefaultPathMarkStep = 10;
// Normal colours, green for local and red for celestial paths; their chart forms are derived
// wherever these are used.
constexpr TRGBColour kDefaultLocalPathColour{0, 0xCCCC, 0};
constexpr TRGBColour kDefaultCelestialPathColour{0xCCCC, 0, 0};

} // namespace

// Passes on only the identity, so the planet fields hold their in-class initial values until
// defaults, a copy or a record replace them.
TPlanetOptions::TPlanetOptions() : TLayerOptions(kPlanetIdentity) {}

// The base part is read first, by the base constructor, and the planet fields follow it in the
// stream. There are no field tags: each read relies on all earlier ones having taken exactly their
// own bytes.
TPlanetOptions::TPlanetOptions(LStream& stream) : TLayerOptions(stream, kPlanetIdentity)
{
    const std::int32_t version = gOptionsStreamVersion;
    // The low-graphics switch only lasts for a session.
    stream.ReadUInt8();
    // The stored byte is read and dropped; without that read, showNames would take its value and
    // all later fields would be off by one.
    lowGraphics = false;
    showNames = stream.ReadUInt8() != 0;
    showSymbols = stream.ReadUInt8() != 0;
    ringTextureByte = stream.ReadUInt8();
    showGuides = stream.ReadUInt8() != 0;
    surfaceGrid = stream.ReadUInt8() != 0;
    gridNumbers = stream.ReadUInt8() != 0;
    showMeridian = stream.ReadUInt8() != 0;
    showEquator = stream.ReadUInt8() != 0;
    showPoleSticks = stream.ReadUInt8() != 0;
    // Skips the obsolete byte that WriteOwnFields still puts here to hold the layout.
    stream.ReadInt8();
    phaseStyle = stream.ReadSInt16();
    renderedSurface = stream.ReadUInt8() != 0;
    showAtmosphere = stream.ReadUInt8() != 0;
    showCastShadows = stream.ReadUInt8() != 0;
    shadowSwitch = stream.ReadUInt8() != 0;
    earthMoonTargets = stream.ReadUInt8() != 0;
    // Before version 3 labels count as shown if names or symbols were on. Versions 3 to 7 have a
    // byte of their own here. From version 8 nothing is read, and labelsShown stays as the base
    // constructor left it.
    if (version < kFirstVersionWithPlanetLabels) {
        labelsShown = showNames || showSymbols;
    } else if (version <= kLastVersionWithOwnPlanetLabels) {
        labelsShown = stream.ReadUInt8() != 0;
    }
    if (version >= kFirstVersionWithOrbitSwitches) {
        enhancedOrbits = stream.ReadUInt8() != 0;
        showPericentre = stream.ReadUInt8() != 0;
        showAscendingNodes = stream.ReadUInt8() != 0;
        showDescendingNodes = stream.ReadUInt8() != 0;
    } else {
        // Records older than version 4 have no such bytes, so all four switches are turned on.
        enhancedOrbits = showPericentre = showAscendingNodes = showDescendingNodes = true;
    }
    if (version >= kFirstVersionWithPaths) {
        hidePathsWhileScrolling = stream.ReadUInt8() != 0;
        pathMarks = stream.ReadUInt8() != 0;
        pathDates = stream.ReadUInt8() != 0;
        pathMarkStep = stream.ReadSInt16();
        localPathColour = ReadRGBColour(stream);
        celestialPathColour = ReadRGBColour(stream);
    } else {
        // These match the values in SetSharedDefaults, so a record older than version 9 behaves
        // like a new set as far as paths go.
        hidePathsWhileScrolling = true;
        pathMarks = true;
        pathDates = false;
        pathMarkStep = kDefaultPathMarkStep;
        localPathColour = kDefaultLocalPathColour;
        celestialPathColour = kDefaultCelestialPathColour;
    }
    // The version test comes first so that the short circuit keeps an older record from losing a
    // byte that belongs to whatever follows it; such a record gets false.
    dropFlag = version >= kFirstVersionWithDropFlag && stream.ReadUInt8() != 0;
    orbitBrightness = version >= kFirstVersionWithOrbitBrightness ? stream.ReadSInt32() : kFullOrbitBrightness;
    // Must come after the version branch above, which settles the normal colours either from the
    // record or from the defaults.
    localPathChartColour = InvertColourValue(localPathColour);
    celestialPathChartColour = InvertColourValue(celestialPathColour);
}

// Writes the layout of the requested version, not simply the newest, so each test here must agree
// with the one in the stream constructor. Fields the version has no room for are left out: a
// version 8 record, for example, carries the orbit switches but no labels byte, path settings,
// drop flag or orbit brightness.
void TPlanetOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    // Holds the place of lowGraphics, whose current value is deliberately not saved.
    stream.WriteBoolean(false);
    stream.WriteBoolean(showNames);
    stream.WriteBoolean(showSymbols);
    // The cast only suits the signed call; the bits are kept, so 200 goes out as -56 and is read
    // back unsigned as 200.
    stream.WriteInt8(static_cast<std::int8_t>(ringTextureByte));
    stream.WriteBoolean(showGuides);
    stream.WriteBoolean(surfaceGrid);
    stream.WriteBoolean(gridNumbers);
    stream.WriteBoolean(showMeridian);
    stream.WriteBoolean(showEquator);
    stream.WriteBoolean(showPoleSticks);
    stream.WriteInt8(kObsoletePlanetByte);
    stream.WriteSInt16(phaseStyle);
    stream.WriteBoolean(renderedSurface);
    stream.WriteBoolean(showAtmosphere);
    stream.WriteBoolean(showCastShadows);
    stream.WriteBoolean(shadowSwitch);
    stream.WriteBoolean(earthMoonTargets);
    // Below version 3 the flag is not written, and reading such a record rebuilds it from names
    // and symbols, which may differ from the value held here.
    if (version >= kFirstVersionWithPlanetLabels && version <= kLastVersionWithOwnPlanetLabels) {
        stream.WriteBoolean(labelsShown);
    }
    if (version >= kFirstVersionWithOrbitSwitches) {
        stream.WriteBoolean(enhancedOrbits);
        stream.WriteBoolean(showPericentre);
        stream.WriteBoolean(showAscendingNodes);
        stream.WriteBoolean(showDescendingNodes);
    }
    if (version >= kFirstVersionWithPaths) {
        stream.WriteBoolean(hidePathsWhileScrolling);
        stream.WriteBoolean(pathMarks);
        stream.WriteBoolean(pathDates);
        stream.WriteSInt16(pathMarkStep);
        WriteRGBColour(stream, localPathColour);
        WriteRGBColour(stream, celestialPathColour);
    }
    if (version >= kFirstVersionWithDropFlag) {
        stream.WriteBoolean(dropFlag);
    }
    if (version >= kFirstVersionWithOrbitBrightness) {
        stream.WriteSInt32(orbitBrightness);
    }
}

LView* TPlanetOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TPlanetSettingsDialog>(dialog, *this);
}

// Copies every field declared in TPlanetOptions, including two kinds the record lacks: the
// session's lowGraphics and the derived chart colours. A new field needs a line here as well as in
// the reader, the writer and the shared defaults, or copies will silently keep their old value.
void TPlanetOptions::CopyOwnFields(const TPlanetOptions& other)
{
    lowGraphics = other.lowGraphics;
    orbitBrightness = other.orbitBrightness;
    enhancedOrbits = other.enhancedOrbits;
    showPericentre = other.showPericentre;
    showAscendingNodes = other.showAscendingNodes;
    showDescendingNodes = other.showDescendingNodes;
    phaseStyle = other.phaseStyle;
    renderedSurface = other.renderedSurface;
    showGuides = other.showGuides;
    showSymbols = other.showSymbols;
    showNames = other.showNames;
    gridNumbers = other.gridNumbers;
    showAtmosphere = other.showAtmosphere;
    showMeridian = other.showMeridian;
    showEquator = other.showEquator;
    showPoleSticks = other.showPoleSticks;
    surfaceGrid = other.surfaceGrid;
    ringTextureByte = other.ringTextureByte;
    showCastShadows = other.showCastShadows;
    shadowSwitch = other.shadowSwitch;
    earthMoonTargets = other.earthMoonTargets;
    hidePathsWhileScrolling = other.hidePathsWhileScrolling;
    pathMarks = other.pathMarks;
    pathDates = other.pathDates;
    dropFlag = other.dropFlag;
    pathMarkStep = other.pathMarkStep;
    localPathColour = other.localPathColour;
    celestialPathColour = other.celestialPathColour;
    localPathChartColour = other.localPathChartColour;
    celestialPathChartColour = other.celestialPathChartColour;
}

// The shared part does not touch showGuides, so each of the two default operations must set it
// itself.
void TPlanetOptions::SetDefaults()
{
    SetSharedDefaults();
    showGuides = false;
}

void TPlanetOptions::SetOtherDefaults()
{
    SetSharedDefaults();
    showGuides = true;
}

void TPlanetOptions::Reset()
{
    // Turns guides on, unlike SetDefaults.
    SetOtherDefaults();
}

// Path colours should be changed through the four setters: assigning one field directly leaves its
// partner showing the former colour.
void TPlanetOptions::SetLocalPathColour(const TRGBColour& normal)
{
    localPathColour = normal;
    localPathChartColour = InvertColourValue(normal);
}

void TPlanetOptions::SetCelestialPathColour(const TRGBColour& normal)
{
    celestialPathColour = normal;
    celestialPathChartColour = InvertColourValue(normal);
}

// Works the other way round: the chart colour is kept exactly as given and the normal one follows
// from it.
void TPlanetOptions::SetLocalPathChartColour(const TRGBColour& chart)
{
    localPathChartColour = chart;
    localPathColour = InvertColourValue(chart);
}

void TPlanetOptions::SetCelestialPathChartColour(const TRGBColour& chart)
{
    celestialPathChartColour = chart;
    celestialPathColour = InvertColourValue(chart);
}

void TPlanetOptions::SetSharedDefaults()
{
    // The label font stays as the user chose it.
    Show();
    lessDetailWhileScrolling = false;
    labelsShown = false;
    colour = kDefaultLabelColour;
    // Follows the assignment to colour, since the chart form is derived from it.
    DeriveChartColour();
    lowGraphics = false;
    orbitBrightness = kFullOrbitBrightness;
    enhancedOrbits = showPericentre = showAscendingNodes = showDescendingNodes = true;
    phaseStyle = kPhaseGradualBest;
    renderedSurface = true;
    showAtmosphere = true;
    // One of names and symbols stays chosen even while labels are off, because the settings panel
    // needs one of them selected.
    showNames = true;
    showSymbols = false;
    gridNumbers = false;
    showMeridian = showEquator = showPoleSticks = surfaceGrid = true;
    ringTextureByte = 0;
    shadowSwitch = false;
    earthMoonTargets = false;
    showCastShadows = true;
    hidePathsWhileScrolling = true;
    pathMarks = true;
    pathDates = false;
    dropFlag = false;
    pathMarkStep = kDefaultPathMarkStep;
    // Set through the setters so that the chart colours are reset together with the normal ones.
    SetLocalPathColour(kDefaultLocalPathColour);
    SetCelestialPathColour(kDefaultCelestialPathColour);
}
