#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/listener.h"
#include "framework/panes/view.h"
#include "platform/four_cc.h"

class LStream;
class TEditableSlider;
class TElementPaneOwner;
class TOrbitElements;
class TSolarBodyRecord;

// The styles of the orbit editor's "Style:" popup, one element pane each.
enum : std::int32_t {
    kElementStylePericentric = 1,
    kElementStyleNearCircular = 2,
    kElementStyleAmsat = 3,
    kElementStyleTwoLine = 4,
};

// The pane id an element pane takes inside the elements page, and the room
// it leaves above itself for the style and reference-plane popups.
inline constexpr std::int32_t kElementPaneId = static_cast<std::int32_t>(platform::MakeFourCC("pEdi"));
inline constexpr std::int16_t kElementPaneTopMargin = 25;

// Pane ids of the element panes' fields; each field broadcasts its own id.
inline constexpr std::int32_t kEccentricityPane = static_cast<std::int32_t>(platform::MakeFourCC("Ecce"));
inline constexpr std::int32_t kPericentreDistancePane = static_cast<std::int32_t>(platform::MakeFourCC("Pdis"));
inline constexpr std::int32_t kMeanDistancePane = static_cast<std::int32_t>(platform::MakeFourCC("Mdis"));
inline constexpr std::int32_t kNodePane = static_cast<std::int32_t>(platform::MakeFourCC("Asce"));
inline constexpr std::int32_t kArgumentPane = static_cast<std::int32_t>(platform::MakeFourCC("Parg"));
inline constexpr std::int32_t kInclinationPane = static_cast<std::int32_t>(platform::MakeFourCC("Incl"));
inline constexpr std::int32_t kPericentreTimePane = static_cast<std::int32_t>(platform::MakeFourCC("Ptim"));
inline constexpr std::int32_t kMeanAnomalyPane = static_cast<std::int32_t>(platform::MakeFourCC("Maly"));
inline constexpr std::int32_t kEpochPane = static_cast<std::int32_t>(platform::MakeFourCC("EDat"));
inline constexpr std::int32_t kCatalogueNumberPane = static_cast<std::int32_t>(platform::MakeFourCC("CatN"));
inline constexpr std::int32_t kElementSetPane = static_cast<std::int32_t>(platform::MakeFourCC("ESet"));
inline constexpr std::int32_t kMeanMotionPane = static_cast<std::int32_t>(platform::MakeFourCC("MMot"));
inline constexpr std::int32_t kDecayRatePane = static_cast<std::int32_t>(platform::MakeFourCC("DRat"));
inline constexpr std::int32_t kRevolutionNumberPane = static_cast<std::int32_t>(platform::MakeFourCC("RvNm"));
inline constexpr std::int32_t kLineOnePane = static_cast<std::int32_t>(platform::MakeFourCC("Lin1"));
inline constexpr std::int32_t kLineTwoPane = static_cast<std::int32_t>(platform::MakeFourCC("Lin2"));
inline constexpr std::int32_t kSetElementsPane = static_cast<std::int32_t>(platform::MakeFourCC("SetN"));

// One element pane of the orbit editor's elements page: a view built from
// its layout that shows the working record's orbital elements in its own
// units and writes every change back at once through the elements' setters.
// Only the editable element kind ('KSSS') takes changes; a pane of a
// read-only body, or of elements of any other kind, is disabled and never
// writes.
class TElementPane : public LView, public LListener {
public:
    explicit TElementPane(LStream& stream);
    ~TElementPane() override;

    // Remembers the editor and the record. For a body that takes edits, a
    // pane without a decay field (Pericentric, Near-circular) sets the decay
    // rate to 0 first. Then every field is filled, the pane listens to the
    // controls of its layout's list, and a pane of a body that does not take
    // edits disables itself. Called once, before the pane is shown.
    virtual void Load(TElementPaneOwner& owner, TSolarBodyRecord& record);

    // Whether the pane's body takes edits: not read-only, with 'KSSS'
    // elements.
    bool TakesEdits() const { return takesEdits_; }

    // The number of the layout the pane is built from, which also names the
    // list of controls it listens to.
    virtual std::int16_t LayoutId() const = 0;

protected:
    // Shows the elements in every field (sliders with their ranges).
    virtual void FillFields() = 0;
    // False for the panes that show no decay rate: loading them for an
    // editable body sets the rate to 0.
    virtual bool ShowsDecayRate() const { return true; }
    // One handler per field; called only while the body takes edits.
    virtual void HandleField(std::int32_t paneId, void* param) = 0;

    void ListenToMessage(std::int32_t message, void* param) final;

    TElementPaneOwner& Owner() const { return *owner_; }
    TSolarBodyRecord& Record() const { return *record_; }
    // The record's elements; a stand-in that answers 0 and ignores every
    // setter when the record has none.
    TOrbitElements& Elements() const { return *elements_; }
    // The editor sky's time, Julian centuries since J2000.0.
    double Centuries() const;

    // A slider message that arrives while the thumb is dragged with the
    // dynamic-scrolling preference off is dropped: answers false for it.
    bool PassesDragGate(void* param) const;
    // The slider's cause: a typed value ('Edit'), or the thumb being dragged.
    static bool IsTyped(void* param);
    static bool IsDragging(void* param);
    // Ends a handler: the record's derived values are refreshed and the
    // editor asked for an update (delayed for a typed value).
    void FinishChange(bool delayed);

    // Field access by pane id; a pane the layout lacks is passed over (and
    // reads as 0).
    TEditableSlider* FindSlider(std::int32_t paneId);
    void ShowSlider(std::int32_t paneId, double value, double minimum, double maximum);
    void ShowSliderValue(std::int32_t paneId, double value);
    // A distance slider (pericentre distance or mean distance) runs from
    // 0.045 of the distance to three times it.
    void ShowDistanceSlider(std::int32_t paneId, double distance);
    double SliderValue(std::int32_t paneId);
    // Real-number ('FlFi') and integer ('InFi') fields. A plain field
    // reports every change of its text: a text that does not yet read as a
    // number (empty, or a sign or point typed alone) is passed over, false,
    // rather than taken as 0 or put back with a beep while it is typed.
    void ShowReal(std::int32_t paneId, double value);
    bool ReadTypedReal(std::int32_t paneId, double& value);
    void ShowInteger(std::int32_t paneId, std::int32_t value);
    std::int32_t IntegerValue(std::int32_t paneId);

private:
    TElementPaneOwner* owner_ = nullptr;
    TSolarBodyRecord* record_ = nullptr;
    TOrbitElements* elements_ = nullptr;
    std::unique_ptr<TOrbitElements> standIn_;
    bool takesEdits_ = false;
};

// Builds the pane of a style from its layout inside the elements page:
// kElementPaneTopMargin pixels below the page's top, the page's width, its
// height less that margin, pane id kElementPaneId; the fields' commander is
// the page's window. Null for a style outside 1 to 4. The pane is built
// hidden and not loaded: the caller loads it, shows it and owns it.
TElementPane* MakeElementPane(std::int32_t style, LView& orbitPage);

// The layout of a style, 0 for a style outside 1 to 4.
std::int16_t ElementPaneLayout(std::int32_t style);
