#include "objectui/hubble_info_window.h"

#include "objectui/info_values.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skyview/sky_state.h"

namespace {

constexpr platform::FourCC kFaintStarMagnitudePane = platform::MakeFourCC("Magn");
constexpr platform::FourCC kFaintStarTypePane = platform::MakeFourCC("ObjT");
constexpr platform::FourCC kFaintStarFilePane = platform::MakeFourCC("HubF");

} // namespace

THubbleInfoWindow::THubbleInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void THubbleInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    star_ = dynamic_cast<TGSCStarSelection*>(GetObject());
    if (star_ != nullptr) {
        FillFaintStarFields(*star_);
    }
    CreatePositionSection(sourceView);
}

void THubbleInfoWindow::FillFaintStarFields(TGSCStarSelection& star)
{
    LPascalString255 text;
    FormatMagnitude(star.GetMagnitude(GetSkyState()), text);
    SetDescriptorForPaneID(kFaintStarMagnitudePane, text);
    star.GetKindName(text);
    SetDescriptorForPaneID(kFaintStarTypePane, text);
    GSCRegionFileName(star.record.GetRegion(), text);
    SetDescriptorForPaneID(kFaintStarFilePane, text);
}
