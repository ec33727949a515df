/*
 * Runs the application's event loop in passes and hands failures reported by callbacks to whoever
 * started the pass. Both pump functions go through one wrapper, which installs a failure sink,
 * calls the current event source, puts the outer sink back and then throws the first failure kept.
 * The current event, the failure's origin, the keeper and the installed source each live in a
 * function-local static, so state set by a pass or scope is visible to later calls.
 */
#include "platform/event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <new>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "platform/host_guard.h"
#include "platform/input_events.h"
#include "platform/ticks.h"

namespace platform {

namespace {

// Counts the events the application delivers while a pass runs.
class EventCounter final : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event go on to its receiver; the filter only counts.
    bool eventFilter(QObject*, QEvent*) override
    {
        ++count;
        return false;
    }

    std::uint64_t count = 0;
};

EventCounter* Counter()
{
    // The counter is a child of the application and dies with it. The QPointer then reads null, so
    // a later application gets a new counter and its own filter.
    static QPointer<EventCounter> counter;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return nullptr;
    }
    if (counter.isNull()) {
        counter = new EventCounter(application);
        application->installEventFilter(counter.data());
    }
    return counter.data();
}

std::uint64_t EventCount()
{
    const EventCounter* counter = Counter();
    return counter != nullptr ? counter->count : 0;
}

class QtEventSource final : public EventSource {
public:
    bool ProcessPending() override
    {
        if (QCoreApplication::instance() == nullptr) {
            return false;
        }
        // Reading the count first also installs the filter if it is missing, so even the first
        // pass counts its events.
        const std::uint64_t before = EventCount();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A changed count is the sign that something was delivered: 7 before and 9 after gives
        // true, 7 and 7 false.
        return EventCount() != before;
    }

    void WaitForEvents(std::int32_t milliseconds) override
    {
        // A time of zero or less returns at once, without processing what is pending.
        if (milliseconds <= 0 || QCoreApplication::instance() == nullptr) {
            return;
        }
        // The timer wakes the wait at the deadline; anything else that
        // arrives first ends it sooner.
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.start(milliseconds);
        QElapsedTimer clock;
        clock.start();
        const std::uint64_t before = EventCount();
        // One wait may return with nothing counted, so it is repeated until an event has been
        // delivered or the time is up. With 50 ms asked and an event after 20, the loop ends at
        // about 20.
        while (EventCount() == before && clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
};

EventSource*& InstalledEventSource()
{
    static EventSource* source = nullptr;
    return source;
}

ToolboxEvent& CurrentEvent()
{
    static ToolboxEvent event;
    return event;
}

std::string& Origin()
{
    static std::string origin;
    return origin;
}

// The failure kept by the innermost running pass.
struct KeptFailure {
    std::exception_ptr failure;
    std::string where;
};

KeptFailure*& CurrentKeeper()
{
    static KeptFailure* keeper = nullptr;
    return keeper;
}

// The first failure of a pass is kept for its caller. Later ones, and those reported with no pass
// running, are written out instead, so they neither replace the first nor vanish.
void KeepFailure(std::exception_ptr failure, const char* where)
{
    KeptFailure* keeper = CurrentKeeper();
    if (keeper == nullptr || keeper->failure) {
        WriteCallbackFailure(failure, where);
        return;
    }
    keeper->failure = failure;
    // A std::string must not be assigned a null pointer, so a missing origin becomes an empty
    // text.
    keeper->where = where != nullptr ? where : "";
}

// Keeps the failures reported during one call into the source, then
// rethrows the first.
template <typename Call>
auto KeepingFailures(Call call)
{
    KeptFailure kept;
    // A callback may start a pass of its own. Remembering the outer keeper and sink lets the inner
    // pass keep its failures apart and then give the outer one its place back.
    KeptFailure* const outerKeeper = CurrentKeeper();
    const CallbackFailureSink outerSink = GetCallbackFailureSink();
    CurrentKeeper() = &kept;
    SetCallbackFailureSink(&KeepFailure);
    struct Restore {
        KeptFailure* keeper;
        CallbackFailureSink sink;
        ~Restore()
        {
            CurrentKeeper() = keeper;
            SetCallbackFailureSink(sink);
        }
    };
    // The inner function ends the life of Restore before the check below, so the rethrow happens
    // with the outer sink back in place. Restore also runs when the call itself throws, so the
    // keeper is not left pointing at this frame.
    auto result = [&] {
        Restore restore {outerKeeper, outerSink};
        Origin().clear();
        auto answer = call();
        CurrentEvent() = MakeNullToolboxEvent();
        return answer;
    }();
    if (kept.failure) {
        // Set before the throw, so that a handler can read it through LastFailureOrigin; the next
        // pass clears it.
        Origin() = kept.where;
        std::rethrow_exception(kept.failure);
    }
    return result;
}

} // namespace

EventSource& CurrentEventSource()
{
    static QtEventSource qtSource;
    EventSource* installed = InstalledEventSource();
    return installed != nullptr ? *installed : qtSource;
}

void SetEventSourceForTesting(EventSource* source)
{
    InstalledEventSource() = source;
}

bool PumpPendingEvents()
{
    return KeepingFailures([] { return CurrentEventSource().ProcessPending(); });
}

void PumpWaitForEvents(std::int32_t milliseconds)
{
    KeepingFailures([milliseconds] {
        CurrentEventSource().WaitForEvents(milliseconds);
        // The wrapper stores an answer, so the call has to return something; the value is ignored.
        return true;
    });
}

// The reference is to the shared event itself, whose contents change with the next pass or scope.
// Copy it to keep it.
const ToolboxEvent& CurrentToolboxEvent()
{
    return CurrentEvent();
}

ToolboxEvent MakeNullToolboxEvent()
{
    ToolboxEvent event;
    event.kind = kNullEvent;
    event.time = Ticks();
    event.where = GlobalMousePosition();
    event.modifiers = HeldModifiers();
    return event;
}

// The old event is copied before the body overwrites it, so nested scopes must end in the reverse
// order of their start.
CurrentEventScope::CurrentEventScope(const ToolboxEvent& event) : previous_(CurrentEvent())
{
    CurrentEvent() = event;
}

CurrentEventScope::~CurrentEventScope()
{
    CurrentEvent() = previous_;
}

const std::string& LastFailureOrigin()
{
    return Origin();
}

// The failure must not be null, since rethrowing a null exception pointer is undefined. An
// exception of any type not named here gets the assertion code.
std::int32_t FailureCode(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CodeException& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    } catch (...) {
        return static_cast<std::int32_t>(kCodeAssertion);
    }
}

} // namespace platform
