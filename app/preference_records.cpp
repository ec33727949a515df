/*
 * Converts the preference records between memory and their stored form, and judges the values that
 * were loaded. A load has three steps: a read function fills each block, CheckPreferenceRecords
 * rejects a pair whose values mark a damaged file, and ReplaceOutOfRangePreferences then mends
 * single fields. The last step relies on the bounds the second has tested, so the order must stay.
 * A read function and its write function must name the same fields in the same order and width,
 * because the stored bytes carry no field names. The expanded rows of the planet list are handled
 * apart, in an item of variable length.
 */
#include "app/preference_records.h"

#include <vector>

#include "astro/sky_messages.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/sky_view.h"

namespace {

// The loosest bounds the loaded records must keep; beyond them the whole
// file is taken for damaged.
constexpr double kLargestStep = 1000000.0;
// Compared with counts turned unsigned, so this one upper bound catches negative counts too.
constexpr std::uint32_t kLargestCount = 1000000;
constexpr double kLargestAngle = 1000000.0;
// Holds in both directions: step counts from -500 to 500 pass.
constexpr std::int32_t kLargestTimeStepCount = 500;
constexpr std::int32_t kLargestSoundSetItem = 500;

// The planet list: its format, and the largest item read (4 + 5 bytes a
// record + 4: room for a hundred thousand records).
constexpr std::uint32_t kPlanetListFormat = 6;
constexpr std::int32_t kLargestPlanetList = 500 * 1024;

// The ranges of single fields; a value outside takes the field's default.
constexpr std::uint32_t kSlowestPanningSpeed = 20;
constexpr std::uint32_t kFastestPanningSpeed = 400;
constexpr std::int16_t kFirstSunHaloMode = kSunHaloNever;
constexpr std::int16_t kLastSunHaloMode = kSunHaloInDaylight;
constexpr std::uint8_t kLastTool = 7;
constexpr std::uint8_t kFirstStepUnit = 1;
constexpr std::uint8_t kLastStepUnit = 8;
constexpr std::uint8_t kLastScreenMode = 2;
constexpr std::int16_t kFirstAngleFormat = 1;
constexpr std::int16_t kLastAngleFormat = 3;

// Both ends belong to the range. The test says what must hold, so NaN, which fails every
// comparison, counts as outside.
template <typename Value>
bool Within(Value value, Value low, Value high)
{
    return low <= value && value <= high;
}

// The throw ends the whole check at the first failure; TPreferenceStore::LoadPreferences catches
// it and starts a new file.
void Require(bool passes)
{
    if (!passes) {
        platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeAssertion));
    }
}

// Stricter than the readers, which take any byte. WriteFlag stores only 0 or 1, so another value
// did not come from the write functions here.
bool IsFlag(std::uint8_t value)
{
    return value == 0 || value == 1;
}

bool IsAngleWithinBounds(double angle)
{
    return Within(angle, -kLargestAngle, kLargestAngle);
}

// The azimuth styles: 4 and 7 are separators of its menu.
bool IsAzimuthFormat(std::int16_t format)
{
    switch (format) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

// A value outside is replaced, not moved to the nearest end: a panning speed of 500 becomes the
// default, not 400. The four arguments must have exactly one type, or the template does not
// compile; this is why some calls spell out std::uint8_t {0}.
template <typename Value>
void KeepWithin(Value& value, Value low, Value high, Value fallback)
{
    if (!Within(value, low, high)) {
        value = fallback;
    }
}

// Turns every non-zero byte into 1, so a flag read as 7 is stored as 1 at the next save.
void WriteFlag(LStream& stream, std::uint8_t flag)
{
    stream.WriteInt8(flag != 0 ? 1 : 0);
}

// A field kept as one byte that is stored as 32 bits.
std::uint8_t ReadLowByte(LStream& stream)
{
    // The upper 24 bits are dropped before any range check sees them: a stored 261 (0x105) becomes
    // 5 and passes as a tool from 0 to 7.
    return static_cast<std::uint8_t>(stream.ReadInt32() & 0xFFU);
}

// The number of bytes read follows the array's size, so resizing a flag array changes the stored
// record, and kSavedStateBlockSize must change with it.
template <std::size_t Count>
void ReadFlags(LStream& stream, std::array<std::uint8_t, Count>& flags)
{
    for (std::uint8_t& flag : flags) {
        flag = stream.ReadUInt8();
    }
}

template <std::size_t Count>
void WriteFlags(LStream& stream, const std::array<std::uint8_t, Count>& flags)
{
    for (const std::uint8_t flag : flags) {
        WriteFlag(stream, flag);
    }
}

} // namespace

