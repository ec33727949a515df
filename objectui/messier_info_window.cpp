#include "objectui/messier_info_window.h"

#include "objectui/info_values.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_selection.h"
#include "skyview/sky_state.h"

namespace {

constexpr platform::FourCC kMessierDesignationPane = platform::MakeFourCC("Numb");
constexpr platform::FourCC kMessierTypePane = platform::MakeFourCC("Type");
constexpr platform::FourCC kMessierMagnitudePane = platform::MakeFourCC("Magn");
constexpr platform::FourCC kMessierSizePane = platform::MakeFourCC("Size");
constexpr platform::FourCC kMessierDistancePane = platform::MakeFourCC("Dist");

} // namespace

TMessierInfoWindow::TMessierInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void TMessierInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    messier_ = dynamic_cast<TMessierSelection*>(GetObject());
    if (messier_ != nullptr) {
        FillMessierFields(*messier_);
    }
    CreatePositionSection(sourceView);
}

void TMessierInfoWindow::FillMessierFields(TMessierSelection& messier)
{
    LPascalString255 text;
    messier.GetKindName(text);
    SetDescriptorForPaneID(kMessierTypePane, text);
    FormatMagnitude(messier.GetMagnitude(GetSkyState()), text);
    SetDescriptorForPaneID(kMessierMagnitudePane, text);
    FormatMessierSize(messier.GetAngularSize(GetSkyState()), text);
    SetDescriptorForPaneID(kMessierSizePane, text);

    // Without the catalogue's data the object has no record to tell more.
    const MessierObject* record = messier.GetObjectRecord();
    if (record == nullptr) {
        return;
    }
    record->GetDesignationText(text);
    SetDescriptorForPaneID(kMessierDesignationPane, text);
    FormatMessierDistance(record->distance, text);
    SetDescriptorForPaneID(kMessierDistancePane, text);
}
