#pragma once

#include <cstdint>
#include <cstring>

#include "platform/installed.h"
#include "skydata/ports/plug_in_interface.h"

class LMenu;
class LOleDataObject;
class LPascalString;
class LPascalString255;
class TSkyObjectSelection;
class TOffscreenImage;
class TSkyStateLayersInterface;
class TSkyViewLayersInterface;

// The magnitude of a record that no layer has filled.
inline constexpr std::int32_t kUnfilledPlugInMagnitude = 999;

// Clears the record and sets its magnitude to the unfilled value.
inline void InitPlugInObjectRecord(PlugInObjectRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.magnitude = kUnfilledPlugInMagnitude;
}

// The plug-ins' answer to a drag over a sky: whether they accept it, and
// whether they take its feedback and drop over.
struct PlugInDropAnswer {
    bool accept = false;
    bool takeOver = false;
};

// The plug-in host as the drawing layers and the sky windows' drop targets
// hand it their objects and drags.
class TPlugInManagerInterface {
public:
    static constexpr const char* kServiceName = "plug-in manager";

    virtual ~TPlugInManagerInterface() = default;
    // Runs the active object tests on one drawn object; an accepted object
    // gets a marker below it.
    virtual void TestDrawnObject(PlugInObjectRecord& record) = 0;
    // Whether the drawing under way has object tests to run, as its
    // preparation found; layers describe their objects only then. A host
    // that cannot tell answers true.
    virtual bool ObjectTestsActive() const { return true; }
    // Tells the plug-ins that the sky's selection changed; the object is the
    // one selected object, or null.
    virtual void NotifySelection(TSkyStateLayersInterface& /*state*/, TSkyObjectSelection* /*object*/) {}
    // Readies the object tests for a drawing into the image.
    virtual void PrepareObjectTests(TOffscreenImage& /*image*/) {}
    // While held, the markers of accepted objects wait for DrawHeldMarkers:
    // a layer that draws its objects' pictures after testing them (the
    // stars' queued discs) holds them, so that no picture covers a marker.
    virtual void HoldMarkers() {}
    virtual void DrawHeldMarkers() {}
    // The view's gaze changed.
    virtual void ViewChanged(TSkyViewLayersInterface& /*view*/) {}
    // The active sky view changed; null when none is left.
    virtual void FrontSkyViewChanged(TSkyViewLayersInterface* /*view*/) {}
    // Asks the plug-ins about a drag over the view (null for a window
    // without one); keyState holds the modifier bits.
    virtual PlugInDropAnswer DropQuery(const LOleDataObject& /*data*/, std::uint16_t /*keyState*/,
                                       TSkyViewLayersInterface* /*view*/)
    {
        return {};
    }
    // Hands a drop on the sky to the plug-ins, with the object highlighted
    // under the pointer (null when none).
    virtual void Drop(const LOleDataObject& /*data*/, std::uint16_t /*keyState*/,
                      TSkyStateLayersInterface& /*state*/, TSkyObjectSelection* /*feedback*/)
    {
    }
    // The menu status of a command the plug-ins added: enabled is cleared,
    // then set again (with the rest) for a command they know.
    virtual void FindCommandStatus(std::int32_t /*command*/, bool& enabled, bool& /*usesMark*/,
                                   std::uint16_t& /*mark*/, LPascalString255& /*name*/)
    {
        enabled = false;
    }
    // Carries out a command the plug-ins added; false for any other.
    virtual bool ObeyCommand(std::int32_t /*command*/) { return false; }
    // Lets the plug-ins append their items to a sky view's context menu for
    // the object under the click (null when none) and whether it is selected.
    virtual void AddContextMenuItems(LMenu& /*menu*/, TSkyObjectSelection* /*object*/,
                                     TSkyStateLayersInterface& /*state*/, bool /*selected*/)
    {
    }
    // Offers the plug-ins a command chosen in a sky view's context menu, with
    // the item's position; true when a plug-in carried it out.
    virtual bool OfferContextCommand(TSkyObjectSelection* /*object*/, TSkyStateLayersInterface& /*state*/,
                                     bool /*selected*/, std::int16_t /*itemPosition*/, std::int32_t /*command*/)
    {
        return false;
    }
    // The object under the resting pointer and its sky; null for both when
    // the pointer is over no sky.
    virtual void ReportHoveredObject(TSkyObjectSelection* /*object*/, TSkyStateLayersInterface* /*state*/) {}
    // Carries out a telescope command (update time or location, slew or
    // sync to the gaze) for the view.
    virtual void TelescopeCommand(std::int32_t /*command*/, TSkyViewLayersInterface& /*view*/) {}
    // Asks the plug-ins, one after another, for another name to search for
    // a text that no layer matched; the first that answers ends the round.
    // False when none answers.
    virtual bool FindByName(const LPascalString& /*text*/, LPascalString255& /*answer*/) { return false; }
    // Tells every plug-in that a new search starts.
    virtual void ResetFind() {}
    // Hides the plug-ins' floating windows with the palettes, and shows them
    // again.
    virtual void HideFloatingWindows() {}
    virtual void ShowFloatingWindows() {}
    // Lets the built-in plug-ins write what they keep between runs; the
    // application calls it at quit, after saving its preferences and before
    // the host goes.
    virtual void SaveBuiltInPlugIns() {}
};

// The installed host; null when no plug-in is loaded.
inline TPlugInManagerInterface* PlugInManager()
{
    return platform::Installed<TPlugInManagerInterface>::Find();
}

// The installed plug-in host while the drawing under way has object tests
// to run; null otherwise, so that layers pay nothing for a host without
// them.
inline TPlugInManagerInterface* ActiveObjectTests()
{
    TPlugInManagerInterface* manager = PlugInManager();
    return manager != nullptr && manager->ObjectTestsActive() ? manager : nullptr;
}
