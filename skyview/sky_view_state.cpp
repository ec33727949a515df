#include <cmath>
#include <memory>

#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The first document versions whose view state holds the flip Boolean and
// the flip command.
constexpr std::int32_t kFirstVersionWithFlipFlag = 4;
constexpr std::int32_t kFirstVersionWithFlipMode = 9;

double ReadCheckedDouble(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(double));
    const double value = stream.ReadDouble();
    if (!std::isfinite(value)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return value;
}

// The selected object's record, its class id first; null when the class is
// unknown, not a selection, or its record cannot be made back.
std::unique_ptr<TSkyObjectSelection> ReadSelectedObject(LStream& stream)
{
    try {
        return ReadSkyObjectSelection(stream);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void TSkyView::ReadViewState(LStream& stream, std::int32_t version)
{
    bool flipFlag = false;
    if (version >= kFirstVersionWithFlipFlag) {
        stream.CheckBytesLeft(1);
        flipFlag = stream.ReadUInt8() != 0;
    }
    std::int32_t flipMode = flipFlag ? kCmdFlipHorizontal : kCmdFlipNone;
    if (version >= kFirstVersionWithFlipMode) {
        stream.CheckBytesLeft(sizeof(std::int32_t));
        flipMode = stream.ReadSInt32();
    }
    const double altitude = ReadCheckedDouble(stream);
    const double azimuth = ReadCheckedDouble(stream);
    const double fieldOfView = ReadCheckedDouble(stream);
    if (!(fieldOfView > 0.0)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    stream.CheckBytesLeft(sizeof(std::int32_t));
    const bool hasSelection = stream.ReadSInt32() == 1;
    std::unique_ptr<TSkyObjectSelection> selected = hasSelection ? ReadSelectedObject(stream) : nullptr;

    SetFlipMode(flipMode);
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    const std::int16_t code = frames != nullptr ? frames->GetFrameCode() : kFrameLocal;
    projection_->SetGazeDirection(code, SphericalPosition(azimuth, altitude, 1.0), false);
    ApplyFieldOfView(ScaleForFieldOfView(fieldOfView), false);
    SetSelection(nullptr, false, false);
    if (selected != nullptr) {
        SetSelection(std::move(selected), false, false);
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
    stream.WriteDouble(projection_->GetRadiansPerPixel() * size.width);
    stream.WriteSInt32(selection_ != nullptr ? 1 : 0);
    if (selection_ != nullptr) {
        selection_->Write(stream);
    }
}
