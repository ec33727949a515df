#pragma once

#include <cstdint>

#include "astro/ports/solar_system_display.h"
#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "skydata/options/layer_options.h"

class LStream;

// The planets layer's id, shared by its layer type and its option sets.
inline constexpr std::int32_t kPlanetsLayerId = 10000;
// The group the options dialog lists the planets and the comets in.
inline constexpr std::uint8_t kSolarSystemOptionGroup = 3;
// The layer menu's Planets command: shows or hides the planets, or with
// Shift their labels.
inline constexpr std::int32_t kPlanetsCommand = 5204;
// The orbit brightness of a new set: full brightness, no darkening.
inline constexpr std::int32_t kFullOrbitBrightness = 0x10000;

// Phase styles of rendered surfaces: how the terminator is drawn.
enum EPhaseStyle : std::int16_t {
    kPhaseNoneGood = 1,
    kPhaseSharpGood = 2,
    kPhaseGradualGood = 3,
    kPhaseGradualBetter = 4,
    kPhaseGradualBest = 5,
    kPhaseNoneBest = 6,
};

// How the planets layer draws the Sun, the Moon, the planets and every other
// body but the comets: labels, rendered surfaces and their guides, shadows,
// orbits with their markers, and paths with their marks and colours. The
// base's quick-hide byte means "less detail while scrolling" here, and its
// labels flag is toggled with Shift and the Planets command. The bodies
// read four of its flags through TPlanetDisplayFlags.
class TPlanetOptions : public TLayerOptions<TPlanetOptions>, public TPlanetDisplayFlags {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("PlOp");
    // The undo texts of showing and hiding the planets.
    static constexpr std::int16_t kShowPlanetsItem = 36;
    static constexpr std::int16_t kHidePlanetsItem = 37;

    // Id 10000, group 3, named "Planets"; the planet fields wait for
    // SetDefaults, SetOtherDefaults, CopyFrom or a record.
    TPlanetOptions();
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion; fields an older record lacks take the values
    // such records meant.
    explicit TPlanetOptions(LStream& stream);

    // Builds the planets panel (layout 1103) inside the dialog, set up from
    // this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // The options dialog's defaults: guides off.
    void SetDefaults() override;
    // The defaults of the sets the information windows make: guides on.
    void SetOtherDefaults();
    // The other defaults are this set's reset.
    void Reset() override;

    // Sets a normal path colour and derives its chart form, or from a chart
    // form derives the normal colour.
    void SetLocalPathColour(const TRGBColour& normal);
    void SetCelestialPathColour(const TRGBColour& normal);
    void SetLocalPathChartColour(const TRGBColour& chart);
    void SetCelestialPathChartColour(const TRGBColour& chart);

    bool PlanetsShown() const override { return shown; }
    bool CastShadowsShown() const override { return showCastShadows; }
    bool EarthMoonTargetsShown() const override { return earthMoonTargets; }
    bool PathsHiddenWhileScrolling() const override { return hidePathsWhileScrolling; }

    bool lowGraphics = false;
    std::int32_t orbitBrightness = kFullOrbitBrightness;
    bool enhancedOrbits = true;
    bool showPericentre = true;
    bool showAscendingNodes = true;
    bool showDescendingNodes = true;
    std::int16_t phaseStyle = kPhaseGradualBest;
    bool renderedSurface = true;
    bool showGuides = false;
    bool showSymbols = false;
    bool showNames = true;
    bool gridNumbers = false;
    bool showAtmosphere = true;
    bool showMeridian = true;
    bool showEquator = true;
    bool showPoleSticks = true;
    bool surfaceGrid = true;
    // Stored and copied; it has no meaning yet.
    std::uint8_t ringTextureByte = 0;
    bool showCastShadows = true;
    bool shadowSwitch = false;
    bool earthMoonTargets = false;
    bool hidePathsWhileScrolling = true;
    bool pathMarks = true;
    bool pathDates = false;
    bool dropFlag = false;
    std::int16_t pathMarkStep = 10;
    TRGBColour localPathColour;
    TRGBColour celestialPathColour;
    TRGBColour localPathChartColour;
    TRGBColour celestialPathChartColour;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TPlanetOptions& other) override;
    // Every planet field to the values both default operations share.
    void SetSharedDefaults();
};
