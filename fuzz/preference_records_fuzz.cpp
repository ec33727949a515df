// The preference records read from these bytes as the preferences file holds
// them: the preferences record, the saved-state record and one window
// placement, each only when the bytes left hold it whole. The pair is checked;
// a pair that passes has its fields brought into their ranges. Everything is
// written back, and what is written must read back to the same bytes. The
// bytes left are read as the planet list's expanded rows over a small tree
// of body records.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/preference_records.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"

namespace {

std::vector<std::uint8_t> PreferenceFuzzBytes(LHandleStream& stream)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

std::vector<std::uint8_t> PreferenceFuzzWritten(const PreferencesBlock& preferences, const SavedStateBlock& state,
                                                const WindowPlacement& placement)
{
    LHandleStream out;
    WritePreferencesBlock(out, preferences);
    WriteSavedStateBlock(out, state);
    WriteWindowPlacement(out, placement);
    return PreferenceFuzzBytes(out);
}

// The Sun with the Earth and its Moon, and Mars: made once for the run.
TSolarBodyRecord* PreferenceFuzzPlanets()
{
    static TSolarBodyRecord* sun = [] {
        auto* root = new TSolarBodyRecord(1, 0);
        auto* earth = new TSolarBodyRecord(4, 1);
        earth->SetParent(root);
        (new TSolarBodyRecord(5, 4))->SetParent(earth);
        (new TSolarBodyRecord(6, 1))->SetParent(root);
        return root;
    }();
    return sun;
}

} // namespace

FUZZ_INITIALISE(preference_records)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(preference_records)
{
    LHandleStream in;
    in.WriteBlock(data, static_cast<std::int32_t>(size));
    in.SetMarker(0, platform::PositionMode::FromStart);
    PreferencesBlock preferences;
    SavedStateBlock state;
    WindowPlacement placement;
    if (in.BytesLeft() >= kPreferencesBlockSize) {
        ReadPreferencesBlock(in, preferences);
    }
    if (in.BytesLeft() >= kSavedStateBlockSize) {
        ReadSavedStateBlock(in, state);
    }
    if (in.BytesLeft() >= kWindowPlacementSize) {
        ReadWindowPlacement(in, placement);
    }
    const std::int32_t listLength = in.BytesLeft();
    ReadPlanetListExpansion(in, listLength, *PreferenceFuzzPlanets());
    LHandleStream list;
    WritePlanetListExpansion(list, *PreferenceFuzzPlanets());
    try {
        CheckPreferenceRecords(preferences, state);
        ReplaceOutOfRangePreferences(preferences, state);
        CheckPreferenceRecords(preferences, state);
    } catch (const platform::CodeException&) {
        preferences = PreferencesBlock {};
        state = SavedStateBlock {};
    }
    const std::vector<std::uint8_t> written = PreferenceFuzzWritten(preferences, state, placement);
    LHandleStream again;
    again.WriteBlock(written.data(), static_cast<std::int32_t>(written.size()));
    again.SetMarker(0, platform::PositionMode::FromStart);
    ReadPreferencesBlock(again, preferences);
    ReadSavedStateBlock(again, state);
    ReadWindowPlacement(again, placement);
    if (PreferenceFuzzWritten(preferences, state, placement) != written) {
        std::abort();
    }
    return 0;
}
