#include "platform/colour_picker_qt.h"

#include <QColor>
#include <QColorDialog>

#include "platform/qt/text_encoding_qt.h"
#include "platform/widget_application.h"

namespace platform {

bool QtColourPicker::Pick(const std::string& prompt, const PickerColour& initial, PickerColour& chosen)
{
    EnsureWidgetApplication();
    QColorDialog dialog(QColor(initial.red, initial.green, initial.blue));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QtText(prompt));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QColor colour = dialog.selectedColor();
    if (!colour.isValid()) {
        return false;
    }
    chosen = PickerColour {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                           static_cast<std::uint8_t>(colour.blue())};
    return true;
}

} // namespace platform
