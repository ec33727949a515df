#pragma once

#include <QCoreApplication>

#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/framework/window_test_support.h"
#include "tests/platform/input_test_support.h"

namespace window_test {

// Windows for tests that post mouse input and track it: afterwards the input
// still queued or kept is delivered while the windows exist, the windows
// go, and then the held input, the tick source and Qt's synthetic devices
// are let go.
class TrackingWindowFixture : public WindowFixture {
protected:
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        WindowFixture::TearDown();
        platform::SetTickSourceForTesting({});
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
    }
};

} // namespace window_test
