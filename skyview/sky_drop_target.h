#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "framework/dragdrop/ole_drop_target.h"
#include "platform/four_cc.h"

class LWindow;
class TLocationDragSource;
class TSkyDocument;
class TSkyObjectSelection;
class TSkyState;
class TSkyView;
class TTimeDragSource;

// What a window showing a sky accepts when something is dragged onto it: a
// time or a viewing location from another sky's status pane, and an object
// to centre. The plug-ins are asked first and may take a drag over: while
// they have, the object under the pointer is highlighted exclusive-or in
// the window, flashed when dropped, handed to the plug-ins with the drop and
// then selected. Each drop plays its sound and leaves one undoable step per
// change it made.
class TSkyDropTarget : public LOleDropTarget {
public:
    // view may be null for a window without a sky view.
    TSkyDropTarget(LWindow& window, TSkyState& state, TSkyView* view);
    ~TSkyDropTarget() override;

    // Whether the drag, entering at the global point, can be dropped here;
    // kept for the moves over the window that follow.
    virtual bool CanAccept(LOleDataObject& data, std::uint16_t keyState, platform::ToolboxPoint point);
    // Whether an object dragged here (null: the gaze of a dragged location)
    // can be centred; a window with a sky view can.
    virtual bool AcceptsCentreDrop(const TSkyObjectSelection* object);
    // Centres the object in the view as one undoable step, selecting it;
    // magnify zooms to the object.
    virtual void CentreDropped(const TSkyObjectSelection& object, bool magnify);

    // LOleDropTarget
    void DragEnter(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                   platform::DropEffect& effect) override;
    void DragOver(std::uint16_t keyState, platform::ToolboxPoint point, platform::DropEffect& effect) override;
    void DragLeave() override;
    void Drop(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
              platform::DropEffect& effect) override;

    bool IsTakenOverByPlugIn() const { return takenOverByPlugIn_; }
    // The object highlighted under the pointer; null when none.
    const TSkyObjectSelection* GetFeedbackObject() const { return feedback_.get(); }

    // Ticks between the drawings of a dropped object's flash.
    static constexpr std::uint32_t kFlashTicks = 6;

protected:
    // The drop of the program's own flavours: what the plug-ins are told,
    // then the time, location or object. True when something was dropped.
    bool DropSkyData(LOleDataObject& data, std::uint16_t keyState);
    TSkyState& GetSkyState() const { return state_; }

private:
    // The global point in the view's local coordinates; false without a view
    // or when the point lies outside it.
    bool ViewPointOf(platform::ToolboxPoint globalPoint, platform::ToolboxPoint& viewPoint) const;
    // The object under a point of the view: the one hit, or in a view wider
    // than the field limit the constellation there; null when none.
    std::unique_ptr<TSkyObjectSelection> FeedbackObjectAt(platform::ToolboxPoint viewPoint);
    // Moves the highlight to the object under the pointer.
    void TrackFeedback(platform::ToolboxPoint globalPoint);
    // Draws the object's highlight exclusive-or into the window: a second
    // drawing takes it off again.
    void DrawFeedback(TSkyObjectSelection& object);
    // Takes a shown highlight off the window and forgets its object.
    void RemoveFeedback();
    // Flashes the highlighted object: seven exclusive-or drawings with waits
    // between them.
    void FlashFeedback();
    void DropTime(TTimeDragSource& source, std::uint16_t keyState);
    void DropLocation(TLocationDragSource& source, std::uint16_t keyState);
    // Turns the view to the source view's gaze and scale as one step.
    void TakeGazeOf(TSkyView& source);

    TSkyState& state_;
    TSkyView* view_;
    bool accepted_ = false;
    bool takenOverByPlugIn_ = false;
    std::unique_ptr<TSkyObjectSelection> feedback_;
};

// The sky window's drop target: besides the sky's own drags, a sky document
// or an options file dragged from the desktop. A document file shows its
// sky in the window's document, which keeps its own file and title; an
// options file gives the sky its display options at once, not undoably.
// With Shift held a dropped file does nothing.
class TSkyWindowDropTarget : public TSkyDropTarget {
public:
    TSkyWindowDropTarget(LWindow& window, TSkyState& state, TSkyView* view, TSkyDocument* document);

    bool CanAccept(LOleDataObject& data, std::uint16_t keyState, platform::ToolboxPoint point) override;
    void Drop(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
              platform::DropEffect& effect) override;

private:
    // An existing regular file that the drag offers, with its type when that
    // is a sky document or an options file.
    struct DroppedFile {
        std::filesystem::path path;
        platform::FourCC type = 0;
    };
    static std::optional<DroppedFile> AcceptableFileOf(const LOleDataObject& data);
    // Reads the file into the document or the sky's options; false when it
    // could not be read (its note has shown).
    bool DropFile(const DroppedFile& file);

    TSkyDocument* document_;
};
