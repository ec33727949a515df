#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;

// The menu command that turns the daylit sky on and off.
inline constexpr std::int32_t kCmdDaylight = 5002;

// The background's options: whether the sky is drawn in daylight colours and
// whether the sky brightens along the horizon.
class TBackgroundOptions : public TLayerOptions<TBackgroundOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("BaOp");
    static constexpr std::int32_t kSetId = 1000;
    // The undo texts of turning daylight on and off.
    static constexpr std::int16_t kShowDaylightItem = 34;
    static constexpr std::int16_t kHideDaylightItem = 35;

    TBackgroundOptions();
    // Reads the record after the base record, in gOptionsStreamVersion.
    explicit TBackgroundOptions(LStream& stream);

    // The daylight command: checked while daylight is on, enabled without a
    // sky state or where a daylit sky can be seen.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override;
    // The daylight command: an undoable daylight action posted to the sky
    // state, or a plain toggle without one.
    bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state) override;
    // Hidden, less detail while scrolling, daylight on, horizon glow on.
    void SetDefaults() override;
    // As SetDefaults, but daylight off.
    void Reset() override;

    // Change the daylight flag, refreshing the Toggler palette after a
    // change.
    void SetDaylight();
    void ClearDaylight();
    void ToggleDaylight();
    bool IsDaylight() const { return daylight_; }

    bool horizonGlow = true;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TBackgroundOptions& other) override;
    void SetDaylightTo(bool on);

    bool daylight_ = false;
};
