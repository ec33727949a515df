#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/application/periodical.h"
#include "platform/toolbox_event.h"
#include "tests/objectui/finder_fixture.h"
#include "tests/web/plug_in_fixture.h"

// The plug-in folder over the finder's real sky with its active view at
// 45 degrees north, the program's texts and application.
class PlugInSkyTest : public FinderFixture {
protected:
    ~PlugInSkyTest() override
    {
        folder_.Unload();
        CloseFinderTest();
    }

    // One idle call of every idling plug-in, as the event loop gives it.
    static void Idle()
    {
        const platform::ToolboxEvent event {};
        LPeriodical::DevoteTimeToIdlers(event);
    }
    TPlugIn& PlugIn(std::size_t position) { return *folder_.Manager().PlugIns().at(position); }

    PlugInFolder folder_;
};
