#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;

// The Horizon command: shows or hides the horizon of a surface view, or
// with Shift its labels.
inline constexpr std::int32_t kHorizonCommand = 5001;
// The modal question asked before showing the horizon of a sky that is not
// in the local orientation.
inline constexpr std::int16_t kChangeToLocalOrientationLayout = 3090;
inline constexpr std::int32_t kChangeOrientationMessage = 900;

// How the ground is drawn under a surface view.
enum EHorizonStyle : std::uint8_t {
    kHorizonOutline = 0,
    kHorizonFilled = 1,
    kHorizonSeeThrough = 2,
};

// The horizon of a view from a planet's surface: shown or not, how the
// ground is drawn, the compass points, and the scenery with its shadows.
// The planets layer type and each planets layer keep one beside their
// planet and comet sets. The base's quick-hide byte leaves the scenery out
// of quick redraws.
class THorizonOptions : public TLayerOptions<THorizonOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("HoOp");
    static constexpr std::int32_t kSetId = 10000;
    // The group the options dialog lists the horizon in.
    static constexpr std::uint8_t kGroup = 4;
    // The undo texts of showing and hiding the horizon.
    static constexpr std::int16_t kShowHorizonItem = 44;
    static constexpr std::int16_t kHideHorizonItem = 45;

    // Id 10000, group 4, named "Horizon"; the horizon fields wait for
    // SetDefaults, Reset, CopyFrom or a record.
    THorizonOptions();
    // Reads the record after its tag; it is the same in every version.
    explicit THorizonOptions(LStream& stream);

    // Without a sky state the command is enabled and checked while shown.
    // With one it is enabled only while the planets are shown and the
    // observer stands on a body, and checked only while the horizon is
    // shown in the local orientation.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override;
    // The Horizon command: with Shift the labels toggle. A sky in another
    // orientation is first offered the local one, and nothing changes when
    // the user declines; a horizon already shown stays so once the sky
    // turns local. Otherwise an undoable layer action shows or hides it.
    bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state) override;
    // Builds the horizon panel (layout 1106) inside the dialog, set up from
    // this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Shown, filled, with compass points, scenery and its shadows; the font
    // and colour stay.
    void SetDefaults() override;
    // As SetDefaults, but an outline without compass points.
    void Reset() override;

    std::uint8_t horizonStyle = kHorizonFilled;
    bool showCompass = true;
    bool showScenery = true;
    bool sceneryShadows = true;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const THorizonOptions& other) override;
    // Asks whether to turn the sky to the local orientation; true when the
    // user agreed.
    static bool AskToChangeToLocalOrientation();
    void SetSharedDefaults();
};
