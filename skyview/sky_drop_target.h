#pragma once

#include <cstdint>
#include <filesystem>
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
// to centre. The plug-ins are asked first and may take a drag over. Each
// drop plays its sound and leaves one undoable step per change it made.
class TSkyDropTarget : public LOleDropTarget {
public:
    // view may be null for a window without a sky view.
    TSkyDropTarget(LWindow& window, TSkyState& state, TSkyView* view);

    // Whether the drag can be dropped here; kept for the moves over the
    // window that follow.
    virtual bool CanAccept(LOleDataObject& data, std::uint16_t keyState);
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

protected:
    // The drop of the program's own flavours: what the plug-ins are told,
    // then the time, location or object. True when something was dropped.
    bool DropSkyData(LOleDataObject& data, std::uint16_t keyState);
    TSkyState& GetSkyState() const { return state_; }

private:
    void DropTime(TTimeDragSource& source, std::uint16_t keyState);
    void DropLocation(TLocationDragSource& source, std::uint16_t keyState);
    // Turns the view to the source view's gaze and scale as one step.
    void TakeGazeOf(TSkyView& source);

    TSkyState& state_;
    TSkyView* view_;
    bool accepted_ = false;
    bool takenOverByPlugIn_ = false;
};

// The sky window's drop target: besides the sky's own drags, a sky document
// or an options file dragged from the desktop. A document file shows its
// sky in the window's document, which keeps its own file and title; an
// options file gives the sky its display options at once, not undoably.
// With Shift held a dropped file does nothing.
class TSkyWindowDropTarget : public TSkyDropTarget {
public:
    TSkyWindowDropTarget(LWindow& window, TSkyState& state, TSkyView* view, TSkyDocument* document);

    bool CanAccept(LOleDataObject& data, std::uint16_t keyState) override;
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