// The order of these lines is the file format. The widths add up to kPreferencesBlockSize: 9
// flags, 3 doubles, 5 words of 32 bits and one of 16 give 9 + 24 + 20 + 2 = 55 bytes. The fields
// are set without any check, so a block that has just been read may still hold nonsense.
void ReadPreferencesBlock(LStream& stream, PreferencesBlock& block)
{
    block.allowMaximumZoomOut = stream.ReadUInt8();
    block.soundSetLoaded = stream.ReadUInt8();
    block.elevationStep = stream.ReadDouble();
    block.elevationStepRatio = stream.ReadDouble();
    block.showZenithAndNadir = stream.ReadUInt8();
    block.saveWarnings = stream.ReadUInt8();
    block.magnifyFoundObjects = stream.ReadUInt8();
    block.enlargeMoon = stream.ReadUInt8();
    block.dynamicScrolling = stream.ReadUInt8();
    block.panToFoundObjects = stream.ReadUInt8();
    block.reservedFlag = stream.ReadUInt8();
    block.panningSpeed = stream.ReadInt32();
    block.zoomStep = stream.ReadDouble();
    block.planetPathLength = stream.ReadSInt32();
    block.animationDelay = stream.ReadSInt32();
    block.realTimeUpdateInterval = stream.ReadSInt32();
    block.undoLevels = stream.ReadSInt32();
    block.sunHaloMode = stream.ReadSInt16();
}

void WritePreferencesBlock(LStream& stream, const PreferencesBlock& block)
{
    WriteFlag(stream, block.allowMaximumZoomOut);
    // Written although the loader puts its own value back after reading: the byte holds the place
    // of the fields that follow.
    WriteFlag(stream, block.soundSetLoaded);
    stream.WriteDouble(block.elevationStep);
    stream.WriteDouble(block.elevationStepRatio);
    WriteFlag(stream, block.showZenithAndNadir);
    WriteFlag(stream, block.saveWarnings);
    WriteFlag(stream, block.magnifyFoundObjects);
    WriteFlag(stream, block.enlargeMoon);
    WriteFlag(stream, block.dynamicScrolling);
    WriteFlag(stream, block.panToFoundObjects);
    WriteFlag(stream, block.reservedFlag);
    stream.WriteInt32(block.panningSpeed);
    stream.WriteDouble(block.zoomStep);
    stream.WriteSInt32(block.planetPathLength);
    stream.WriteSInt32(block.animationDelay);
    stream.WriteSInt32(block.realTimeUpdateInterval);
    stream.WriteSInt32(block.undoLevels);
    stream.WriteSInt16(block.sunHaloMode);
}

