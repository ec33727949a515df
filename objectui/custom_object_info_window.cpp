#include "objectui/custom_object_info_window.h"

#include "objectui/info_values.h"
#include "skydata/custom/custom_object_selection.h"
#include "skyview/sky_state.h"

namespace {

constexpr platform::FourCC kCustomNumberPane = platform::MakeFourCC("Numb");
constexpr platform::FourCC kCustomKindPane = platform::MakeFourCC("Kind");
constexpr platform::FourCC kCustomMagnitudePane = platform::MakeFourCC("Magn");
// The hidden captions of row i: its label 10000 + i and its value 20000 + i.
constexpr std::int32_t kCustomFieldLabelPanes = 10000;
constexpr std::int32_t kCustomFieldValuePanes = 20000;

} // namespace

TCustomObjectInfoWindow::TCustomObjectInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void TCustomObjectInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select,
                                            TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    customObject_ = dynamic_cast<TCustomObjectSelection*>(GetObject());
    if (customObject_ != nullptr) {
        FillCustomFields(*customObject_);
        ShowFieldRows(*customObject_);
    }
    CreatePositionSection(sourceView);
}

void TCustomObjectInfoWindow::FillCustomFields(TCustomObjectSelection& object)
{
    LPascalString255 text;
    object.GetNumberText(text);
    SetDescriptorForPaneID(kCustomNumberPane, text);
    object.GetKindName(text);
    SetDescriptorForPaneID(kCustomKindPane, text);
    FormatMagnitude(object.GetMagnitude(GetSkyState()), text);
    SetDescriptorForPaneID(kCustomMagnitudePane, text);
}

void TCustomObjectInfoWindow::ShowFieldRows(const TCustomObjectSelection& object)
{
    LPascalString255 entry;
    object.GetEntryText(entry);
    const CustomFieldRows rows = CustomFieldRowsOf(object.Catalogue(), entry);
    for (std::int32_t row = 0; row < rows.used; ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (LPane* label = FindPaneByID(kCustomFieldLabelPanes + row)) {
            label->SetDescriptor(rows.labels[index]);
            label->Show();
        }
        // A row without a value keeps its dash.
        if (LPane* value = FindPaneByID(kCustomFieldValuePanes + row)) {
            if (rows.values[index].Length() != 0) {
                value->SetDescriptor(rows.values[index]);
            }
            value->Show();
        }
    }
    // The window itself grows, its content and backing image with it.
    const platform::ToolboxRect content = GetContentRectOnScreen();
    DoSetBounds({content.top, content.left,
                 static_cast<std::int16_t>(content.bottom + rows.used * kCustomFieldRowHeight), content.right});
}
