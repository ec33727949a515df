/*
 * Stores a view's flip mode, gaze, field of view and selection in a stream and sets them again
 * from one. The order of the writes is the stored format, and the version passed in decides which
 * flip fields are written, so reading needs the version that was used for writing.
 */
#include <cmath>
#include <memory>

#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_document_file.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

void TSkyView::ReadViewState(LStream& stream, std::int32_t version)
{
    SkyViewStateRecord record = ReadSkyViewStateRecord(stream, version);
    SetFlipMode(record.flipMode);
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    const std::int16_t code = frames != nullptr ? frames->GetFrameCode() : kFrameLocal;
    projection_->SetGazeDirection(code, SphericalPosition(record.azimuth, record.altitude, 1.0), false);
    ApplyFieldOfView(ScaleForFieldOfView(record.fieldOfView), false);
    // Cleared first, so that a record without a selection leaves the view with none.
    SetSelection(nullptr, false, false);
    if (record.selection != nullptr) {
        SetSelection(std::move(record.selection), false, false);
    }
}

void TSkyView::WriteViewState(LStream& stream, std::int32_t version)
{
    if (version >= kFirstVersionWithFlipFlag) {
        stream.WriteBoolean(flipMode_ == kCmdFlipHorizontal);
    }
    if (version >= kFirstVersionWithFlipMode) {
        stream.WriteSInt32(flipMode_);
    }
    const SphericalPosition gaze = projection_->GetDirection();
    stream.WriteDouble(gaze.latitude);
    stream.WriteDouble(gaze.longitude);
    SDimension16 size;
    GetFrameSize(size);
    // The angle across the view is stored, not the scale, so it does not depend on the window's
    // width alone: 0.001 radians per pixel over 800 pixels is 0.8.
    stream.WriteDouble(projection_->GetRadiansPerPixel() * size.width);
    stream.WriteSInt32(selection_ != nullptr ? 1 : 0);
    if (selection_ != nullptr) {
        selection_->Write(stream);
    }
}
