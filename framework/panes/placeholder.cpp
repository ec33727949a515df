/*
 * Lends a place in a layout to one pane at a time. InstallPane saves the pane's old place, moves
 * it in and aligns or stretches it on each axis; RemovePane undoes this, and also empties the
 * place before a new install and on destruction. occupant_, formerSuperView_ and savedPlace_
 * belong together: one method sets them and the other clears them.
 */
#include "framework/panes/placeholder.h"

#include "framework/io/handle_stream.h"
#include "framework/io/stream.h"

namespace {

constexpr std::int16_t kHorizontalBits = 0x0C;
constexpr std::int16_t kVerticalBits = 0x03;

// Where one axis of a pane goes in the place, and its length there: place
// and pane lengths and the axis's two alignment bits (0 stretch, 1 centre,
// 2 start, 3 end).
struct AxisPlacement {
    std::int32_t position = 0;
    std::int16_t length = 0;
};

AxisPlacement PlaceOnAxis(std::int16_t bits, std::int16_t placeLength, std::int16_t paneLength)
{
    switch (bits) {
    case 1:
        // A place of 100 and a pane of 40 give (100 - 40) / 2 = 30.
        return {(placeLength - paneLength) / 2, paneLength};
    case 2:
        return {0, paneLength};
    case 3:
        return {placeLength - paneLength, paneLength};
    default:
        return {0, placeLength};
    }
}

} // namespace

LPlaceholder::LPlaceholder(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t defaultAlignment)
    : LView(paneInfo, viewInfo), defaultAlignment_(defaultAlignment)
{
}

LPlaceholder::LPlaceholder(LStream& stream) : LView(stream)
{
    defaultAlignment_ = stream.ReadSInt16();
}

LPlaceholder::~LPlaceholder()
{
    RemovePane();
}

void LPlaceholder::InstallPane(LPane* pane, std::int16_t alignment)
{
    if (occupant_ != nullptr) {
        RemovePane();
    }
    if (pane == nullptr) {
        return;
    }
    {
        // Must come before the pane moves, as it records the old place. The detached handle stays
        // with the placeholder until RemovePane.
        LHandleStream place;
        pane->SavePlace(place);
        savedPlace_ = place.DetachDataHandle();
    }
    occupant_ = pane;
    formerSuperView_ = pane->GetSuperView();
    pane->PutInside(this, true);

    // Resolved before the masks: -1 has all alignment bits set and would read as right and bottom.
    if (alignment == kAlignDefault) {
        alignment = defaultAlignment_;
    }
    SDimension16 place;
    GetFrameSize(place);
    SDimension16 size;
    pane->GetFrameSize(size);
    // For alignment 0x09 the horizontal bits are 0x08 >> 2 = 2, start, and the vertical bits are
    // 1, centre.
    const std::int16_t horizontalBits = static_cast<std::int16_t>((alignment & kHorizontalBits) >> 2);
    const std::int16_t verticalBits = static_cast<std::int16_t>(alignment & kVerticalBits);
    const AxisPlacement h = PlaceOnAxis(horizontalBits, place.width, size.width);
    const AxisPlacement v = PlaceOnAxis(verticalBits, place.height, size.height);
    pane->PlaceInSuperImageAt(h.position, v.position, false);
    if (h.length != size.width || v.length != size.height) {
        pane->ResizeFrameTo(h.length, v.length, false);
    }
}

LPane* LPlaceholder::RemovePane()
{
    if (occupant_ == nullptr) {
        return nullptr;
    }
    LPane* pane = occupant_;
    // The superview comes first, then the place the pane had inside it, then the state that
    // follows from it.
    pane->PutInside(formerSuperView_, false);
    {
        LHandleStream place(savedPlace_);   // frees the saved place with itself
        savedPlace_ = nullptr;
        pane->RestorePlace(place);
    }
    if (formerSuperView_ != nullptr) {
        formerSuperView_->SyncSubPaneState(pane);
    }
    occupant_ = nullptr;
    formerSuperView_ = nullptr;
    return pane;
}

void LPlaceholder::CountPanels(std::int32_t& h, std::int32_t& v)
{
    if (occupant_ == nullptr) {
        h = 1;
        v = 1;
        return;
    }
    occupant_->CountPanels(h, v);
}

bool LPlaceholder::ScrollToPanel(const SPanelSpec& panel)
{
    return occupant_ != nullptr && occupant_->ScrollToPanel(panel);
}
