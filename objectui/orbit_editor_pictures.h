#pragma once

#include <cstdint>
#include <functional>

class TSolarBodyRecord;

// The alert of a pasted picture of the wrong size.
inline constexpr std::int16_t kPasteTooBigWarningLayout = 3058;

// Runs the alert until "OK".
void ShowPasteTooBigWarning();
// Test seam: while set, the hook stands in for the alert.
void SetPasteWarningForTesting(std::function<void()> hook);

// Whether the record's picture of that offset (kSecondPictureOffset or
// kThirdPictureOffset) is in its file, looked up without loading; a cleared
// picture counts as absent.
bool OrbitEditorPictureExists(const TSolarBodyRecord& record, std::int16_t offset);