// The single fields take 100 bytes; the spare words and the two spare flag arrays must make up the
// other 23 of kSavedStateBlockSize. Spare fields are read into the block as well, so that a later
// save writes their values back.
void ReadSavedStateBlock(LStream& stream, SavedStateBlock& block)
{
    block.firstWord = stream.ReadSInt32();
    block.selectFoundObjects = stream.ReadUInt8();
    block.selectCentredObjects = stream.ReadUInt8();
    block.homeGazeAzimuth = stream.ReadDouble();
    block.homeGazeAltitude = stream.ReadDouble();
    block.optionsPanelIndex = stream.ReadSInt16();
    block.scrollBars = stream.ReadUInt8();
    block.colourDepthReminder = stream.ReadUInt8();
    block.savedTool = ReadLowByte(stream);
    block.planetSettingsTab = stream.ReadSInt16();
    block.messierSettingsTab = stream.ReadSInt16();
    block.spareTab = stream.ReadSInt16();
    block.constellationSettingsTab = stream.ReadSInt16();
    block.cometSettingsTab = stream.ReadSInt16();
    block.highlightName = stream.ReadUInt8();
    block.highlightBoundary = stream.ReadUInt8();
    block.highlightFigure = stream.ReadUInt8();
    block.highlightPicture = stream.ReadUInt8();
    block.timeStepUnit = ReadLowByte(stream);
    block.timeStepCount = stream.ReadSInt32();
    block.flowMode = stream.ReadSInt32();
    block.screenMode = ReadLowByte(stream);
    block.altitudeFormat = stream.ReadSInt16();
    block.azimuthFormat = stream.ReadSInt16();
    block.rightAscensionFormat = stream.ReadSInt16();
    block.declinationFormat = stream.ReadSInt16();
    block.labelArrows = stream.ReadUInt8();
    block.standardFieldOfView = stream.ReadDouble();
    block.highlightColour.red = stream.ReadInt16();
    block.highlightColour.green = stream.ReadInt16();
    block.highlightColour.blue = stream.ReadInt16();
    block.soundSetItem = stream.ReadSInt16();
    for (std::int32_t& word : block.spareWords) {
        word = stream.ReadSInt32();
    }
    block.infoWindowViewport = stream.ReadUInt8();
    block.toolbar = stream.ReadUInt8();
    block.dragFullWindows = stream.ReadUInt8();
    block.spareFlag = stream.ReadUInt8();
    block.advanceTimeDuringHandDrag = stream.ReadUInt8();
    block.printWithViewProportions = stream.ReadUInt8();
    ReadFlags(stream, block.spareFlagsSet);
    ReadFlags(stream, block.spareFlagsClear);
    block.toolTips = stream.ReadUInt8();
    block.defaultOrientation = stream.ReadSInt32();
    block.defaultFlip = stream.ReadSInt32();
}

void WriteSavedStateBlock(LStream& stream, const SavedStateBlock& block)
{
    stream.WriteSInt32(block.firstWord);
    WriteFlag(stream, block.selectFoundObjects);
    WriteFlag(stream, block.selectCentredObjects);
    stream.WriteDouble(block.homeGazeAzimuth);
    stream.WriteDouble(block.homeGazeAltitude);
    stream.WriteSInt16(block.optionsPanelIndex);
    WriteFlag(stream, block.scrollBars);
    WriteFlag(stream, block.colourDepthReminder);
    // The byte is widened again to the 32 bits ReadLowByte expects; writing a single byte would
    // shift every field after it by three.
    stream.WriteInt32(block.savedTool);
    stream.WriteSInt16(block.planetSettingsTab);
    stream.WriteSInt16(block.messierSettingsTab);
    stream.WriteSInt16(block.spareTab);
    stream.WriteSInt16(block.constellationSettingsTab);
    stream.WriteSInt16(block.cometSettingsTab);
    WriteFlag(stream, block.highlightName);
    WriteFlag(stream, block.highlightBoundary);
    WriteFlag(stream, block.highlightFigure);
    WriteFlag(stream, block.highlightPicture);
    stream.WriteInt32(block.timeStepUnit);
    stream.WriteSInt32(block.timeStepCount);
    stream.WriteSInt32(block.flowMode);
    stream.WriteInt32(block.screenMode);
    stream.WriteSInt16(block.altitudeFormat);
    stream.WriteSInt16(block.azimuthFormat);
    stream.WriteSInt16(block.rightAscensionFormat);
    stream.WriteSInt16(block.declinationFormat);
    WriteFlag(stream, block.labelArrows);
    stream.WriteDouble(block.standardFieldOfView);
    stream.WriteInt16(block.highlightColour.red);
    stream.WriteInt16(block.highlightColour.green);
    stream.WriteInt16(block.highlightColour.blue);
    stream.WriteSInt16(block.soundSetItem);
    for (const std::int32_t word : block.spareWords) {
        stream.WriteSInt32(word);
    }
    WriteFlag(stream, block.infoWindowViewport);
    WriteFlag(stream, block.toolbar);
    WriteFlag(stream, block.dragFullWindows);
    WriteFlag(stream, block.spareFlag);
    WriteFlag(stream, block.advanceTimeDuringHandDrag);
    WriteFlag(stream, block.printWithViewProportions);
    WriteFlags(stream, block.spareFlagsSet);
    WriteFlags(stream, block.spareFlagsClear);
    WriteFlag(stream, block.toolTips);
    stream.WriteSInt32(block.defaultOrientation);
    stream.WriteSInt32(block.defaultFlip);
}

