#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/commands/commander.h"
#include "platform/file_spec.h"
#include "platform/screen_geometry.h"
#include "platform/widget_application.h"
#include "skyview/sky_view.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/recorded_alerts.h"

// What the tests of the application object share: one 1280 x 800 screen,
// the windows over the stacking record, a document alert as a failure and
// an unexpected question closed as one.
constexpr platform::DeviceRect kApplicationTestScreen {0, 0, 1280, 800};

inline void OpenApplicationTestDesk(SkyViewWindows& windows, RecordedAlerts& alerts, ScriptedEventSource& source)
{
    platform::EnsureWidgetApplication();
    platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kApplicationTestScreen});
    platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kApplicationTestScreen});
    windows.Open();
    alerts.skyDocumentProblem = [](const SkyDocumentAlert&) { ADD_FAILURE() << "a document alert"; };
    source.SetWhenExhausted([] {
        ADD_FAILURE() << "an unexpected question";
        if (LWindow* front = alert_fixtures::FrontWindow()) {
            front->ObeyCommand(LCommander::kCmdClose, nullptr);
        }
    });
}

// Once the application object has gone: the windows, the active view, the
// screens and the target as they were.
inline void CloseApplicationTestDesk(SkyViewWindows& windows)
{
    windows.Close();
    SetActiveSkyView(nullptr);
    platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
    platform::SetScreenRectanglesForTesting(std::nullopt);
    LCommander::SetTarget(nullptr);
}

// The next pass of the source clicks a button of the front question, whose
// text joins asked.
inline void AnswerNextQuestion(ScriptedEventSource& source, std::vector<std::string>& asked, std::int32_t button)
{
    source.Add(true, [&asked, button] { alert_fixtures::ClickFrontQuestionButton(button, asked.emplace_back()); });
}

inline platform::FileSpec FileSpecOf(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    return spec;
}
