#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;

// The layer menu's Comets command: shows or hides the comets, or with Shift
// their labels.
inline constexpr std::int32_t kCometsCommand = 5206;
// The tail brightness of a new set: the brightest.
inline constexpr std::int32_t kBrightestCometTails = 0x10000;

// Tail image qualities, the items of the quality popup.
enum ETailQuality : std::int32_t {
    kTailDraft = 1,
    kTailBetter = 2,
    kTailBest = 3,
};

// How the planets layer draws the comets: shown or not, their labels, and
// their tails. The base's quick-hide byte leaves the tails out of quick
// redraws, and its labels flag is toggled with Shift and the Comets command.
class TCometOptions : public TLayerOptions<TCometOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("PCOp");
    // The undo texts of showing and hiding the comets.
    static constexpr std::int16_t kShowCometsItem = 51;
    static constexpr std::int16_t kHideCometsItem = 52;

    // Id 10000, group 3, named "Comets"; the tail fields wait for
    // SetDefaults, CopyFrom or a record.
    TCometOptions();
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion.
    explicit TCometOptions(LStream& stream);

    // Builds the comets panel (layout 1100) inside the dialog, set up from
    // this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Shown, labels off, tails on at the best quality and full brightness;
    // the font stays.
    void SetDefaults() override;
    // The same values as SetDefaults.
    void SetOtherDefaults();
    void Reset() override;

    bool showTails = true;
    std::int32_t tailQuality = kTailBest;
    std::int32_t tailBrightness = kBrightestCometTails;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TCometOptions& other) override;
};
