#pragma once

#include <cstdint>

#include "platform/four_cc.h"

class LOleDataObject;
class LPane;
class TSkyObjectSelection;
class TSkyState;
class TSkyView;

// The program's own drag flavours. Their data is four bytes: the serial of
// a live drag source below, never a pointer.
inline constexpr platform::FourCC kTimeFlavour = platform::MakeFourCC("xTME");
inline constexpr platform::FourCC kLocationFlavour = platform::MakeFourCC("xLOC");
inline constexpr platform::FourCC kCentreFlavour = platform::MakeFourCC("xCEN");

// Something that can be dragged onto a sky: a time pane, a location pane,
// an object's centre button. Every source is entered in one process-wide
// registry under a serial that is never given out again, and leaves it when
// destroyed, so a drop that names a source closed during the drag finds
// nothing.
class TSkyDragSource {
public:
    TSkyDragSource();
    virtual ~TSkyDragSource();
    TSkyDragSource(const TSkyDragSource&) = delete;
    TSkyDragSource& operator=(const TSkyDragSource&) = delete;

    std::uint32_t Serial() const { return serial_; }

private:
    std::uint32_t serial_;
};

// A dragged time: the moment, and the flow that may come with it.
class TTimeDragSource : public TSkyDragSource {
public:
    // The sky whose time it shows; null for a pane outside a sky window.
    virtual TSkyState* DragSkyState() = 0;
    virtual double DragUniversalJulianDay() = 0;
    // Whether the drop takes the flow mode and the step too.
    virtual bool CarriesFlow() = 0;
    virtual std::int32_t DragFlowMode() = 0;
    virtual std::int32_t DragStepCount() = 0;
    virtual std::uint8_t DragStepUnit() = 0;
    // The object whose time it shows, for a pane without a sky (the drop
    // also centres it); null for the panes of a sky. Not owned.
    virtual TSkyObjectSelection* DragObject() = 0;
};

// A dragged viewing location: the sky holding it and, when there is one,
// the view whose gaze an Alt drop takes too.
class TLocationDragSource : public TSkyDragSource {
public:
    virtual TSkyState* DragSkyState() = 0;
    virtual TSkyView* DragSkyView() = 0;
};

// A dragged object, to be centred where it is dropped.
class TCentreDragSource : public TSkyDragSource {
public:
    // Not owned; null when the source no longer names an object.
    virtual TSkyObjectSelection* DragObject() = 0;
};

// The live source with that serial; null when there is none.
TSkyDragSource* FindDragSource(std::uint32_t serial);

// The live source named by the drag's data in the flavour: null unless the
// data holds that flavour with a four-byte serial of a live source.
TSkyDragSource* DraggedSource(const LOleDataObject& data, platform::FourCC flavour);
TTimeDragSource* DraggedTimeSource(const LOleDataObject& data);
TLocationDragSource* DraggedLocationSource(const LOleDataObject& data);
TCentreDragSource* DraggedCentreSource(const LOleDataObject& data);

// Drags the source from the pane in the flavour, carrying its serial, until
// it is dropped or cancelled; false when no drag could start.
bool StartSourceDrag(LPane& pane, platform::FourCC flavour, TSkyDragSource& source);
