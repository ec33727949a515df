/*
 * Holds a fixed point in space as an equatorial vector in au and lets it be stored, cloned,
 * described and moved. The methods share position_: elevation is its length, and the info line
 * shows its ecliptic form. Reading takes the base's part first and then three doubles, in the
 * order WriteToStream puts them. The position setters and ReadFromStream finish with Changed(),
 * while SetElevation broadcasts its own message.
 */
#include "astro/space_location.h"

#include <cmath>

#include "astro/astro_strings.h"
#include "astro/core/constants.h"
#include "astro/core/j2000_ecliptic.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/onscreen_info_layer.h"
#include "astro/ports/sky_state.h"

namespace {

constexpr std::int16_t kSpaceLocationTexts = 10035;
constexpr std::int16_t kSpaceViewingFromText = 7;

void AppendNumber(LPascalString& line, double value)
{
    LPascalString255 number;
    number.AssignReal(value, 0, 10);
    line.Append(number);
}

} // namespace

// Each constructor sets the class id and kind after its base has run, so the values of the most
// derived class stand.
TSpaceLocation::TSpaceLocation(TSkyStateInterface* owner) : TViewingLocation(owner)
{
    classId_ = kClassId;
    kind_ = kKind;
}

TSpaceLocation::TSpaceLocation(const TSpaceLocation& source, TSkyStateInterface* owner)
    : TViewingLocation(source, owner), position_(source.position_)
{
    classId_ = kClassId;
    kind_ = kKind;
}

TSpaceLocation::TSpaceLocation(LStream& stream, TSkyStateInterface* owner) : TViewingLocation(stream, owner)
{
    classId_ = kClassId;
    kind_ = kKind;
    // Only the position is left to read: the base constructor has already taken the name field,
    // and ReadFromStream would take it again.
    ReadPosition(stream);
}

void TSpaceLocation::ReadPosition(LStream& stream)
{
    stream.CheckBytesLeft(24);
    // Filled locally and assigned at the end, so a throw leaves the old position_ whole.
    Vector3 position;
    position.x = stream.ReadDouble();
    position.y = stream.ReadDouble();
    position.z = stream.ReadDouble();
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    position_ = position;
}

void TSpaceLocation::ReadFromStream(LStream& stream)
{
    TViewingLocation::ReadFromStream(stream);
    ReadPosition(stream);
    Changed();
}

void TSpaceLocation::WriteToStream(LStream& stream) const
{
    TViewingLocation::WriteToStream(stream);
    stream.WriteDouble(position_.x);
    stream.WriteDouble(position_.y);
    stream.WriteDouble(position_.z);
}

TViewingLocation* TSpaceLocation::Clone(TSkyStateInterface* owner) const
{
    return new TSpaceLocation(*this, owner);
}

void TSpaceLocation::GetPosition(Vector3& position, double /*precision*/)
{
    position = position_;
}

void TSpaceLocation::Describe(LPascalString& text) const
{
    text.AssignFromResource(kSpaceLocationTexts, kSpaceViewingFromText);
    LPascalString255 name;
    GetName(name);
    text.Append(name);
}

void TSpaceLocation::SetElevation(double metres)
{
    if (metres > kMaximumElevation) {
        metres = kMaximumElevation;
    } else if (metres < GetMinimumElevation()) {
        metres = GetMinimumElevation();
    }
    // Scales the whole vector: a point 2 au out, given the metres of 1 au, has each coordinate
    // halved.
    SetVectorLength(position_, metres * kAuPerMetre);
    BroadcastMessage(kMsgElevationChanged, nullptr);
}

double TSpaceLocation::GetElevation() const
{
    return VectorLength(position_) * kMetresPerAu;
}

void TSpaceLocation::DrawInfoLines(TOnscreenInfoLayerInterface& layer, bool withName, bool withPosition, bool /*withDate*/)
{
    LPascalString255 line;
    if (withName) {
        Describe(line);
        line.Append("   ", 3);
    }
    if (withPosition) {
        // The conversion works in place, so a copy is turned and position_ stays equatorial.
        Vector3 ecliptic = position_;
        EquatorialToEcliptic(ecliptic);
        line.Append(LPascalString255(kLocationAxisTexts, kAxisXText));
        AppendNumber(line, ecliptic.x);
        line.Append("   ", 3);
        line.Append(LPascalString255(kLocationAxisTexts, kAxisYText));
        AppendNumber(line, ecliptic.y);
        line.Append("   ", 3);
        line.Append(LPascalString255(kLocationAxisTexts, kAxisZText));
        AppendNumber(line, ecliptic.z);
    }
    if (withName || withPosition) {
        layer.DrawLine(line);
    }
}

// The frame does not depend on position_, so moving the point leaves it valid.
void TSpaceLocation::RecomputeLocalFrame()
{
    localFrame_ = FixedTransposeMatrix(kJ2000EclipticMatrix);
    localFrameStale_ = false;
}

void TSpaceLocation::SetPosition(const Vector3& equatorial)
{
    position_ = equatorial;
    Changed();
}

void TSpaceLocation::SetPositionFromEcliptic(const Vector3& ecliptic)
{
    Vector3 equatorial = ecliptic;
    // Without an owner or its reference frames the vector is stored unrotated.
    if (owner_ != nullptr && owner_->GetReferenceFrames() != nullptr) {
        owner_->GetReferenceFrames()->EclipticToEquatorial(equatorial);
    }
    position_ = equatorial;
    Changed();
}
