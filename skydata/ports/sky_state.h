#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/ports/sky_state.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

class LUndoableAction;
class MagnitudeLimits;
class TSkyLayer;
class TSkyObjectSelection;
class TSkyViewLayersInterface;

// The message a sky state broadcasts when its contents or options change.
inline constexpr std::int32_t kMsgSkyStateChanged = 10200;

// A sky state as its layers, option sets and selections use it: the layers
// it holds, its sky options, its selection and its undo stack.
class TSkyStateLayersInterface : public TSkyStateInterface {
public:
    // The layers in drawing order (the layer-type list's order), and the same
    // layers in Find order (ascending search order).
    virtual const std::vector<TSkyLayer*>& GetLayers() const = 0;
    virtual const std::vector<TSkyLayer*>& GetLayersByOrder() const = 0;
    // The layer with that layer id; null when the state has none.
    virtual TSkyLayer* FindLayerEntry(std::int32_t layerId) const = 0;

    // The sky options' chart-colours flag and magnitude limits.
    virtual bool IsChartView() const { return false; }
    virtual MagnitudeLimits& GetMagnitudeLimits() const { platform::ThrowCode(platform::kCodeNilObject); }
    // The shown flag of the planets layer's horizon set; false without a
    // planets layer.
    virtual bool IsHorizonShown() const { return false; }

    // The orientation command the sky is shown in (4805 the local one).
    virtual std::int32_t GetOrientation() const { platform::ThrowCode(platform::kCodeNilObject); }
    // Carries out one of the sky's own commands, such as an orientation.
    virtual void ObeySkyCommand(std::int32_t /*command*/) { platform::ThrowCode(platform::kCodeNilObject); }

    // Empties the selection and, for an object, selects it.
    virtual void SetSelection(std::unique_ptr<TSkyObjectSelection> object) = 0;
    // The selected object; null when none is.
    virtual TSkyObjectSelection* GetSelectedObject() const = 0;

    // Performs an undoable action and puts it on the undo stack.
    virtual void PostAction(std::unique_ptr<LUndoableAction> action) = 0;
    // Sets or clears the document's changed flag.
    virtual void SetChanged(bool changed) = 0;
    // Broadcasts kMsgSkyStateChanged.
    void BroadcastChanged() { BroadcastMessage(kMsgSkyStateChanged, this); }

    // Raised when the location, the time or the view's field of view changes.
    virtual std::uint32_t GetDrawingStamp() const = 0;
    // Draws the labels of the selected objects that a view's layer walk
    // places below the constellation names' threshold (first range) or from
    // it on (second range); a sky without a selection draws none.
    virtual void DrawSelectedLabels(TSkyViewLayersInterface& /*view*/, bool /*secondRange*/) {}
};
