/*
 * Prints a sky view by moving the live view itself onto the printer's page, so much of the code
 * notes what will change and puts it back. PrintSkyView notes the view and preferences and asks
 * for a printer; PrintViewOnPage then works out the layout, installs the view in a placeholder,
 * rescales its projection and runs the job. The dialog's choices reach the job through the one
 * record that ProgramPrintRecord returns.
 */
#include "skyview/sky_view_printing.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "astro/ports/preference_records.h"
#include "astro/ports/sky_application.h"
#include "astro/sky_projection.h"
#include "framework/panes/placeholder.h"
#include "framework/printing/printing_dialogs.h"
#include "framework/printing/printout.h"
#include "framework/windows/window.h"
#include "platform/four_cc.h"
#include "platform/printer.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr std::int32_t kPlaceholderPaneId = static_cast<std::int32_t>(platform::MakeFourCC("plac"));
// Printer resolutions are given against 72 screen pixels an inch.
constexpr double kScreenDotsPerInch = 72.0;
// The longest document name a print job carries.
constexpr std::size_t kLongestJobName = 255;

// Everything printing changes about the view and the preferences, noted
// before and put back after, whichever way printing ends.
class PrintedViewState {
public:
    // With fillPage the preference is cleared right here, before the dialog, so each path after
    // construction must end in Restore; no destructor does it. viewProportions_ keeps the value
    // from before the clearing, which is why KeepsViewProportions needs fillPage_ beside it.
    PrintedViewState(TSkyView& view, bool fillPage) : view_(view)
    {
        if (PreferenceRecords* records = platform::Installed<PreferenceRecords>::Find()) {
            viewProportions_ = records->savedState.printWithViewProportions;
            if (fillPage) {
                records->savedState.printWithViewProportions = 0;
            }
        } else {
            viewProportions_ = SavedStateBlock {}.printWithViewProportions;
        }
        fillPage_ = fillPage;
        view.GetFrameSize(frameSize_);
        // The place within the superview's frame, as it is put back.
        view.GetFrameLocation(frameLocation_);
        // PlaceInSuperFrameAt takes a place relative to the superview, so the superview's own
        // location is taken off: a view at 120 in a superview at 100 is noted as 20.
        if (const LView* super = view.GetSuperView()) {
            SPoint32 superLocation;
            super->GetFrameLocation(superLocation);
            frameLocation_.h -= superLocation.h;
            frameLocation_.v -= superLocation.v;
        }
        TSkyProjection& projection = *view.GetProjection();
        scale_ = projection.GetScale();
        referenceRadiansPerPixel_ = projection.GetReferenceRadiansPerPixel();
    }

    // Whether the printed view keeps the proportions of the view.
    bool KeepsViewProportions() const { return viewProportions_ != 0 && !fillPage_; }
    double Scale() const { return scale_; }
    const SDimension16& FrameSize() const { return frameSize_; }

    // Back as noted; the view is redrawn.
    void Restore()
    {
        if (PreferenceRecords* records = platform::Installed<PreferenceRecords>::Find()) {
            records->savedState.printWithViewProportions = viewProportions_;
        }
        // The frame's size and place and the projection's reference are put back before the field
        // of view, so that the noted scale is applied to the view it was noted from.
        view_.SetPrintScales(1.0, 1.0, 1.0);
        view_.ResizeFrameTo(frameSize_.width, frameSize_.height, false);
        view_.PlaceInSuperFrameAt(frameLocation_.h, frameLocation_.v, true);
        view_.GetProjection()->SetReferenceRadiansPerPixel(referenceRadiansPerPixel_);
        view_.ApplyFieldOfView(scale_, true);
        view_.InvalidateSky();
    }

private:
    TSkyView& view_;
    std::uint8_t viewProportions_ = 1;
    bool fillPage_ = false;
    SDimension16 frameSize_ {};
    SPoint32 frameLocation_ {};
    double scale_ = 0.0;
    double referenceRadiansPerPixel_ = 0.0;
};

// Lifts the application's scale limit, so that a printed view may zoom out
// as far as its page needs, and puts it back.
class ZoomOutOverride {
public:
    ZoomOutOverride()
    {
        if (application_ != nullptr) {
            applicationWas_ = application_->fullSkyZoom;
            application_->fullSkyZoom = true;
        }
        if (records_ != nullptr) {
            preferenceWas_ = records_->preferences.allowMaximumZoomOut;
            records_->preferences.allowMaximumZoomOut = 1;
        }
    }
    ~ZoomOutOverride()
    {
        if (application_ != nullptr) {
            application_->fullSkyZoom = applicationWas_;
        }
        if (records_ != nullptr) {
            records_->preferences.allowMaximumZoomOut = preferenceWas_;
        }
    }
    ZoomOutOverride(const ZoomOutOverride&) = delete;
    ZoomOutOverride& operator=(const ZoomOutOverride&) = delete;

private:
    TSkyApplicationInterface* application_ = SkyApplication();
    PreferenceRecords* records_ = platform::Installed<PreferenceRecords>::Find();
    bool applicationWas_ = false;
    std::uint8_t preferenceWas_ = 0;
};

// The height of the information block printed below the view; 0 when the
// sky has no such layer or it is hidden.
std::int32_t PrintedInfoHeight(TSkyView& view, TSkyState& state)
{
    auto* info = dynamic_cast<TOnscreenInfoLayer*>(state.FindLayerEntry(TOnscreenInfoLayer::kLayerId));
    if (info == nullptr || !view.FocusDraw()) {
        return 0;
    }
    return info->MeasureHeight(view);
}

