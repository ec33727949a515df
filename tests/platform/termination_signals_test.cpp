/*
 * Checks that a living TerminationSignalWatch turns termination signals into a request the program
 * can poll, and that the signal handling in force before it returns afterwards. The signals are
 * really raised in the test process, so a watch that failed to catch one would end the run.
 */
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <signal.h>

#include "platform/widget_application.h"

namespace {

using platform::TerminationSignalWatch;

TEST(TerminationSignalWatch, EachSignalBecomesOneRequestInsteadOfEndingTheProcess)
{
    platform::EnsureWidgetApplication();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A fresh watch for each signal starts with no request. Two raises before the first
        // TakeRequest merge into one, which that call uses up.
        TerminationSignalWatch watch;
        EXPECT_FALSE(watch.TakeRequest()) << signal;
        ::raise(signal);
        ::raise(signal);
        QCoreApplication::processEvents();
        EXPECT_TRUE(watch.TakeRequest()) << signal;
        EXPECT_FALSE(watch.TakeRequest()) << signal;
    }
}

TEST(TerminationSignalWatch, TheLastWatchToGoBringsTheEarlierHandlingBack)
{
    platform::EnsureWidgetApplication();
    struct sigaction ignore {};
    // SIG_IGN differs from the default action, so finding it at the end proves that the earlier
    // handling was restored and not merely reset.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction original {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &original), 0);
    {
        TerminationSignalWatch outer;
        {
            TerminationSignalWatch inner;
        }
        // Still caught while the outer watch lives.
        ::raise(SIGHUP);
        EXPECT_TRUE(outer.TakeRequest());
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &original, nullptr);
}

} // namespace