// Assigns a fresh record instead of clearing field by field, so a field added to the struct is
// covered too.
void ClearWindowPlacement(WindowPlacement& placement)
{
    placement = WindowPlacement {};
}

// Changes nothing and covers only some fields; the ranges of the others are left to
// ReplaceOutOfRangePreferences.
void CheckPreferenceRecords(const PreferencesBlock& preferences, const SavedStateBlock& savedState)
{
    Require(Within(preferences.elevationStep, 0.0, kLargestStep));
    Require(Within(preferences.zoomStep, 0.0, kLargestStep));
    // The cast makes a negative length fail as well: -1 becomes 4294967295, far above the limit.
    Require(static_cast<std::uint32_t>(preferences.planetPathLength) <= kLargestCount);
    Require(static_cast<std::uint32_t>(preferences.undoLevels) <= kLargestCount);
    Require(IsFlag(preferences.reservedFlag));
    Require(IsAngleWithinBounds(savedState.homeGazeAzimuth) && IsAngleWithinBounds(savedState.homeGazeAltitude)
            && IsAngleWithinBounds(savedState.standardFieldOfView));
    Require(Within(savedState.timeStepCount, -kLargestTimeStepCount, kLargestTimeStepCount));
    // The type is named because the field has 16 bits and the bounds have 32, so the compiler
    // could not deduce a single one.
    Require(Within<std::int32_t>(savedState.soundSetItem, -kLargestSoundSetItem, kLargestSoundSetItem));
    Require(IsFlag(savedState.printWithViewProportions));
    Require(IsFlag(preferences.reservedFlag));
}

