// The view state of a sky window as a sky document stores it: the first
// byte picks the document version (2 to 20), the rest is the record (flip
// mode, gaze, field of view, the selected object). It is read into one sky
// view of a sky with the background and the local guides as layers, outside
// any window; whatever it reads must write back.

#include <cstdint>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_sky.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// Made once and kept for the run, like the program's own.
TSkyView* gViewStateFuzzView = nullptr;

} // namespace

FUZZ_INITIALISE(sky_view_state)
{
    fuzz::Initialise();
    fuzz::InitialiseSky();
    auto* state = new TSkyState(nullptr);
    SPaneInfo pane;
    pane.width = 320;
    pane.height = 200;
    gViewStateFuzzView = new TSkyView(pane, SViewInfo {320, 200, 0, 0, 1, 1, 0}, *state, 0.0, 0.0, -1.0, false);
    return 0;
}

FUZZ_TEST_ONE_INPUT(sky_view_state)
{
    if (size == 0) {
        return 0;
    }
    const std::int32_t version = fuzz::kOldestDocumentVersion + data[0] % fuzz::kDocumentVersions;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    try {
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        gViewStateFuzzView->ReadViewState(stream, version);
    } catch (const platform::CodeException&) {
    }
    LHandleStream written;
    gViewStateFuzzView->WriteViewState(written, version);
    return 0;
}
