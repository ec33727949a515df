#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/vector3.h"
#include "skyview/view_action.h"

class TSkyObjectSelection;
class TSkyViewLinkInterface;
class TViewingLocation;

// Where a view looked: a direction and the frame code it was taken in.
struct SavedGaze {
    SphericalPosition direction;
    std::int16_t frameCode = 1;
};

// The undo texts' item of a scroll ("Undo Scroll" / "Redo Scroll").
inline constexpr std::int16_t kScrollUndoTextIndex = 2;

// The gaze of the view's projection in the frame of the orientation in
// force, with that frame's code.
SavedGaze TakeGaze(TSkyViewLinkInterface& view);

// A scroll of a view: swaps the view's gaze, and the object the view has
// selected. The action keeps the view's serial, never the view: at a swap it
// finds the view again, or the view now showing its sky, and without either
// it leaves its saved view values as they are.
class TScrollAction : public TViewAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("SCRO");

    TScrollAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                  std::unique_ptr<TSkyObjectSelection> viewSelection, std::int16_t stringIndex, bool done);
    ~TScrollAction() override;

protected:
    TScrollAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                  std::unique_ptr<TSkyObjectSelection> viewSelection, std::int16_t stringIndex, bool done);

    void Swap() override;
    TSkyState* GetTagState() const override { return &state_; }
    // The view the action acts on: its own while it exists, else the first
    // showing its sky; null when there is none.
    TSkyViewLinkInterface* FindView() const;
    // The gaze and the view's selected object; the state is broadcast as
    // changed.
    void SwapScroll(TSkyViewLinkInterface& view);
    TSkyState& GetState() const { return state_; }

private:
    TSkyState& state_;
    std::uint32_t viewSerial_;
    SavedGaze gaze_;
    std::unique_ptr<TSkyObjectSelection> viewSelection_;
};

// A change of the selection, with the view's scroll.
class TSelectAction : public TScrollAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("SELE");

    TSelectAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                  std::unique_ptr<TSkyObjectSelection> viewSelection,
                  std::vector<std::unique_ptr<TSkyObjectSelection>> selection, std::int16_t stringIndex, bool done);
    ~TSelectAction() override;

protected:
    TSelectAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                  std::unique_ptr<TSkyObjectSelection> viewSelection,
                  std::vector<std::unique_ptr<TSkyObjectSelection>> selection, std::int16_t stringIndex, bool done);

    void Swap() override;
    // The selection list, then the scroll when a view is found.
    void SwapSelection(TSkyViewLinkInterface* view);

private:
    std::vector<std::unique_ptr<TSkyObjectSelection>> selection_;
};

// A selection that also changes the field of view: Find, centring, locks.
class TSelectZoomAction : public TSelectAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("SZOO");

    TSelectZoomAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                      std::unique_ptr<TSkyObjectSelection> viewSelection,
                      std::vector<std::unique_ptr<TSkyObjectSelection>> selection, double fieldOfView,
                      std::int16_t stringIndex, bool done);

protected:
    TSelectZoomAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                      std::unique_ptr<TSkyObjectSelection> viewSelection,
                      std::vector<std::unique_ptr<TSkyObjectSelection>> selection, double fieldOfView,
                      std::int16_t stringIndex, bool done);

    void Swap() override;
    void SwapSelectZoom(TSkyViewLinkInterface* view);

private:
    double fieldOfView_;
};

// A change of the field of view, with the view's scroll.
class TZoomAction : public TScrollAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("ZOOM");

    TZoomAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                std::unique_ptr<TSkyObjectSelection> viewSelection, double fieldOfView, std::int16_t stringIndex,
                bool done);

protected:
    void Swap() override;

private:
    double fieldOfView_;
};

// Return Home: the location, time and flow mode of the home sky, with the
// selection, scroll and field of view.
class THomeLocationAction : public TSelectZoomAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("HOME");

    THomeLocationAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                        std::unique_ptr<TSkyObjectSelection> viewSelection,
                        std::vector<std::unique_ptr<TSkyObjectSelection>> selection, double fieldOfView,
                        double julianDay, std::int32_t flowMode, std::unique_ptr<TViewingLocation> location,
                        std::int16_t stringIndex, bool done);
    ~THomeLocationAction() override;

protected:
    void Swap() override;

private:
    double julianDay_;
    std::int32_t flowMode_;
    std::unique_ptr<TViewingLocation> location_;
};
