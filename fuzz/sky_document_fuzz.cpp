// A whole sky document file as it is opened or dropped: the version, the
// placement, the sky state, the view count and the first view state. The
// file is checked against one sky state without changing it; a file that
// passes is then read into that state and its view, and must write back.

#include <cstdint>
#include <vector>

#include "framework/io/bounded_stream.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_sky.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skyview/sky_document_file.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// Made once and kept for the run, like a document's own.
TSkyState* gDocumentFuzzState = nullptr;
TSkyView* gDocumentFuzzView = nullptr;

} // namespace

FUZZ_INITIALISE(sky_document)
{
    fuzz::Initialise();
    fuzz::InitialiseSky();
    gDocumentFuzzState = new TSkyState(nullptr);
    SPaneInfo pane;
    pane.width = 320;
    pane.height = 200;
    gDocumentFuzzView =
        new TSkyView(pane, SViewInfo {320, 200, 0, 0, 1, 1, 0}, *gDocumentFuzzState, 0.0, 0.0, -1.0, false);
    return 0;
}

FUZZ_TEST_ONE_INPUT(sky_document)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    LMemoryStream memory(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // As the document reads: every read stops at the file's end.
    LBoundedStream stream(memory, memory.GetLength());
    SkyDocumentCheck check;
    try {
        check = CheckSkyDocument(stream, *gDocumentFuzzState);
    } catch (const platform::CodeException&) {
        return 0;
    }
    stream.SetMarker(check.skyStateStart, platform::PositionMode::FromStart);
    gDocumentFuzzState->ReadChecked(stream, check.head.version, check.sky);
    stream.SetMarker(check.viewStateStart, platform::PositionMode::FromStart);
    gDocumentFuzzView->ReadViewState(stream, check.head.version);
    LHandleStream written;
    WriteSkyDocument(written, check.head.placement.value_or(WindowPlacement {}), *gDocumentFuzzState,
                     *gDocumentFuzzView);
    return 0;
}
