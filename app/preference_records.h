#pragma once

#include <cstdint>

#include "astro/ports/preference_records.h"
#include "astro/window_placement_stream.h"

class LStream;
class TSolarBodyRecord;

// The stored sizes of the records, in bytes.
inline constexpr std::int32_t kPreferencesBlockSize = 55;
inline constexpr std::int32_t kSavedStateBlockSize = 123;

// The records field by field in big-endian order from the stream's marker.
// One-byte flags are read as stored and written as 1 when not 0; a field
// kept as one byte but stored as 32 bits is read whole and keeps its low
// byte. Reading past the stream's end gives what the stream gives: callers
// check the item's length first.
void ReadPreferencesBlock(LStream& stream, PreferencesBlock& block);
void WritePreferencesBlock(LStream& stream, const PreferencesBlock& block);
void ReadSavedStateBlock(LStream& stream, SavedStateBlock& block);
void WriteSavedStateBlock(LStream& stream, const SavedStateBlock& block);
// All ten bytes to 0.
void ClearWindowPlacement(WindowPlacement& placement);

// The checks a loaded pair must pass before it is used, in their fixed
// order; the first that fails throws the assertion code. NaN fails every
// range.
void CheckPreferenceRecords(const PreferencesBlock& preferences, const SavedStateBlock& savedState);
// After the checks: every field with a range of its own that lies outside
// it takes its default; the others keep their values.
void ReplaceOutOfRangePreferences(PreferencesBlock& preferences, SavedStateBlock& savedState);

// The planet list's expanded rows: format 6, then from the root depth first,
// each record before its children, its id and a flag set only for a record
// with children whose children are listed; an id of 0 ends the list.
void WritePlanetListExpansion(LStream& stream, const TSolarBodyRecord& root);
// Reads the list of an item of length bytes at the stream's marker into the
// records under root. Another format leaves every flag as it was; ids of no
// record are skipped; a list without its closing 0 ends with the item. An
// item larger than any planet database gives is ignored.
void ReadPlanetListExpansion(LStream& stream, std::int32_t length, TSolarBodyRecord& root);
