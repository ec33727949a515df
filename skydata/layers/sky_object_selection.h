#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "astro/ports/sky_object_selection.h"
#include "astro/rect_geometry.h"
#include "framework/core/class_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/text_style.h"
#include "platform/four_cc.h"

class LStream;
class TSkyStateInterface;
class TSkyStateLayersInterface;
class TSkyViewLayersInterface;

// A magnitude or angular size that the object does not have.
inline constexpr double kNoSelectionValue = -99999.9;
// The draw order of a selection whose layer type is unknown or draws before
// the stars.
inline constexpr std::int32_t kDefaultSelectionDrawOrder = 9500;

// One selected sky object: its layer, its kind and whatever the layer needs
// to find it again. Stored in documents and undo actions as a 'Sele' record;
// every concrete class is registered under its tag.
class TSkyObjectSelection : public LRegistrable, public TSkyObjectSelectionInterface {
public:
    static constexpr platform::FourCC kRecordTag = platform::MakeFourCC("Sele");

    TSkyObjectSelection(std::int16_t objectKind, std::int32_t objectLayerId, std::int32_t order);
    TSkyObjectSelection(const TSkyObjectSelection& other);
    // Reads the common record after its tag, in the version held in
    // gOptionsStreamVersion; the draw order comes from the layer-type list.
    explicit TSkyObjectSelection(LStream& stream);
    TSkyObjectSelection& operator=(const TSkyObjectSelection&) = delete;
    ~TSkyObjectSelection() override;

    virtual std::unique_ptr<TSkyObjectSelection> Clone() const = 0;
    // The common record; subclasses append their own fields.
    virtual void Write(LStream& stream) const;
    virtual void DrawLabel(TSkyViewLayersInterface& view, bool erase);
    virtual void DrawSelected(TSkyViewLayersInterface& view);
    // Readies the object's picture for a close-up; only deep-sky objects
    // with pictures have one.
    virtual void PrepareCloseUp();
    // The label traits of the object's layer in the view's sky state; the
    // default label style when the state has no such layer.
    virtual LTextStyle GetLabelTextTraits(TSkyViewLayersInterface& view);
    virtual bool GetScreenBounds(TSkyViewLayersInterface& view, std::int16_t& width, std::int16_t& ascent,
                                 std::int16_t& below, std::int16_t& leading, Point16& point);
    virtual bool ProjectToView(TSkyViewLayersInterface& view, Point16& point);
    virtual bool HasInfoWindow() const;
    virtual double GetMagnitude(TSkyStateLayersInterface& state);
    virtual double GetAngularSize(TSkyStateLayersInterface& state);
    virtual void GetDisplayName(LPascalString& out, TSkyStateLayersInterface& state);
    virtual void GetName(LPascalString& out, TSkyStateLayersInterface& state);
    virtual void GetKindName(LPascalString& out);
    virtual std::int16_t GetKind() const;
    virtual std::int16_t GetSoundId() const;
    virtual double GetMagnifiedFieldOfView(TSkyViewLayersInterface& view);
    virtual std::uint32_t GetIdentityCode() const = 0;
    virtual void GetExtraText(LPascalString& out);
    // The web address the object carries itself; false when it has none.
    virtual bool GetOwnWebAddress(LPascalString255& address) const;
    virtual bool IsSame(const TSkyObjectSelection& other) const = 0;
    // Whether the record names an object that a sky can select.
    virtual bool IsValid() const { return true; }
    // Opens (or brings forward) the object's information window for the
    // view it was asked from (null for none); nothing for kinds without one.
    virtual void OpenInfoWindow(TSkyViewLayersInterface* view);
    // When the object rises, culminates and sets around the clock of the
    // search state, for its observer on a body's surface (Julian days, UT);
    // answers the search's result code.
    virtual std::uint8_t FindRiseTransitSet(TSkyStateInterface& searchState, double& rise, double& culmination,
                                            double& set);

    // Shows or hides the option set of the object's layer in the state;
    // nothing when the state has no such layer.
    void SetLayerShown(TSkyStateLayersInterface& state, bool show);

    platform::FourCC tag = kRecordTag;
    std::int16_t kind;
    std::int32_t drawOrder;
    std::int32_t layerId;

protected:
    // Opens the information window of that layout on this selection; nothing
    // when the selection has no information window.
    void OpenInfoWindowOfLayout(std::int16_t layoutId, TSkyViewLayersInterface* view) const;
};

// A copy of the selection, or null for none.
inline std::unique_ptr<TSkyObjectSelection> CopyOfSelection(const TSkyObjectSelection* object)
{
    return object != nullptr ? object->Clone() : nullptr;
}

// The identity code of an object at a direction: the upper halves of the x
// and y components, x in bits 0-15 and y in bits 16-31.
std::uint32_t DirectionIdentityCode(const FixedVector3& direction);

// Reads a 'Sele' record (its tag, then the class's fields) and makes the
// selection; 'asrt' when the tag makes no selection or the record is cut
// short.
std::unique_ptr<TSkyObjectSelection> ReadSkyObjectSelection(LStream& stream);
