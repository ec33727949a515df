/*
 * Checks the passes that process pending Qt events: what a pass answers, how long a wait lasts,
 * and what becomes of exceptions thrown by handlers. Tests post user events to a receiver that
 * runs its stored handlers through GuardedCall, which keeps a failure from travelling through Qt.
 * The pass holds on to the first failure and rethrows it once delivery is done. The fixture drains
 * the queue first, because the answers depend on what is pending.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/event_pump.h"
#include "platform/host_guard.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"

namespace {

// A receiver standing in for a host entry point: each posted event runs its
// handler through the guard, as Qt's callbacks into the framework do.
class GuardedReceiver final : public QObject {
public:
    // Handlers are matched to events by order of arrival. An event beyond the end of the list, or
    // one with an empty handler, is just counted.
    std::vector<std::function<void()>> handlers;
    int delivered = 0;

protected:
    void customEvent(QEvent*) override
    {
        // The count goes up before the handler runs, so an event is counted even if its handler
        // throws.
        const std::size_t index = static_cast<std::size_t>(delivered++);
        if (index < handlers.size() && handlers[index]) {
            platform::GuardedCall("key handler", handlers[index]);
        }
    }
};

void PostTo(QObject& receiver)
{
    // Qt takes ownership of the posted event. postEvent may be called from any thread, which the
    // test with the waiting pump relies on.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
}

class EventPump : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::EnsureWidgetApplication();
        // One pass may leave or cause further events, so passes are repeated until one finds
        // nothing to do.
        while (platform::PumpPendingEvents()) {
        }
    }
};

TEST_F(EventPump, APassAnswersWhetherAnythingWasProcessed)
{
    EXPECT_FALSE(platform::PumpPendingEvents());
    GuardedReceiver receiver;
    PostTo(receiver);
    EXPECT_TRUE(platform::PumpPendingEvents());
    EXPECT_EQ(receiver.delivered, 1);
    EXPECT_FALSE(platform::PumpPendingEvents());
}

TEST_F(EventPump, AnEventArrivingDuringTheWaitEndsIt)
{
    // The wait's deadline lies beyond the test's time limit: the wait can
    // only end because the event arrived.
    constexpr std::int32_t kLongerThanTheTestMayRun = 60 * 60 * 1000;
    GuardedReceiver receiver;
    std::thread poster([&receiver] {
        // The pause gives the main thread time to enter the wait, so that the event has to wake
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PostTo(receiver);
    });
    platform::PumpWaitForEvents(kLongerThanTheTestMayRun);
    // The thread uses the receiver by reference and must finish before the receiver goes.
    // Destroying a thread that was not joined would also end the program.
    poster.join();
    EXPECT_EQ(receiver.delivered, 1) << "handled in the same pass";
}

TEST_F(EventPump, ZeroDoesNotWaitAndAWaitWithNothingArrivingEndsAtItsDeadline)
{
    GuardedReceiver receiver;
    PostTo(receiver);
    platform::PumpWaitForEvents(0);
    EXPECT_EQ(receiver.delivered, 0) << "a wait of zero returns at once, processing nothing";
    EXPECT_TRUE(platform::PumpPendingEvents());
    EXPECT_EQ(receiver.delivered, 1);

    QElapsedTimer clock;
    clock.start();
    platform::PumpWaitForEvents(30);
    // The limit lies a little below 30 to allow for a timer that fires slightly early. There is no
    // upper limit, since a busy machine can be late.
    EXPECT_GE(clock.elapsed(), 25) << "nothing arrived, so the wait ran to its deadline";
}

TEST_F(EventPump, TheFirstFailureOfAPassIsRethrownAfterDeliveryGoesOn)
{
    GuardedReceiver receiver;
    // The failures differ in their codes, so the test can tell which one is rethrown and which one
    // is only reported.
    receiver.handlers = {
        [] { platform::ThrowCode(platform::kErrFileNotFound); },
        [] {},
        [] { platform::ThrowCode(platform::kErrBadParameter); },
    };
    for (int i = 0; i < 3; ++i) {
        PostTo(receiver);
    }
    // The sink is compared after the pass to show that it is put back even when the pass ends by
    // throwing.
    const platform::CallbackFailureSink before = platform::GetCallbackFailureSink();
    testing::internal::CaptureStderr();
    std::int32_t code = 0;
    try {
        platform::PumpPendingEvents();
    } catch (const platform::CodeException& error) {
        code = error.Code();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, platform::kErrFileNotFound);
    EXPECT_EQ(receiver.delivered, 3) << "Qt delivery goes on after the failure";
    EXPECT_EQ(platform::LastFailureOrigin(), "key handler");
    EXPECT_NE(errors.find("key handler failed: error -50"), std::string::npos) << "later failures go to standard error";
    // The first failure reaches the caller as an exception, so it must not be reported on standard
    // error as well.
    EXPECT_EQ(errors.find("-43"), std::string::npos);
    EXPECT_EQ(platform::GetCallbackFailureSink(), before) << "the sink is the caller's again";
}

TEST_F(EventPump, NestedPassesKeepTheirOwnFailures)
{
    GuardedReceiver inner;
    inner.handlers = {[] { platform::ThrowCode(platform::kErrBadParameter); }};
    GuardedReceiver outer;
    std::int32_t innerCode = 0;
    // The inner pass runs inside a handler of the outer one, and its failure is caught there. If
    // both passes shared one place for the first failure, the outer pass would rethrow the inner
    // code and not its own.
    outer.handlers = {[&] {
        PostTo(inner);
        try {
            platform::PumpPendingEvents();
        } catch (const platform::CodeException& error) {
            innerCode = error.Code();
        }
        platform::ThrowCode(platform::kErrFileNotFound);
    }};
    PostTo(outer);
    std::int32_t outerCode = 0;
    try {
        platform::PumpPendingEvents();
    } catch (const platform::CodeException& error) {
        outerCode = error.Code();
    }
    EXPECT_EQ(innerCode, platform::kErrBadParameter);
    EXPECT_EQ(outerCode, platform::kErrFileNotFound);
}

TEST_F(EventPump, AfterAPassTheCurrentEventIsTheNullEventOfThatMoment)
{
    // A fixed tick count makes the time of the null event predictable.
    platform::SetTickSourceForTesting([] { return 4242u; });
    platform::PumpPendingEvents();
    const platform::ToolboxEvent& event = platform::CurrentToolboxEvent();
    EXPECT_EQ(event.kind, platform::kNullEvent);
    EXPECT_EQ(event.time, 4242u);
    const platform::ToolboxPoint mouse = platform::GlobalMousePosition();
    EXPECT_EQ(event.where.h, mouse.h);
    EXPECT_EQ(event.where.v, mouse.v);
    EXPECT_EQ(event.modifiers, platform::HeldModifiers());

    platform::ToolboxEvent key;
    key.kind = platform::kKeyDownEvent;
    key.message = 'a';
    {
        // The scope replaces the current event only while it lives. After the closing brace the
        // null event of the last pass is back, recognised by its time of 4242.
        const platform::CurrentEventScope delivering(key);
        EXPECT_EQ(platform::CurrentToolboxEvent().kind, platform::kKeyDownEvent);
    }
    EXPECT_EQ(platform::CurrentToolboxEvent().time, 4242u);
    // The tick source outlives the test, so the fixed one must not stay installed.
    platform::SetTickSourceForTesting({});
}

TEST_F(EventPump, FailureCodes)
{
    // A CodeException keeps its own code and running out of memory has one of its own, -108. Other
    // exceptions share kCodeAssertion.
    EXPECT_EQ(platform::FailureCode(std::make_exception_ptr(platform::CodeException(-43))), -43);
    EXPECT_EQ(platform::FailureCode(std::make_exception_ptr(std::bad_alloc())), -108);
    EXPECT_EQ(platform::FailureCode(std::make_exception_ptr(std::runtime_error("x"))),
              static_cast<std::int32_t>(platform::kCodeAssertion));
    // A thrown int is not taken for a code: 7 gives kCodeAssertion, like the runtime_error above.
    EXPECT_EQ(platform::FailureCode(std::make_exception_ptr(7)), static_cast<std::int32_t>(platform::kCodeAssertion));
}

} // namespace
