#pragma once

#include <cstdint>
#include <memory>

#include "framework/windows/window.h"
#include "platform/four_cc.h"

class LPascalString;
class LStream;
class TInfoCentreButton;
class TSkyObjectSelection;
class TSkyState;
class TSkyView;

// The information window of one sky object: its name, a button that centres
// it, the facts of its kind (filled by the kind's class) and, for most
// kinds, the position section with a small sky view of its own. It owns two
// sky states: the one it shows, a snapshot of the sky it was opened from
// with its clock stopped, and a second one that only the rise-and-set
// search uses. Times, locations and objects dragged onto it change the
// shown state only; the sky it came from no longer drives it.
class TInfoWindow : public LWindow {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("GetI");
    static constexpr std::uint32_t kInfoWindowKind = kClassID;

    // Where every information window opens on the screen.
    static constexpr std::int16_t kOpeningLeft = 90;
    static constexpr std::int16_t kOpeningTop = 55;

    // The window of a layout: its drop target, both sky states, listed among
    // the open information windows, at the opening place. Nothing is shown
    // before BuildContents.
    explicit TInfoWindow(LStream& stream);
    // Leaves the Window menu and the list of open information windows, then
    // deletes the centre button, the panes (the viewport among them) and
    // both sky states, in that order.
    ~TInfoWindow() override;
    TInfoWindow(const TInfoWindow&) = delete;
    TInfoWindow& operator=(const TInfoWindow&) = delete;

    // Fills the window for the selection: keeps the select flag and a copy
    // of the object, makes the centre button and the name caption, titles
    // the window and adds it to the Window menu, shows the object's layer in
    // the shown state (selecting the object there with select), and takes
    // the source view's location and time when there is a source view. A
    // kind's class calls this first, then fills its own fields.
    virtual void BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView);
    // Whether the kind makes its object the selection of the shown state too
    // (the select flag the opening passes to BuildContents); none here.
    virtual bool SelectsItsObject() const { return false; }
    // Whether an object dragged onto the window can be centred in it: only
    // its own object, and only with a viewport of some size.
    virtual bool AcceptsCentreDrop(const TSkyObjectSelection* object);
    // Centres the object in the viewport as one "Centre Object" step of the
    // shown state, locked on it; nothing without a viewport.
    virtual void CentreDropped(const TSkyObjectSelection& object, bool magnify);

    // Builds the position section at the bottom of the window and makes its
    // small sky view the window's viewport.
    void CreatePositionSection(TSkyView* sourceView);

    // Whether the window describes that object; false for none.
    bool ShowsObject(const TSkyObjectSelection* object) const;

    // The state the window shows and describes, and the one of the search.
    TSkyState& GetSkyState() const { return *skyState_; }
    TSkyState& GetSearchState() const { return *searchState_; }
    // The window's copy of its object; null before BuildContents.
    TSkyObjectSelection* GetObject() const { return object_.get(); }
    // Whether the object is also the selection of the shown state.
    bool GetSelectFlag() const { return select_; }
    // The small sky view (owned by the pane tree); null for none. A view of
    // zero size counts as none. Drops of a location with Alt turn it to the
    // gaze of the location's view.
    void SetViewport(TSkyView* viewport);
    TSkyView* Viewport() const;
    // The window's frame height (the content area's), where the sections
    // below the kind's fields are placed.
    std::int16_t FrameHeight() const;
    // The centre button; null before BuildContents.
    TInfoCentreButton* GetCentreButton() const { return centreButton_; }

    std::uint32_t KindCode() const override { return kInfoWindowKind; }
    // The windows' grey under every pane.
    void DrawSelf() override;

private:
    void MakeCentreButton();
    void MakeNameCaption(const LPascalString& name);
    // Takes the source view's viewing location and time into the shown state.
    void TakeLocationAndTime(TSkyView& sourceView);
    // A fresh sky under the window: the working options, no orbits shown.
    std::unique_ptr<TSkyState> MakeSnapshotState();

    std::unique_ptr<TSkyState> skyState_;
    std::unique_ptr<TSkyState> searchState_;
    std::unique_ptr<TSkyObjectSelection> object_;
    TInfoCentreButton* centreButton_ = nullptr;
    TSkyView* viewport_ = nullptr;
    bool select_ = false;
    bool inWindowMenu_ = false;
};
