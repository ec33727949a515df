/*
 * Checks the application object's real type before asking Qt to beep.
 */
#include "platform/beep.h"

#include <QApplication>

namespace platform {

void SysBeep(std::int16_t)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

} // namespace platform
