/*
 * Reads, checks and writes the byte layout of a sky document: version, window placement, sky
 * state, view count and one view state, with fields that older versions lack skipped. A reader
 * loads the file with ReadSkyDocumentBytes and passes over it once with CheckSkyDocument, which
 * gives back the positions of the sky state and the view state for the real reads.
 * WriteSkyDocument puts out the same order in the newest version.
 */
#include "skyview/sky_document_file.h"

#include <cmath>

#include "astro/window_placement_stream.h"
#include "framework/io/file.h"
#include "framework/io/handle_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/options_file.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The shown byte is written set and ignored when read.
constexpr std::uint8_t kPlacementShown = 1;
// One view shows a document's state.
constexpr std::uint32_t kWrittenViewCount = 1;

[[noreturn]] void RefuseDocument()
{
    platform::ThrowCode(platform::kCodeAssertion);
}

double ReadFiniteViewDouble(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(double));
    const double value = stream.ReadDouble();
    if (!std::isfinite(value)) {
        RefuseDocument();
    }
    return value;
}

WindowPlacement ReadPlacement(LStream& stream)
{
    stream.CheckBytesLeft(kWindowPlacementSize);
    WindowPlacement placement;
    ReadWindowPlacement(stream, placement);
    return placement;
}

// The window is shown as it is saved; the zoomed byte is written 0 or 1.
void WritePlacement(LStream& stream, const WindowPlacement& placement)
{
    WindowPlacement written = placement;
    written.shown = kPlacementShown;
    written.state = placement.state != 0 ? 1 : 0;
    WriteWindowPlacement(stream, written);
}

} // namespace

std::unique_ptr<LHandleStream> ReadSkyDocumentBytes(LFile& file)
{
    const platform::FileRef ref = file.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    // Closes the fork on every way out, a throw included. The catch is needed because an exception
    // leaving a destructor would end the program.
    struct ForkCloser {
        LFile& file;
        ~ForkCloser()
        {
            try {
                file.CloseDataFork();
            } catch (...) {
                // A fork only read has no write error to report.
            }
        }
    } closer{file};
    std::int32_t length = 0;
    platform::ThrowIfError(platform::GetEndOfFile(ref, length));
    // Tested before the bytes are loaded, so an oversized file is not read into memory.
    if (length < 0 || length > kMaxSkyDocumentBytes) {
        RefuseDocument();
    }
    return std::make_unique<LHandleStream>(file.ReadDataFork());
}

namespace {

// The version, refused below 2 and above 20 with their own codes, and the
// placement.
SkyDocumentHead ReadSkyDocumentHead(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(std::uint32_t));
    // Kept unsigned, so a value with the top bit set counts as a newer version, not as a negative
    // and older one. With the limits 2 and 20, 1 is refused as older and 21 as newer.
    const std::uint32_t version = stream.ReadInt32();
    if (version < static_cast<std::uint32_t>(kOldestSkyDocumentVersion)) {
        platform::ThrowCode(kErrOlderFileVersion);
    }
    if (version > static_cast<std::uint32_t>(kSkyDocumentVersion)) {
        platform::ThrowCode(kErrNewerFileVersion);
    }
    SkyDocumentHead head;
    head.version = static_cast<std::int32_t>(version);
    if (head.version >= kFirstVersionWithPlacement) {
        head.placement = ReadPlacement(stream);
    }
    return head;
}

// The view count of versions from 3; 0 is refused.
void ReadSkyDocumentViewCount(LStream& stream, std::int32_t version)
{
    if (version < kFirstVersionWithViewCount) {
        return;
    }
    stream.CheckBytesLeft(sizeof(std::uint32_t));
    // Only zero matters: a count of 3 passes just like 1, and CheckSkyDocument goes on to the
    // first view state alone.
    if (stream.ReadInt32() == 0) {
        RefuseDocument();
    }
}

} // namespace

SkyViewStateRecord ReadSkyViewStateRecord(LStream& stream, std::int32_t version)
{
    SkyViewStateRecord record;
    bool flipFlag = false;
    // Where a version has both the flag and the mode, the flag must still be read to move the
    // stream on; the mode then replaces it.
    if (version >= kFirstVersionWithFlipFlag) {
        stream.CheckBytesLeft(1);
        flipFlag = stream.ReadUInt8() != 0;
    }
    record.flipMode = flipFlag ? kCmdFlipHorizontal : kCmdFlipNone;
    if (version >= kFirstVersionWithFlipMode) {
        stream.CheckBytesLeft(sizeof(std::int32_t));
        record.flipMode = stream.ReadSInt32();
    }
    record.altitude = ReadFiniteViewDouble(stream);
    record.azimuth = ReadFiniteViewDouble(stream);
    record.fieldOfView = ReadFiniteViewDouble(stream);
    if (!(record.fieldOfView > 0.0)) {
        RefuseDocument();
    }
    stream.CheckBytesLeft(sizeof(std::int32_t));
    record.selected = stream.ReadSInt32() == 1;
    if (record.selected) {
        // An unreadable selection does not fail the document: selected stays true with a null
        // selection. It is the record's last field, so a stream left halfway through it upsets no
        // later field.
        try {
            record.selection = ReadSkyObjectSelection(stream);
        } catch (...) {
            record.selection = nullptr;
        }
    }
    return record;
}

SkyDocumentCheck CheckSkyDocument(LStream& stream, TSkyState& state)
{
    stream.SetMarker(0, platform::PositionMode::FromStart);
    SkyDocumentCheck check;
    check.head = ReadSkyDocumentHead(stream);
    check.skyStateStart = stream.GetMarker();
    check.sky = state.CheckRecord(stream, check.head.version);
    ReadSkyDocumentViewCount(stream, check.head.version);
    check.viewStateStart = stream.GetMarker();
    // Read only to have it checked; the record is dropped, and the stream goes back to where it
    // started.
    ReadSkyViewStateRecord(stream, check.head.version);
    stream.SetMarker(check.viewStateStart, platform::PositionMode::FromStart);
    return check;
}

void WriteSkyDocument(LStream& stream, const WindowPlacement& placement, TSkyState& state, TSkyView& view)
{
    // The order has to match CheckSkyDocument step by step. The newest version is written whatever
    // the document was read from, so saving an older file brings it up to date.
    stream.WriteInt32(static_cast<std::uint32_t>(kSkyDocumentVersion));
    WritePlacement(stream, placement);
    state.Write(stream, kSkyDocumentVersion);
    stream.WriteInt32(kWrittenViewCount);
    view.WriteViewState(stream, kSkyDocumentVersion);
}
