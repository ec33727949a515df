#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/commands/commander.h"
#include "framework/windows/window.h"
#include "palettes/stepper_field.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"

// The window fixture's windows and templates, opened and closed by a
// stepper display's fixture.
class StepperDisplayWindows : public window_test::WindowFixture {
public:
    using WindowFixture::AddTemplate;
    using WindowFixture::Info;
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

// A window of its own, under an application commander and on manual ticks,
// in which a test aims a stepper display at a sky of the built data.
class StepperDisplayFixture : public SkyFixture {
protected:
    StepperDisplayFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_; });
        windows_.Open();
        gApplication = &application_;
        window_ = new LWindow(StepperDisplayWindows::Info(window_test::kDocument, 2));
        window_->Show();
    }
    ~StepperDisplayFixture() override
    {
        LCommander::SwitchTarget(&application_);
        delete window_;
        state_.reset();
        windows_.Close();
        gApplication = nullptr;
        platform::SetTickSourceForTesting({});
    }

    // Typed a little after the key before, so that the entry goes on, or
    // after a pause, so that a new one starts.
    bool Press(std::uint8_t character, bool afterPause = false)
    {
        ticks_ += afterPause ? TStepperField::kNewEntryTicks : 10;
        platform::ToolboxEvent event;
        event.kind = platform::kKeyDownEvent;
        event.message = platform::MakeKeyMessage(0, character);
        return LCommander::GetTarget()->ProcessKeyPress(event);
    }
    static void Click(TStepperField& field) { field.ClickSelf(MouseDownRecord {}); }
    void Leave() { ASSERT_TRUE(LCommander::SwitchTarget(&application_)); }

    std::uint32_t ticks_ = 7000;
    StepperDisplayWindows windows_;
    LCommander application_ {nullptr};
    LWindow* window_ = nullptr;
    std::unique_ptr<TSkyState> state_;
};