// Moves the view into a printout of the page, prints it and gives it back.
void PrintViewOnPage(TSkyView& view, TSkyState& state, PrintedViewState& noted)
{
    platform::PrintRecord& record = ProgramPrintRecord();
    if (record.printer == nullptr) {
        record.printer = platform::SharedPrinter();
    }
    LPrintout printout(&record);
    const platform::Printer& printer = *record.printer;
    const double printScale = printer.Resolution() / kScreenDotsPerInch;
    // The information block is measured for the layout call below, so the print scale must be set
    // before it. The page scale is known only from that layout and stands at 1.0 until then. A
    // printer of 600 dots per inch gives 600 / 72, about 8.33.
    view.SetPrintScales(printScale, printScale, 1.0);
    const SDimension16& frame = noted.FrameSize();
    const SkyPrintLayout layout =
        ComputeSkyPrintLayout(printer.PageWidth(), printer.PageHeight(), printer.Resolution(),
                              PrintedInfoHeight(view, state), frame.width, frame.height, noted.KeepsViewProportions());
    view.SetPrintScales(layout.printScale, layout.printScale, layout.pageScale);

    const auto width = static_cast<std::int16_t>(layout.placeholderWidth);
    const auto height = static_cast<std::int16_t>(layout.placeholderHeight);
    auto* place = new LPlaceholder(SPaneInfo {kPlaceholderPaneId, width, height, true, true, {true, true, true, true},
                                              0, 0, 0, &printout},
                                   SViewInfo {width, height, 0, 0, 1, 1, 0},
                                   LPlaceholder::kAlignStretchH | LPlaceholder::kAlignStretchV);
    place->FinishCreate();
    // The printed sky spans the same angle across as on the screen, so the angle comes from the
    // noted size and scale, not from the view once it is installed. A view 800 wide at scale 400
    // spans 2; filling 4800 page pixels, it gets scale 4800 / 2 = 2400.
    const double angularWidth = frame.width / noted.Scale();
    place->InstallPane(&view);
    {
        // The limit is lifted for this block only, while the new scale is set; it is back before
        // the job runs.
        const ZoomOutOverride zoomOut;
        SDimension16 printed;
        view.GetFrameSize(printed);
        view.GetProjection()->SetScaleWithReference(printed.width / angularWidth, noted.Scale());
    }
    printout.DoPrintJob();
    // The printout is a local of this function, so the view has to leave it before the return;
    // Restore then sets its old size and place.
    place->RemovePane();
}

} // namespace

// Fits the width first and turns to the height when the view would be too tall. A page of 4800 x
// 6000 with an information block of 300 leaves 5700: a view of 800 x 600 gets page scale 6 and,
// keeping proportions, a placeholder of 4800 x 3600. A view of 600 x 800 would get 8 and need
// 6400, so it gets 5700 / 800 = 7.125 and a placeholder of 4275 x 5700.
SkyPrintLayout ComputeSkyPrintLayout(std::int32_t pageWidth, std::int32_t pageHeight, std::int32_t resolution,
                                     std::int32_t infoHeight, std::int32_t viewWidth, std::int32_t viewHeight,
                                     bool viewProportions)
{
    SkyPrintLayout layout;
    layout.printScale = resolution / kScreenDotsPerInch;
    if (infoHeight < pageHeight) {
        pageHeight -= infoHeight;
    }
    // Keeps the divisions below from a zero size; such a view gets page scale 1 and a placeholder
    // of 0 x 0, with the print scale already set.
    if (viewWidth <= 0 || viewHeight <= 0) {
        return layout;
    }
    layout.pageScale = static_cast<double>(pageWidth) / viewWidth;
    if (viewHeight * layout.pageScale > pageHeight) {
        layout.pageScale = static_cast<double>(pageHeight) / viewHeight;
    }
    if (viewProportions) {
        layout.placeholderWidth = static_cast<std::int32_t>(std::trunc(viewWidth * layout.pageScale));
        layout.placeholderHeight = static_cast<std::int32_t>(std::trunc(viewHeight * layout.pageScale));
    } else {
        layout.placeholderWidth = pageWidth;
        layout.placeholderHeight = pageHeight;
    }
    return layout;
}

platform::PrintRecord& ProgramPrintRecord()
{
    static platform::PrintRecord record;
    return record;
}

bool AskPrintForWindow(LWindow* window)
{
    if (window == nullptr) {
        return false;
    }
    platform::PrintRecord& record = ProgramPrintRecord();
    record.owner = window->GetNativeWindow();
    return RunPrintDialog(record);
}

bool AskPageSetup()
{
    return RunPageSetupDialog();
}

bool PrintSkyView(LWindow& window, TSkyView& view, TSkyState& state, std::string_view documentName, bool fillPage)
{
    PrintedViewState noted(view, fillPage);
    try {
        if (!AskPrintForWindow(&window)) {
            noted.Restore();
            return false;
        }
        ProgramPrintRecord().documentName = std::string(documentName.substr(0, kLongestJobName));
        PrintViewOnPage(view, state, noted);
    } catch (...) {
        noted.Restore();
        throw;
    }
    // The success path restores outside the try block, so a failure in this Restore is passed on
    // without running it a second time.
    noted.Restore();
    return true;
}
