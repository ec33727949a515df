/*
 * Implements the part of a selected sky object that does not depend on its kind: its stored
 * record, its label and default answers that subclasses override. Write puts the class tag first;
 * ReadSkyObjectSelection takes that tag off the stream to choose the class, whose stream
 * constructor reads the rest. Drawing and measuring go through ProjectToView, then the layer's
 * text style and the display name. The layer id ties a selection to its layer in a sky state and
 * to its type in the installed list.
 */
#include "skydata/layers/sky_object_selection.h"

#include <cstdlib>

#include "astro/rise_transit_set.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/draw_device.h"
#include "platform/error_codes.h"
#include "skydata/layers/label_text.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"

namespace {

// Streams before this version carry a zero word after the kind.
constexpr std::int32_t kVersionWithoutPadding = 6;
// The common record after the tag: kind and layer id, and the zero word of
// older streams.
constexpr std::uint64_t kCommonRecordBytes = 6;
constexpr std::uint64_t kPaddingBytes = 2;
// A label whose point lies farther off than this is not drawn.
constexpr std::int32_t kFarthestLabelPoint = 30000;

// The draw order of a record's layer: its type's sub-id when the type draws
// at the stars or later, else the stars' order.
std::int32_t DrawOrderOfLayer(std::int32_t layerId)
{
    // With no list installed or no type of that id, the stars' order is used. A sub-id of 9600 is
    // kept, while 200 gives 9500.
    if (const TSkyLayerTypeList* types = InstalledSkyLayerTypes()) {
        if (const TSkyLayerType* type = types->FindLayerType(layerId)) {
            if (type->subId >= kDefaultSelectionDrawOrder) {
                return type->subId;
            }
        }
    }
    return kDefaultSelectionDrawOrder;
}

} // namespace

TSkyObjectSelection::TSkyObjectSelection(std::int16_t objectKind, std::int32_t objectLayerId, std::int32_t order)
    : kind(objectKind), drawOrder(order), layerId(objectLayerId)
{
}

// The fields are copied by name, so a field added to the class must be added here too or copies
// will lose it.
TSkyObjectSelection::TSkyObjectSelection(const TSkyObjectSelection& other)
    : LRegistrable(), TSkyObjectSelectionInterface(other), tag(other.tag), kind(other.kind),
      drawOrder(other.drawOrder), layerId(other.layerId)
{
}

TSkyObjectSelection::TSkyObjectSelection(LStream& stream)
{
    const bool padded = gOptionsStreamVersion < kVersionWithoutPadding;
    // The tag has already been read by the caller. Version 5 needs 8 bytes here (2 for the kind, 2
    // of padding, 4 for the layer id), version 6 needs 6.
    stream.CheckBytesLeft(kCommonRecordBytes + (padded ? kPaddingBytes : 0));
    kind = stream.ReadSInt16();
    if (padded) {
        stream.ReadSInt16();
    }
    layerId = stream.ReadSInt32();
    // The draw order is not in the record, so it is worked out again from the layer types
    // installed at the time of reading.
    drawOrder = DrawOrderOfLayer(layerId);
}

TSkyObjectSelection::~TSkyObjectSelection() = default;

void TSkyObjectSelection::Write(LStream& stream) const
{
    stream.WriteInt32(tag);
    stream.WriteSInt16(kind);
    // Must use the same version test as the stream constructor, or the layer id would be read two
    // bytes off.
    if (gOptionsStreamVersion < kVersionWithoutPadding) {
        stream.WriteSInt16(0);
    }
    stream.WriteSInt32(layerId);
}

void TSkyObjectSelection::DrawLabel(TSkyViewLayersInterface& view, bool erase)
{
    // Erasing draws nothing itself; it asks the view to refresh.
    if (erase) {
        view.Refresh();
        return;
    }
    Point16 point;
    // Projection comes first, so the point is examined only after it has succeeded. The limit of
    // 30000 stays 2767 below the largest signed 16-bit value, 32767.
    if (!ProjectToView(view, point) || std::abs(point.h) > kFarthestLabelPoint ||
        std::abs(point.v) > kFarthestLabelPoint) {
        return;
    }
    const LTextStyle traits = GetLabelTextTraits(view);
    LPascalString255 name;
    GetDisplayName(name, view.GetSkyState());
    const std::int16_t style = LabelMarkPreference() != 0 ? kLabelPointer : kLabelNoMark;
    DrawLabelText(point, name, style, traits, view.GetLabelScale());
}

void TSkyObjectSelection::DrawSelected(TSkyViewLayersInterface& view)
{
    DrawLabel(view, false);
}

void TSkyObjectSelection::PrepareCloseUp() {}

LTextStyle TSkyObjectSelection::GetLabelTextTraits(TSkyViewLayersInterface& view)
{
    // A layer missing from the state and a layer without text traits both fall through to the
    // default style.
    if (const TSkyLayer* layer = view.GetSkyState().FindLayerEntry(layerId)) {
        if (const LTextStyle* traits = layer->GetTextTraits()) {
            return *traits;
        }
    }
    return LTextStyle();
}

