#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "skydata/options/layer_options.h"

class LStream;

// The Guides menu commands, one per guide, and the group the options dialog
// lists the guides in.
inline constexpr std::int32_t kLocalGuidesCommand = 6001;
inline constexpr std::int32_t kEquatorialGuidesCommand = 6002;
inline constexpr std::int32_t kEclipticGuidesCommand = 6003;
inline constexpr std::int32_t kGalacticGuidesCommand = 6004;
inline constexpr std::uint8_t kGuidesOptionGroup = 1;

// The spacing of a guide's grid lines.
enum EGuideSpacing : std::uint8_t {
    kGuideSpacingCoarse = 0,
    kGuideSpacingMedium = 1,
    kGuideSpacingFine = 2,
    kGuideSpacingExtraFine = 3,
};

// What one guide's defaults are: its marks, spacing and colours.
struct GuideDefaults {
    bool grid;
    bool equator;
    bool meridian;
    bool poles;
    std::uint8_t spacing;
    TRGBColour gridColour;
    TRGBColour emphasisColour;
    // Leaves the guide out of quick redraws.
    bool lessDetailWhileScrolling;
};

// The identity of one guide: its set's tag and layer id, its name, its help
// items, its settings panel and its menu command.
struct GuideIdentity {
    platform::FourCC classId;
    std::int32_t layerId;
    std::int16_t nameItem;
    std::int16_t poleHelpItem;
    std::int16_t equatorHelpItem;
    std::int16_t panelLayout;
    std::int32_t command;
};

// The options of one coordinate guide: the grid of meridians and parallels
// with its spacing and numbers, the equator and prime meridian in an
// emphasis colour, the pole markers and the reference plane. The chart
// colours are always the value-inverted copies of the two colours and are
// not stored. One subclass per guide gives its identity and defaults.
class TGuideOptions : public TLayerOptions<TGuideOptions> {
public:
    // The record holds a third colour (a copy of the emphasis colour) in
    // stream versions below this one.
    static constexpr std::int32_t kNoThirdColourVersion = 3;

    // The guide's own command: enabled while something of the guide is
    // drawn, checked while shown. Any other command is disabled.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override;
    // Builds the guide's settings panel inside the dialog, set up from this
    // set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // The guide's own defaults, hidden.
    void SetDefaults() override;
    // The same for every guide: hidden, a fine grey grid with its meridian.
    void Reset() override;
    // True when the grid, equator, meridian, poles or plane is drawn; the
    // numbers and the spacing alone draw nothing.
    bool HasVisibleParts() const;

    // A colour picked in the panel: the one being edited (chart or normal)
    // takes it and the other becomes its value-inverted copy.
    void SetGridColour(const TRGBColour& picked, bool editingChart);
    void SetEmphasisColour(const TRGBColour& picked, bool editingChart);
    // Both chart colours from the normal ones.
    void DeriveChartColours();

    bool grid = false;
    bool equator = false;
    bool poles = false;
    std::uint8_t spacing = kGuideSpacingMedium;
    bool numbers = false;
    bool plane = false;
    bool meridian = false;
    TRGBColour gridColour;
    TRGBColour emphasisColour;
    TRGBColour chartGridColour;
    TRGBColour chartEmphasisColour;
    std::int16_t poleHelpItem = 0;
    std::int16_t equatorHelpItem = 0;
    std::int16_t panelLayout = 0;

protected:
    TGuideOptions(const GuideIdentity& identity, const GuideDefaults& defaults);
    // Reads the record after its tag in the version held in
    // gOptionsStreamVersion; a spacing above extra fine throws 'asrt'.
    TGuideOptions(const GuideIdentity& identity, const GuideDefaults& defaults, LStream& stream);

    // Whether the command may be given in this sky; the Local guides ask
    // for an observer on a surface.
    virtual bool AvailableIn(TSkyStateLayersInterface* state) const;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TGuideOptions& other) override;
    // The help items and the panel layout of the guide.
    void TakeGuideItems();
    void ApplyDefaults(const GuideDefaults& values);

    const GuideIdentity& identity_;
    const GuideDefaults& defaults_;
};

// The horizon frame's guide: zenith, nadir, horizon and the local meridian.
class TLocalGuideOptions : public TGuideOptions {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("LSOp");
    static constexpr std::int32_t kLayerId = 3000;

    TLocalGuideOptions();
    explicit TLocalGuideOptions(LStream& stream);

    std::unique_ptr<TOptionSet> Clone() const override { return std::make_unique<TLocalGuideOptions>(*this); }

protected:
    // Without a sky state always; with one only for an observer standing on
    // a body.
    bool AvailableIn(TSkyStateLayersInterface* state) const override;
};

class TEquatorialGuideOptions : public TGuideOptions {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("CSOp");
    static constexpr std::int32_t kLayerId = 5000;

    TEquatorialGuideOptions();
    explicit TEquatorialGuideOptions(LStream& stream);

    std::unique_ptr<TOptionSet> Clone() const override { return std::make_unique<TEquatorialGuideOptions>(*this); }
};

class TEclipticGuideOptions : public TGuideOptions {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("ESOp");
    static constexpr std::int32_t kLayerId = 7000;

    TEclipticGuideOptions();
    explicit TEclipticGuideOptions(LStream& stream);

    std::unique_ptr<TOptionSet> Clone() const override { return std::make_unique<TEclipticGuideOptions>(*this); }
};

class TGalacticGuideOptions : public TGuideOptions {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("GSOp");
    static constexpr std::int32_t kLayerId = 5500;

    TGalacticGuideOptions();
    explicit TGalacticGuideOptions(LStream& stream);

    std::unique_ptr<TOptionSet> Clone() const override { return std::make_unique<TGalacticGuideOptions>(*this); }
};
