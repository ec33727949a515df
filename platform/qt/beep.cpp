/*
 * Sounds the system beep, or calls the hook in its place when one is set; the argument is ignored.
 */
#include "platform/beep.h"

#include <QApplication>

#include <utility>

namespace platform {

namespace {

std::function<void()>& BeepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SysBeep(std::int16_t)
{
    if (const std::function<void()>& hook = BeepHook()) {
        hook();
        return;
    }
    // Without a widget application the call stays silent.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

void SetBeepHookForTesting(std::function<void()> hook)
{
    BeepHook() = std::move(hook);
}

} // namespace platform
