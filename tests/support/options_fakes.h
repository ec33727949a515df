#pragma once

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QObject>
#include <QPointingDevice>

#include <cstdint>
#include <vector>

#include "framework/core/broadcaster.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "platform/qt/input_events_qt.h"
#include "skydata/options/options_view.h"

// Installed as the common option panes for the life of the object; records
// what the panels hand it. Like the options dialog, it sets a panel's labels
// cluster from the set and makes the panel listen to it.
class RecordingCommonOptionPanes : public TCommonOptionPanes {
public:
    struct SetUpCall {
        TOptionsView* panel;
        TOptionSet* set;
        std::int16_t helpItem;
    };
    struct ControlCall {
        TOptionsView* panel;
        std::int32_t message;
        std::int32_t value;
    };

    void SetUp(TOptionsView& panel, TOptionSet& set, std::int16_t helpItem) override
    {
        setUps.push_back({&panel, &set, helpItem});
        if (LPane* labels = panel.FindPaneByID(TOptionsView::kLabelsPane)) {
            labels->SetValue(set.labelsShown ? 1 : 0);
            if (auto* broadcaster = dynamic_cast<LBroadcaster*>(labels)) {
                broadcaster->AddListener(&panel);
            }
        }
    }
    void HandleControl(TOptionsView& panel, std::int32_t message, std::int32_t value) override
    {
        controls.push_back({&panel, message, value});
    }

    std::vector<SetUpCall> setUps;
    std::vector<ControlCall> controls;

private:
    platform::ScopedInstall<TCommonOptionPanes> installed_ {this};
};

// Holds the Shift key down, as the platform's held-key state sees it, for
// the life of the object; everything counts as released afterwards.
class HeldShiftKey {
public:
    HeldShiftKey()
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&receiver_, &press);
    }
    HeldShiftKey(const HeldShiftKey&) = delete;
    HeldShiftKey& operator=(const HeldShiftKey&) = delete;
    ~HeldShiftKey()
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