void ReplaceOutOfRangePreferences(PreferencesBlock& preferences, SavedStateBlock& savedState)
{
    // Freshly made blocks supply the fallbacks, the same values that
    // TPreferenceStore::SetDefaultPreferences assigns.
    const PreferencesBlock preferenceDefaults;
    const SavedStateBlock stateDefaults;

    // The ratio is derived again from the step, which the checks have bounded, rather than set to
    // a fixed default. 0 is kept, 1 is not, and the negated form catches NaN too.
    if (!(0.0 <= preferences.elevationStepRatio && preferences.elevationStepRatio < 1.0)) {
        preferences.elevationStepRatio = ElevationStepRatio(preferences.elevationStep);
    }
    KeepWithin(preferences.panningSpeed, kSlowestPanningSpeed, kFastestPanningSpeed, preferenceDefaults.panningSpeed);
    // Must not stay negative, since CopyPreferencesToApplication casts it to unsigned. Here 0 is
    // allowed, while the interval below must be at least 1.
    if (preferences.animationDelay < 0) {
        preferences.animationDelay = 0;
    }
    if (preferences.realTimeUpdateInterval < 1) {
        preferences.realTimeUpdateInterval = preferenceDefaults.realTimeUpdateInterval;
    }
    KeepWithin(preferences.sunHaloMode, kFirstSunHaloMode, kLastSunHaloMode, preferenceDefaults.sunHaloMode);

    // Only the lower end is tested here; a large index passes.
    if (savedState.optionsPanelIndex < 1) {
        savedState.optionsPanelIndex = stateDefaults.optionsPanelIndex;
    }
    KeepWithin(savedState.savedTool, std::uint8_t {0}, kLastTool, stateDefaults.savedTool);
    // A negative tab goes to 0 without asking the defaults. The spare tab is left as it was read.
    for (std::int16_t* tab : {&savedState.planetSettingsTab, &savedState.messierSettingsTab,
                              &savedState.constellationSettingsTab, &savedState.cometSettingsTab}) {
        if (*tab < 0) {
            *tab = 0;
        }
    }
    KeepWithin(savedState.timeStepUnit, kFirstStepUnit, kLastStepUnit, stateDefaults.timeStepUnit);
    KeepWithin(savedState.flowMode, kFlowBackward, kFlowRealTime, stateDefaults.flowMode);
    KeepWithin(savedState.screenMode, std::uint8_t {0}, kLastScreenMode, stateDefaults.screenMode);
    KeepWithin(savedState.altitudeFormat, kFirstAngleFormat, kLastAngleFormat, stateDefaults.altitudeFormat);
    // Not a plain range: 4 lies between valid styles and must still take the default.
    if (!IsAzimuthFormat(savedState.azimuthFormat)) {
        savedState.azimuthFormat = stateDefaults.azimuthFormat;
    }
    KeepWithin(savedState.rightAscensionFormat, kFirstAngleFormat, kLastAngleFormat,
               stateDefaults.rightAscensionFormat);
    KeepWithin(savedState.declinationFormat, kFirstAngleFormat, kLastAngleFormat, stateDefaults.declinationFormat);
    // The checks let through angles up to a million, so the real range is applied here: above 0,
    // up to and including a full circle. Both 0 and 7.0 take the default, as 7.0 exceeds 2 pi
    // (about 6.283).
    if (!(0.0 < savedState.standardFieldOfView && savedState.standardFieldOfView <= kTwoPi)) {
        savedState.standardFieldOfView = stateDefaults.standardFieldOfView;
    }
    KeepWithin(savedState.defaultOrientation, kCmdOrientLocal, kCmdOrientGalactic, stateDefaults.defaultOrientation);
    KeepWithin(savedState.defaultFlip, kCmdFlipHorizontal, kCmdFlipNone, stateDefaults.defaultFlip);
}

void WritePlanetListExpansion(LStream& stream, const TSolarBodyRecord& root)
{
    stream.WriteInt32(kPlanetListFormat);
    root.WriteVisibility(stream);
    // The closing id of 0, where a reader stops.
    stream.WriteInt32(0);
}

void ReadPlanetListExpansion(LStream& stream, std::int32_t length, TSolarBodyRecord& root)
{
    // Fewer than 4 bytes cannot hold the format number. The upper limit also bounds the buffer
    // allocated from a length that comes from the file.
    if (length < 4 || length > kLargestPlanetList) {
        return;
    }
    // The item is read whole first, so that the list ends at the item's end.
    std::vector<char> bytes(static_cast<std::size_t>(length));
    stream.ReadBlock(bytes.data(), length);
    LHandleStream item;
    item.WriteBlock(bytes.data(), length);
    // Writing left the marker behind the copied bytes; without this step the format would be read
    // from the end.
    item.SetMarker(0, platform::PositionMode::FromStart);
    if (item.ReadInt32() != kPlanetListFormat) {
        return;
    }
    // Flags already set before the item ran out stay set, as nothing here takes them back. The
    // copying above lies outside this block, so a failure there reaches the caller.
    try {
        TSolarBodyRecord::ReadVisibility(root, item);
    } catch (const platform::CodeException&) {
        // A list without its closing 0 ends with the item.
    }
}