bool TSkyObjectSelection::GetScreenBounds(TSkyViewLayersInterface& view, std::int16_t& width, std::int16_t& ascent,
                                          std::int16_t& below, std::int16_t& leading, Point16& point)
{
    // Cleared before anything can fail, so the four sizes are zero when the answer is false.
    width = ascent = below = leading = 0;
    point = Point16();
    if (!ProjectToView(view, point)) {
        return false;
    }
    const double scale = view.GetLabelScale();
    // The style has to be applied before the measurements below, which come from the shared
    // drawing context and its current font.
    GetLabelTextTraits(view).ApplyScaled(scale);
    LPascalString255 name;
    GetDisplayName(name, view.GetSkyState());
    platform::FontMetricsInfo info;
    gDrawContext.GetFontInfo(info);
    // The width covers the name and the label mark together, with the mark following the same
    // preference as in DrawLabel.
    width = static_cast<std::int16_t>(gDrawContext.StringWidth(name.RawString()) +
                                      LabelMarkWidth(LabelMarkPreference() != 0, scale));
    ascent = info.ascent;
    // A third of the ascent, in whole numbers, is added to the descent: ascent 12 and descent 3
    // give 4 + 3 = 7.
    below = static_cast<std::int16_t>(info.ascent / 3 + info.descent);
    leading = info.leading;
    return true;
}

bool TSkyObjectSelection::ProjectToView(TSkyViewLayersInterface& view, Point16& point)
{
    FixedVector3 direction;
    GetDirection(view.GetSkyState(), direction, 0.0);
    // The direction is passed on as J2000 equatorial, so a subclass's GetDirection must answer in
    // that frame.
    return view.GetProjection()->SkyToScreenShort(kFrameEquatorJ2000, direction, point);
}

bool TSkyObjectSelection::HasInfoWindow() const
{
    // The base answers true although its OpenInfoWindow does nothing. A subclass with a window
    // overrides that method and can call OpenInfoWindowOfLayout; one without a window overrides
    // this answer.
    return true;
}

double TSkyObjectSelection::GetMagnitude(TSkyStateLayersInterface& /*state*/)
{
    return kNoSelectionValue;
}

double TSkyObjectSelection::GetAngularSize(TSkyStateLayersInterface& /*state*/)
{
    return kNoSelectionValue;
}

void TSkyObjectSelection::GetDisplayName(LPascalString& out, TSkyStateLayersInterface& state)
{
    // Falls back on the virtual GetName, so a subclass that overrides GetName alone changes the
    // labels as well.
    GetName(out, state);
}

void TSkyObjectSelection::GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/)
{
    out = "";
}

void TSkyObjectSelection::GetKindName(LPascalString& out)
{
    out = "";
}

std::int16_t TSkyObjectSelection::GetKind() const
{
    return kind;
}

std::int16_t TSkyObjectSelection::GetSoundId() const
{
    return 0;
}

double TSkyObjectSelection::GetMagnifiedFieldOfView(TSkyViewLayersInterface& view)
{
    return view.GetProjection()->GetDefaultScale();
}

bool TSkyObjectSelection::GetOwnWebAddress(LPascalString255& address) const
{
    address = "";
    return false;
}

void TSkyObjectSelection::GetExtraText(LPascalString& out)
{
    out = "";
}

void TSkyObjectSelection::OpenInfoWindow(TSkyViewLayersInterface* /*view*/) {}

std::uint8_t TSkyObjectSelection::FindRiseTransitSet(TSkyStateInterface& searchState, double& rise,
                                                     double& culmination, double& set)
{
    // The leading :: is needed because the plain name would find this member, which takes no
    // selection argument.
    return ::FindRiseTransitSet(*this, searchState, rise, culmination, set);
}

void TSkyObjectSelection::SetLayerShown(TSkyStateLayersInterface& state, bool show)
{
    // The change is made on the layer's option set, so it reaches the whole layer and not just
    // this object.
    TSkyLayer* layer = state.FindLayerEntry(layerId);
    if (layer == nullptr || layer->options == nullptr) {
        return;
    }
    if (show) {
        layer->options->Show();
    } else {
        layer->options->Hide();
    }
}

void TSkyObjectSelection::OpenInfoWindowOfLayout(std::int16_t layoutId, TSkyViewLayersInterface* view) const
{
    if (HasInfoWindow()) {
        platform::Installed<TInfoWindowOpener>::Get().OpenInfoWindow(layoutId, *this, view);
    }
}

std::uint32_t DirectionIdentityCode(const FixedVector3& direction)
{
    // The cast to unsigned comes before the shift, so a negative x does not spread its sign over
    // the bits meant for y. For example, x = 0xFFFF0000 and y = 0x00020000 give 0x0002FFFF.
    // Directions that differ only in the lower halves share a code.
    const auto upperX = static_cast<std::uint32_t>(direction.x) >> 16;
    const auto upperY = static_cast<std::uint32_t>(direction.y) >> 16;
    return upperX | (upperY << 16);
}

std::unique_ptr<TSkyObjectSelection> ReadSkyObjectSelection(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(platform::FourCC));
    const platform::FourCC classId = stream.ReadInt32();
    // The object is held as LRegistrable at first, since the tag could name a registered class
    // that is not a selection. In that case the cast gives null and made deletes the object as the
    // error is thrown.
    std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(classId, stream));
    auto* selection = dynamic_cast<TSkyObjectSelection*>(made.get());
    if (selection == nullptr) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // Ownership passes to the returned pointer, so made must let go first or the object would be
    // deleted twice.
    made.release();
    return std::unique_ptr<TSkyObjectSelection>(selection);
}
