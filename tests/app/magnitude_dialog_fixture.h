#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QObject>
#include <QPointingDevice>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/magnitude_dialog.h"
#include "app/program/program_registrar.h"
#include "framework/controls/control.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "platform/deferred_destruction.h"
#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"
#include "platform/toolbox_event.h"
#include "platform/widget_application.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "tests/app/option_set_bytes.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/application_fakes.h"

// The application object, recording the sounds it is asked to play.
class MagnitudeDialogApplication : public TestSkyApplication {
public:
    void PlayEventSound(std::int16_t eventId) override { sounds.push_back(eventId); }
    std::vector<std::int16_t> sounds;
};

// Shift held down, as the platform's held-key state sees it, for the life
// of the object.
class MagnitudeDialogShiftHeld {
public:
    MagnitudeDialogShiftHeld()
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&receiver_, &press);
    }
    MagnitudeDialogShiftHeld(const MagnitudeDialogShiftHeld&) = delete;
    MagnitudeDialogShiftHeld& operator=(const MagnitudeDialogShiftHeld&) = delete;
    ~MagnitudeDialogShiftHeld()
    {
        platform::ReleaseAllInput();
        // Synthetic events make Qt's primary devices, which must not outlive
        // the test.
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

private:
    QObject receiver_;
};

inline LPane& MagnitudeControl(TMagnitudeDialog& dialog, std::int32_t paneId)
{
    LPane* control = dialog.FindPaneByID(paneId);
    if (control == nullptr) {
        throw std::runtime_error("the Magnitude dialog has no such pane");
    }
    return *control;
}
inline void ClickMagnitudePane(TMagnitudeDialog& dialog, std::int32_t button)
{
    auto* control = dynamic_cast<LControl*>(&MagnitudeControl(dialog, button));
    if (control == nullptr) {
        throw std::runtime_error("the Magnitude dialog has no such button");
    }
    control->SimulateHotSpotClick(1);
}
inline void SetMagnitudePane(TMagnitudeDialog& dialog, std::int32_t paneId, std::int32_t value)
{
    MagnitudeControl(dialog, paneId).SetValue(value);
}

// Real sky states of the built data with the program's options manager,
// its classes and resources, and an application object that keeps the
// dialog's placement.
class MagnitudeDialogFixture : public SkyViewFixture {
protected:
    MagnitudeDialogFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        app_ = std::make_unique<MagnitudeDialogApplication>();
    }
    ~MagnitudeDialogFixture() override
    {
        LCommander::SwitchTarget(app_.get());
        while (TMagnitudeDialog* dialog = AnyOpenDialog()) {
            delete dialog;
        }
        platform::DestroyDeferredObjects();
        app_.reset();
    }

    TMagnitudeDialog* AnyOpenDialog()
    {
        if (TMagnitudeDialog* dialog = TMagnitudeDialog::FindFor(nullptr)) {
            return dialog;
        }
        for (TSkyState* state : states_) {
            if (TMagnitudeDialog* dialog = TMagnitudeDialog::FindFor(state)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // The dialog as 4502 opens it: the sky's options captured first (the
    // defaults restored without a sky).
    TMagnitudeDialog& Open(TSkyState* state)
    {
        if (state != nullptr) {
            states_.push_back(state);
            manager_->CaptureFromSkyState(*state);
        } else {
            manager_->RestoreDefaults();
        }
        return *TMagnitudeDialog::Open(state);
    }

    // Expert mode with the star offset.
    static void ChooseStarOffset(TMagnitudeDialog& dialog, std::int32_t offset)
    {
        SetMagnitudePane(dialog, TMagnitudeDialog::kExpertRadio, 1);
        SetMagnitudePane(dialog, TMagnitudeDialog::kStarSlider, offset);
    }
    // Closed: off the open dialogs and no longer shown; then destroyed.
    static void ExpectClosed(TMagnitudeDialog& dialog, const TSkyState* state)
    {
        EXPECT_NE(TMagnitudeDialog::FindFor(state), &dialog);
        EXPECT_FALSE(dialog.IsVisible());
        platform::DestroyDeferredObjects();
    }

    // The state's option-set list as a document writes it.
    std::string OptionBytes(TSkyState& state)
    {
        manager_->CaptureFromSkyState(state);
        return CurrentSetBytes();
    }
    // The state's list as it would be with other limits.
    std::string OptionBytesWithLimits(TSkyState& state, const MagnitudeLimits& limits)
    {
        manager_->CaptureFromSkyState(state);
        gCurrentSkyOptions->magnitudeLimits = limits;
        return CurrentSetBytes();
    }
    std::string CurrentSetBytes() { return OptionSetListBytes(*manager_); }
    static const MagnitudeLimits& LimitsOf(TSkyState& state) { return state.GetSkyOptions().magnitudeLimits; }

    std::unique_ptr<MagnitudeDialogApplication> app_;
    std::vector<TSkyState*> states_;
};
