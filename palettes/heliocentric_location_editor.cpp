/*
 * Lets the user edit a location's heliocentric position through two linked triples of fields,
 * Cartesian and spherical. A field's write message reaches ListenToMessage and then FieldChanged,
 * which recomputes the other triple; Commit then reads X, Y and Z back from the fields, limits the
 * distance, moves the location and broadcasts the change. A location change heard from elsewhere
 * only reloads the fields. The acceptingEdits_ flag is lowered while the editor writes fields, so
 * that its own writes are not taken for typing.
 */
#include "palettes/heliocentric_location_editor.h"

#include <cmath>
#include <utility>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/space_location.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/float_field.h"
#include "palettes/location_messages.h"
#include "palettes/pane_tool_tips.h"

namespace {

// STR# 4012 items of the six fields.
constexpr PaneToolTip kHeliocentricEditorTips[] = {
    {THeliocentricLocationEditor::kXPane, 25},      {THeliocentricLocationEditor::kYPane, 24},
    {THeliocentricLocationEditor::kZPane, 26},      {THeliocentricLocationEditor::kRadiusPane, 34},
    {THeliocentricLocationEditor::kThetaPane, 35}, {THeliocentricLocationEditor::kPhiPane, 36},
};

// The number the field's text says while it is being typed: 0 for an empty
// text or one that is not (yet) a number, such as "-". The field is left as
// it is.
double HeliocentricFieldNumber(const TFloatField* field)
{
    if (field == nullptr) {
        return 0.0;
    }
    LPascalString255 text;
    field->GetDescriptor(text);
    double value = 0.0;
    // The finite check comes on top of the scan so that no infinity or NaN from a field enters the
    // conversions.
    if (!text.ScanReal(value) || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

void ShowHeliocentricValue(TFloatField* field, double value)
{
    if (field != nullptr) {
        field->SetValue(value);
    }
}

// Whether the field is the one being typed into: the keyboard target that
// is not just giving the keyboard up.
bool HeliocentricFieldBeingTyped(const TFloatField* field)
{
    return field != nullptr && field == LCommander::GetTarget() && !field->IsLeavingTarget();
}

} // namespace

THeliocentricLocationEditor::THeliocentricLocationEditor(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo)
{
}

THeliocentricLocationEditor::THeliocentricLocationEditor(LStream& stream) : LView(stream) {}

void THeliocentricLocationEditor::FinishCreateSelf()
{
    LView::FinishCreateSelf();
    SetPaneToolTips(*this, kLocationHelpList, kHeliocentricEditorTips);
    // The tool tip table doubles as the list of fields to listen to, so an edit field without a
    // row there would not be heard. A pane that is absent or of another type is skipped here and
    // leaves its pointer below null, which the helpers read as 0 and do not write.
    for (const PaneToolTip& tip : kHeliocentricEditorTips) {
        if (auto* field = dynamic_cast<TFloatField*>(FindPaneByID(static_cast<std::int32_t>(tip.paneID)))) {
            field->AddListener(this);
        }
    }
    x_ = dynamic_cast<TFloatField*>(FindPaneByID(kXPane));
    y_ = dynamic_cast<TFloatField*>(FindPaneByID(kYPane));
    z_ = dynamic_cast<TFloatField*>(FindPaneByID(kZPane));
    radius_ = dynamic_cast<TFloatField*>(FindPaneByID(kRadiusPane));
    theta_ = dynamic_cast<TFloatField*>(FindPaneByID(kThetaPane));
    phi_ = dynamic_cast<TFloatField*>(FindPaneByID(kPhiPane));
}

void THeliocentricLocationEditor::SetLocation(TSpaceLocation* location)
{
    // A null location leaves the fields' texts as they were. Until a first real location has been
    // loaded, acceptingEdits_ stays false and write messages are ignored.
    location_ = location;
    LoadFields();
}

void THeliocentricLocationEditor::LoadFields()
{
    if (location_ == nullptr) {
        return;
    }
    acceptingEdits_ = false;
    Vector3 position;
    location_->GetEclipticPosition(position, 0.0);
    ShowHeliocentricValue(x_, position.x);
    ShowHeliocentricValue(y_, position.y);
    ShowHeliocentricValue(z_, position.z);
    const SphericalPosition spherical = CartesianToSpherical(position);
    ShowHeliocentricValue(radius_, spherical.distance);
    // The conversions work in radians, the fields in degrees.
    ShowHeliocentricValue(theta_, spherical.latitude * kDegreesPerRadian);
    ShowHeliocentricValue(phi_, spherical.longitude * kDegreesPerRadian);
    acceptingEdits_ = true;
}

bool THeliocentricLocationEditor::IsCartesianField(const TValidationField* field) const
{
    return field != nullptr && (field == x_ || field == y_ || field == z_);
}

void THeliocentricLocationEditor::FieldChanged(const TValidationField* field)
{
    if (location_ == nullptr) {
        return;
    }
    acceptingEdits_ = false;
    // Only the triple that was not edited is rewritten here, so the text under the caret stays as
    // typed.
    if (IsCartesianField(field)) {
        const Vector3 position {HeliocentricFieldNumber(x_), HeliocentricFieldNumber(y_), HeliocentricFieldNumber(z_)};
        const SphericalPosition spherical = CartesianToSpherical(position);
        ShowHeliocentricValue(radius_, spherical.distance);
        ShowHeliocentricValue(theta_, spherical.latitude * kDegreesPerRadian);
        ShowHeliocentricValue(phi_, spherical.longitude * kDegreesPerRadian);
    } else if (field != nullptr) {
        // The initialiser's order is longitude, latitude, distance, so Phi precedes Theta;
        // exchanging them would compile and silently move the point.
        const SphericalPosition spherical {HeliocentricFieldNumber(phi_) * kRadiansPerDegree,
                                           HeliocentricFieldNumber(theta_) * kRadiansPerDegree,
                                           HeliocentricFieldNumber(radius_)};
        const Vector3 position = SphericalToCartesian(spherical);
        ShowHeliocentricValue(x_, position.x);
        ShowHeliocentricValue(y_, position.y);
        ShowHeliocentricValue(z_, position.z);
    }
    // Commit takes its position from the X, Y and Z fields, so after a spherical edit they must
    // already hold the converted values.
    Commit();
    acceptingEdits_ = true;
}

// Uses location_ without a check, relying on FieldChanged to have returned early when it is null.
void THeliocentricLocationEditor::Commit()
{
    Vector3 position {HeliocentricFieldNumber(x_), HeliocentricFieldNumber(y_), HeliocentricFieldNumber(z_)};
    const double distance = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    double scale = 1.0;
    bool clamped = true;
    // These cases come first because neither can be scaled: zero would be divided by, and a
    // distance whose squares overflowed has no usable ratio.
    if (!std::isfinite(distance) || distance == 0.0) {
        position = {kMinimumDistance, 0.0, 0.0};
    } else if (distance > kMaximumDistance) {
        // Scaling all three coordinates alike keeps the direction. For X = 200000 and Y = Z = 0
        // the scale is 0.5, which puts the point at X = 100000.
        scale = kMaximumDistance / distance;
    } else if (distance < kMinimumDistance) {
        scale = kMinimumDistance / distance;
    } else {
        clamped = false;
    }
    if (scale != 1.0) {
        position = {position.x * scale, position.y * scale, position.z * scale};
    }
    if (clamped) {
        // The field being typed keeps its text: rewriting it under the
        // caret would turn what the user types into something else. It is
        // brought into line when it gives up the keyboard.
        const std::pair<TFloatField*, double> fields[] = {{x_, position.x}, {y_, position.y}, {z_, position.z}};
        for (const auto& [field, value] : fields) {
            if (!HeliocentricFieldBeingTyped(field)) {
                ShowHeliocentricValue(field, value);
            }
        }
    }
    location_->SetPositionFromEcliptic(position);
    // This is a local variable, so the pointer sent to listeners is good only until
    // BroadcastMessage returns.
    std::int32_t redrawNow = 0;
    BroadcastMessage(kMsgPanelLocationChanged, &redrawNow);
}

void THeliocentricLocationEditor::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgWriteLocationFields) {
        if (acceptingEdits_) {
            FieldChanged(static_cast<const TValidationField*>(param));
        }
    } else if (message == kMsgPanelLocationChanged) {
        // Reloading neither commits nor broadcasts, so editors that listen to each other do not
        // answer back and forth.
        LoadFields();
    }
}
