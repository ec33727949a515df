#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "astro/ports/preference_records.h"
#include "framework/ports/program_values.h"
#include "platform/four_cc.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"

class LFile;
class LHandleStream;
class LStream;
class TSkyView;

// The sky document file (".ovf"): big-endian, written in one piece.
//   version          u32, 20 written, 2-20 read
//   placement        10 bytes from version 20: the window's content
//                    rectangle (s16 top, left, bottom, right), shown u8,
//                    zoomed u8
//   sky state        the state's own record in that version
//   view count       u32 from version 3: 0 is refused, other values ignored
//   view states      the first is read, the rest ignored; in version 2 the
//                    one view block sits inside the sky state's record,
//                    where the state's reader leaves the marker
// Every field's bytes must remain before it is read, and doubles must be
// finite; a fault throws 'asrt'.

inline constexpr std::int32_t kSkyDocumentVersion = kCurrentStreamVersion;
inline constexpr std::int32_t kOldestSkyDocumentVersion = 2;
inline constexpr std::int32_t kFirstVersionWithPlacement = 20;
inline constexpr std::int32_t kFirstVersionWithViewCount = 3;
// The first versions whose view state holds the flip Boolean and the flip
// command.
inline constexpr std::int32_t kFirstVersionWithFlipFlag = 4;
inline constexpr std::int32_t kFirstVersionWithFlipMode = 9;
inline constexpr platform::FourCC kSkyDocumentType = platform::MakeFourCC("xDOC");
// A type of '****' given to Save As means the document type.
inline constexpr platform::FourCC kAnyFileType = platform::MakeFourCC("****");

// The largest document read into memory.
inline constexpr std::int32_t kMaxSkyDocumentBytes = 16 * 1024 * 1024;

// The head of a document: its version and, from version 20, the placement.
struct SkyDocumentHead {
    std::int32_t version = kSkyDocumentVersion;
    std::optional<WindowPlacement> placement;
};

// The view-state record as the file holds it: the check of a document
// reads it and lets it go, a sky view reads it and takes it.
struct SkyViewStateRecord {
    std::int32_t flipMode = 0;
    double altitude = 0.0;
    double azimuth = 0.0;
    double fieldOfView = 0.0;
    bool selected = false;
    // Null when nothing was selected or the selected object's record could
    // not be made back: the view opens without a selection.
    std::unique_ptr<TSkyObjectSelection> selection;
};

// What a check of a whole document found: the head, where the sky state's
// record starts and what its reading needs, and where the first view state
// starts.
struct SkyDocumentCheck {
    SkyDocumentHead head;
    std::int32_t skyStateStart = 0;
    SkyRecordCheck sky;
    std::int32_t viewStateStart = 0;
};

// The whole data fork of the file in a stream at offset 0; longer than
// kMaxSkyDocumentBytes is refused with 'asrt'. The data fork is opened and
// closed here.
std::unique_ptr<LHandleStream> ReadSkyDocumentBytes(LFile& file);

// One view-state record of that version.
SkyViewStateRecord ReadSkyViewStateRecord(LStream& stream, std::int32_t version);

// Checks the whole document from the stream's start: the version
// (kErrOlderFileVersion below 2, kErrNewerFileVersion above 20), the
// placement, the sky state's record through the state without changing it,
// the view count and the first view state; the stream's marker is left at
// that view state. Throws on the first fault. A document that passes is read
// from it: the sky's record (ReadChecked or ReadNew), then the view state.
SkyDocumentCheck CheckSkyDocument(LStream& stream, TSkyState& state);

// Writes the document of version 20: the placement, the state and the one
// view that shows it.
void WriteSkyDocument(LStream& stream, const WindowPlacement& placement, TSkyState& state, TSkyView& view);
