#include "objectui/constellation_info_window.h"

#include "astro/core/constants.h"
#include "objectui/info_values.h"
#include "objectui/position_section_texts.h"
#include "objectui/rise_set_view.h"
#include "palettes/dialog_support.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr platform::FourCC kConstellationMeaningPane = platform::MakeFourCC("Comm");
constexpr platform::FourCC kConstellationPossessivePane = platform::MakeFourCC("Poss");
constexpr platform::FourCC kConstellationDescriptionPane = platform::MakeFourCC("Desc");

// STR# 10100: the description of constellation n is item n + 1.
constexpr std::int16_t kConstellationWindowDescriptions = 10100;

// The sky view beside the texts, as wide as the position section's: its
// place, and how much less high it is than the window.
constexpr std::int16_t kConstellationViewLeft = 255;
constexpr std::int16_t kConstellationViewTop = 12;
constexpr std::int16_t kConstellationViewMargin = 17;
// How the view starts before it is brought to its object, as the position
// section's does.
constexpr double kConstellationViewAltitude = -kPi;
constexpr double kConstellationViewAzimuth = 0.0;
constexpr double kConstellationViewStandardScale = -1.0;

} // namespace

TConstellationInfoWindow::TConstellationInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void TConstellationInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select,
                                             TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    constellation_ = dynamic_cast<TConstellationSelection*>(GetObject());
    if (constellation_ == nullptr) {
        return;
    }
    FillConstellationFields(*constellation_);
    // Only the selected constellation is drawn: the layer of all of them is
    // hidden in the window's sky.
    constellation_->SetLayerShown(GetSkyState(), false);
    MakeConstellationView(*constellation_);
}

void TConstellationInfoWindow::FillConstellationFields(const TConstellationSelection& constellation)
{
    const std::int32_t number = constellation.number;
    LPascalString255 text;
    if (constellation.data != nullptr) {
        constellation.data->GetMeaning(number, text);
        SetDescriptorForPaneID(kConstellationMeaningPane, text);
    }
    FormatConstellationPossessive(number, text);
    SetDescriptorForPaneID(kConstellationPossessivePane, text);
    text.AssignFromResource(kConstellationWindowDescriptions, static_cast<std::int16_t>(number + 1));
    SetDescriptorForPaneID(kConstellationDescriptionPane, text);
}

void TConstellationInfoWindow::MakeConstellationView(TSkyObjectSelection& constellation)
{
    const auto height = static_cast<std::int16_t>(FrameHeight() - kConstellationViewMargin);
    const SPaneInfo info = DialogPaneInfo(
            TRiseSetView::kViewportID,
            {kConstellationViewLeft, kConstellationViewTop, TRiseSetView::kViewportWidth, height}, this);
    auto* view = new TSkyView(info, SViewInfo {TRiseSetView::kViewportWidth, height, 0, 0, 1, 1, 0}, GetSkyState(),
                              kConstellationViewAltitude, kConstellationViewAzimuth,
                              kConstellationViewStandardScale, true);
    view->SetSuperCommander(&GetSkyState());
    view->SetHelpTextFromResource(kInfoWindowHelpList, kViewportTipItem);
    view->BringObjectIntoView(constellation, true, true, false);
    view->SetSelection(constellation.Clone(), false, false);
    view->FinishCreate();
    SetViewport(view);
}
