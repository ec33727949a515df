#pragma once

#include <QChar>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <string>

#include "framework/widgets/float_field.h"
#include "palettes/julian_date_dialog.h"
#include "platform/qt/native_child_qt.h"

// The native line edit of the Julian-date dialog's field.
inline QLineEdit* JulianLineEditOf(const TJulianDateDialog& dialog)
{
    return qobject_cast<QLineEdit*>(platform::WidgetOf(*dialog.JulianDayField().GetNativeField()));
}

// Characters typed into the dialog's field, through its key filter.
inline void TypeIntoJulianField(const TJulianDateDialog& dialog, const std::string& text)
{
    for (const char character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(character)));
        QCoreApplication::sendEvent(JulianLineEditOf(dialog), &press);
    }
}
