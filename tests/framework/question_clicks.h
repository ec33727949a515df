#pragma once

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/alert_fixtures.h"

namespace alert_fixtures {

// Clicks the push button of the front question as the user would, and puts
// the question's message into asked (empty when it has none).
inline void ClickFrontQuestionButton(std::int32_t button, std::string& asked)
{
    LWindow* front = FrontWindow();
    ASSERT_NE(front, nullptr);
    LPascalString255 text;
    if (LPane* message = front->FindPaneByID(kMessagePane)) {
        message->GetDescriptor(text);
    }
    asked = text.Text();
    auto* push = dynamic_cast<LPushButton*>(front->FindPaneByID(button));
    ASSERT_NE(push, nullptr);
    qobject_cast<QAbstractButton*>(platform::WidgetOf(*push->GetNativeControl()))->click();
}

} // namespace alert_fixtures
