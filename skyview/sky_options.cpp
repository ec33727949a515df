/*
 * Holds the sky-wide options, their stream format and the Feet command, and owns the current and
 * default global sets. Changes to the Feet flag after construction go through SetFeetFlag and
 * ClearFeetFlag, which refresh the Toggler palette only when the value really changes. The raw
 * global pointers merely refer to objects held by the two stores.
 */
#include "skyview/sky_options.h"

#include <memory>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/toggler_palette.h"

namespace {

void IdentifySkyOptions(TSkyOptions& options)
{
    options.tag = TSkyOptions::kClassId;
    options.id = TSkyOptions::kSetId;
    options.group = kSkyWideOptionGroup;
    options.name = LPascalString255();
}

// The global pair, owned here for the program's life.
std::unique_ptr<TSkyOptions>& CurrentSkyOptionsStore()
{
    static std::unique_ptr<TSkyOptions> options;
    return options;
}

std::unique_ptr<TSkyOptions>& DefaultSkyOptionsStore()
{
    static std::unique_ptr<TSkyOptions> options;
    return options;
}

} // namespace

TSkyOptions::TSkyOptions()
{
    IdentifySkyOptions(*this);
}

TSkyOptions::TSkyOptions(LStream& stream) : TOptionSet(stream)
{
    // Runs after the base has read its record, so the identity set here replaces whatever the
    // stream held for these fields.
    IdentifySkyOptions(*this);
    // The flag starts out true, so only a stored 0 changes it and refreshes the palette. The order
    // of reads must match Write: feet, chart view, limits.
    if (stream.ReadUInt8() != 0) {
        SetFeetFlag();
    } else {
        ClearFeetFlag();
    }
    chartView = stream.ReadUInt8() != 0;
    magnitudeLimits.Read(stream, gOptionsStreamVersion);
}

void TSkyOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    stream.WriteBoolean(showFeet_);
    stream.WriteBoolean(chartView);
    magnitudeLimits.Write(stream, version);
}

void TSkyOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                    bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    if (command != kCmdFeet) {
        enabled = false;
        usesMark = false;
        mark = 0;
        return;
    }
    enabled = true;
    usesMark = true;
    mark = showFeet_ ? LWindow::kCheckMark : 0;
}

bool TSkyOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kCmdFeet) {
        return false;
    }
    ToggleFeetFlag();
    if (state != nullptr) {
        state->BroadcastChanged();
    }
    return true;
}

std::unique_ptr<TOptionSet> TSkyOptions::Clone() const
{
    // The copy takes the flag directly, without a palette refresh.
    return std::make_unique<TSkyOptions>(*this);
}

void TSkyOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    // A set of another type still passes on its base fields, copied above; the sky's own fields
    // then stay as they are.
    const auto* sky = dynamic_cast<const TSkyOptions*>(&other);
    if (sky == nullptr) {
        return;
    }
    if (sky->showFeet_) {
        SetFeetFlag();
    } else {
        ClearFeetFlag();
    }
    chartView = sky->chartView;
    magnitudeLimits.CopyFrom(sky->magnitudeLimits);
}

void TSkyOptions::SetDefaults()
{
    SetFeetFlag();
    chartView = false;
}

void TSkyOptions::Reset()
{
    ClearFeetFlag();
    chartView = false;
}

void TSkyOptions::SetFeetFlag()
{
    if (!showFeet_) {
        showFeet_ = true;
        RefreshTogglerPalette();
    }
}

void TSkyOptions::ClearFeetFlag()
{
    if (showFeet_) {
        showFeet_ = false;
        RefreshTogglerPalette();
    }
}

void TSkyOptions::ToggleFeetFlag()
{
    if (showFeet_) {
        ClearFeetFlag();
    } else {
        SetFeetFlag();
    }
}

void CreateGlobalSkyOptions()
{
    // Each set is tested separately, so an existing one keeps its values and its address.
    if (!CurrentSkyOptionsStore()) {
        CurrentSkyOptionsStore() = std::make_unique<TSkyOptions>();
        gCurrentSkyOptions = CurrentSkyOptionsStore().get();
    }
    if (!DefaultSkyOptionsStore()) {
        DefaultSkyOptionsStore() = std::make_unique<TSkyOptions>();
        gDefaultSkyOptions = DefaultSkyOptionsStore().get();
    }
}

void GetGlobalSkyOptions(TSkyOptions*& current, TSkyOptions*& defaults)
{
    current = gCurrentSkyOptions;
    defaults = gDefaultSkyOptions;
}

void DeleteGlobalSkyOptions()
{
    // The pointers are cleared first, so they never refer to a deleted set. Afterwards
    // CreateGlobalSkyOptions can make both anew.
    gCurrentSkyOptions = nullptr;
    gDefaultSkyOptions = nullptr;
    CurrentSkyOptionsStore().reset();
    DefaultSkyOptionsStore().reset();
}
