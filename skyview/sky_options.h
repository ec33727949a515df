#pragma once

#include <cstdint>
#include <memory>

#include "platform/four_cc.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/options/option_set.h"

class LStream;

// The Guides menu's command that shows and hides the observer's feet.
inline constexpr std::int32_t kCmdFeet = 6006;

// The options of the sky as a whole rather than of one layer: the Feet flag,
// chart view (dark labels and objects on white) and the magnitude limits.
// Every sky state embeds one; the current and the default global ones are
// what the options manager moves values between, as for the layers' sets.
class TSkyOptions : public TOptionSet {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("SiOp");
    static constexpr std::int32_t kSetId = -9000;

    // Feet on, chart view off, default magnitude limits.
    TSkyOptions();
    // Reads the record after the base record, in gOptionsStreamVersion.
    explicit TSkyOptions(LStream& stream);

    std::unique_ptr<TOptionSet> Clone() const override;
    void Write(LStream& stream, std::int32_t version) const override;
    // 6006: enabled, checked while the Feet flag is on; every other command
    // disabled.
    void FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled, bool& usesMark,
                           std::uint16_t& mark, LPascalString255& itemText) override;
    // 6006 toggles the Feet flag and has the state, when given, broadcast
    // its change.
    bool ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state) override;
    void CopyFrom(const TOptionSet& other) override;
    // Feet on, chart view off; the base fields and the limits stay.
    void SetDefaults() override;
    // Feet off, chart view off; the base fields and the limits stay.
    void Reset() override;

    // Change the Feet flag, refreshing the Toggler palette after a change.
    void SetFeetFlag();
    void ClearFeetFlag();
    void ToggleFeetFlag();
    bool ShowsFeet() const { return showFeet_; }

    bool chartView = false;
    MagnitudeLimits magnitudeLimits;

private:
    bool showFeet_ = true;
};

// The current and the default global sky options, made once at start-up.
inline TSkyOptions* gCurrentSkyOptions = nullptr;
inline TSkyOptions* gDefaultSkyOptions = nullptr;
// Makes both global sets (once; later calls keep them).
void CreateGlobalSkyOptions();
// Both global sets; null before CreateGlobalSkyOptions.
void GetGlobalSkyOptions(TSkyOptions*& current, TSkyOptions*& defaults);
// Deletes both global sets, at the program's end.
void DeleteGlobalSkyOptions();
