#pragma once

#include <memory>

#include "astro/rect_geometry.h"
#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_state.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_view_link.h"

// A sky view on the list of sky views, showing a state through a real
// projection of that state's frames (none when the state has no frames). It
// keeps its field of view and selected object as plain values, centres a
// selected object, and counts what the actions ask of it.
class FakeLinkedSkyView : public TSkyViewLinkInterface {
public:
    explicit FakeLinkedSkyView(TSkyStateLayersInterface& state, double fieldOfView = 1.0) : state_(state),
        fieldOfView_(fieldOfView)
    {
        if (state.GetReferenceFrames() != nullptr) {
            projection_ = std::make_unique<TStandardProjection>(SkyViewSize{400, 600}, 0.4, 1.0, -1.0,
                                                                state.GetReferenceFrames());
        }
    }

    TSkyStateLayersInterface& GetSkyState() const override { return state_; }
    bool IsRedrawPending() const override { return false; }
    LWindow* GetSkyWindow() const override { return nullptr; }
    bool IsDrawingDirectly() const override { return false; }
    void GetFrameRect(LongRect& rect) const override { rect = LongRect{0, 0, 400, 600}; }
    TSkyProjection* GetProjection() const override { return projection_.get(); }
    TSkyClock* GetClock() const override { platform::ThrowCode(platform::kCodeNilObject); }
    double GetMarginScale() const override { return 1.0; }

    void SetFieldOfView(double fieldOfView) override
    {
        fieldOfView_ = fieldOfView;
        ++fieldOfViewSets;
    }
    double GetFieldOfViewValue() const override { return fieldOfView_; }
    TSkyObjectSelection* GetViewSelection() const override { return selection_.get(); }
    // A selected object is brought to the middle of the view.
    void SetSelection(std::unique_ptr<TSkyObjectSelection> object, bool /*magnify*/, bool /*animate*/) override
    {
        selection_ = std::move(object);
        ++selectionSets;
        if (selection_ != nullptr && projection_ != nullptr) {
            FixedVector3 direction;
            selection_->GetDirection(state_, direction, 0.0);
            projection_->SetGazeVector(kFrameEquatorJ2000, direction, false);
        }
    }

    int fieldOfViewSets = 0;
    int selectionSets = 0;

private:
    TSkyStateLayersInterface& state_;
    double fieldOfView_;
    std::unique_ptr<TSkyObjectSelection> selection_;
    std::unique_ptr<TStandardProjection> projection_;
};
