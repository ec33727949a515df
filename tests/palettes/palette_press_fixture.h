#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "astro/planet_surface_location.h"
#include "astro/sky_projection.h"
#include "framework/commands/commander.h"
#include "framework/commands/undoer.h"
#include "framework/controls/graphic_button.h"
#include "framework/core/pascal_string.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/ticks.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_view.h"
#include "skyview/undo_history.h"
#include "tests/platform/input_test_support.h"
#include "tests/skyview/sky_view_fixture.h"

// A Tools palette that counts what the controls ask of it.
class ControlsToolsPalette : public TToolsPaletteInterface {
public:
    ControlsToolsPalette() : installed_(this) {}

    void UpdateElevationControls() override {}
    void RefreshLocation() override { ++locationRefreshes; }
    void ClickHome() override {}
    void RedrawFieldOfViewIndicator() override { ++fieldOfViewRedraws; }
    void RedrawElevationIndicator() override { ++elevationRedraws; }

    int locationRefreshes = 0;
    int fieldOfViewRedraws = 0;
    int elevationRedraws = 0;

private:
    platform::ScopedInstall<TToolsPaletteInterface> installed_;
};

// A sky view that counts its fast drawings.
class PressCountingSkyView : public TSkyView {
public:
    using TSkyView::TSkyView;

    void DrawSky(const platform::ToolboxRect& rect, std::int16_t mode) override
    {
        if (mode == kDrawFast) {
            ++fastDrawings;
        }
        TSkyView::DrawSky(rect, mode);
    }

    int fastDrawings = 0;
};

// A zoom or elevation button under a manual clock: every pass of its press
// takes one tick, after which the test's script may post the user's next
// input; passes that make no step only count their wait.
template <typename Button>
class ClockedPressButton : public Button {
public:
    ClockedPressButton(const SPaneInfo& info, std::uint32_t& clock)
        : Button(info, 0, kGraphicTypePicture, kNoGraphicID, kNoGraphicID), clock_(clock)
    {
    }

    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        Button::HotSpotAction(hotSpot, currInside, prevInside);
        ++clock_;
        if (afterPass) {
            afterPass(clock_);
        }
    }

    // Called with the tick that the next pass sees.
    std::function<void(std::uint32_t)> afterPass;
    int waits = 0;
    // Where a press inside it lands (the vertical is the fixture's).
    int insideH = 0;

protected:
    void WaitForNextPass() override { ++waits; }

private:
    std::uint32_t& clock_;
};

// A real sky in a view of its own window, made the active sky view, and the
// palette's buttons in a second window, pressed by posted mouse input under
// a manual tick source.
class PalettePressFixture : public SkyViewFixture {
protected:
    // The buttons' frames in the palette window, and a point outside them
    // all.
    static constexpr std::int32_t kButtonLeft = 10;
    static constexpr std::int32_t kButtonSpacing = 50;
    static constexpr std::int16_t kButtonTop = 10;
    static constexpr std::int16_t kButtonWidth = 40;
    static constexpr std::int16_t kButtonHeight = 20;
    static constexpr int kInsideV = 20;
    static constexpr int kOutsideH = 200;
    static constexpr int kOutsideV = 150;

    PalettePressFixture()
    {
        platform::SetTickSourceForTesting([this] { return clock_; });
    }
    ~PalettePressFixture() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        platform::SetTickSourceForTesting({});
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
    }

    PressCountingSkyView& MakeActiveView(double scale = 1000.0)
    {
        LWindow& window = MakeWindow();
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new PressCountingSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_,
                                              0.5, 3.0, scale, true);
        view->FinishCreate();
        SetActiveSkyView(view);
        return *view;
    }

    // Puts the observer on the Earth's surface and answers the location.
    TPlanetSurfaceLocation& PutObserverOnEarth()
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        TPlanetSurfaceLocation& surface = *location;
        state_->SetViewingLocation(std::move(location));
        return surface;
    }

    // A button of that class in the palette window (made with the first
    // button), right of the buttons made before; user constant 1 makes it the
    // upward one.
    template <typename Button>
    ClockedPressButton<Button>& MakeButton(std::int32_t userConstant)
    {
        if (paletteWindow_ == nullptr) {
            paletteWindow_ = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
            paletteWindow_->Show();
        }
        const std::int32_t left = kButtonLeft + buttonsMade_ * kButtonSpacing;
        SPaneInfo info = window_test::PaneFrame(*paletteWindow_, left, kButtonTop, kButtonWidth, kButtonHeight);
        info.userCon = userConstant;
        auto* button = new ClockedPressButton<Button>(info, clock_);
        button->FinishCreate();
        button->insideH = static_cast<int>(left) + kButtonWidth / 2;
        ++buttonsMade_;
        return *button;
    }

    QWidget* PaletteClient() const { return platform::ClientWidgetOf(*paletteWindow_->GetHostWindow()); }

    void PostMouse(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QCoreApplication::postEvent(PaletteClient(), new QMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v),
                                                                   button, buttons, Qt::NoModifier));
    }

    // Presses the button at tick 0 and releases it inside at releaseTick;
    // the pointer is outside the button from leaveTick to before
    // returnTick (none when leaveTick is 0).
    template <typename Button>
    void Press(ClockedPressButton<Button>& button, std::uint32_t releaseTick, std::uint32_t leaveTick = 0,
               std::uint32_t returnTick = 0)
    {
        clock_ = 0;
        const int insideH = button.insideH;
        button.afterPass = [=, this](std::uint32_t now) {
            if (leaveTick != 0 && now == leaveTick) {
                PostMouse(QEvent::MouseMove, kOutsideH, kOutsideV, Qt::NoButton, Qt::LeftButton);
            }
            if (leaveTick != 0 && now == returnTick) {
                PostMouse(QEvent::MouseMove, insideH, kInsideV, Qt::NoButton, Qt::LeftButton);
            }
            if (alsoDuringPress_) {
                alsoDuringPress_(now);
            }
            if (now == releaseTick) {
                PostMouse(QEvent::MouseButtonRelease, insideH, kInsideV, Qt::LeftButton, Qt::NoButton);
            }
        };
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(insideH, kInsideV),
                          QPointF(100 + insideH, 100 + kInsideV), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(PaletteClient(), &press);
        button.afterPass = nullptr;
        if (clock_ < releaseTick) {
            // The press was refused before it tracked: the user lets go.
            PostMouse(QEvent::MouseButtonRelease, insideH, kInsideV, Qt::LeftButton, Qt::NoButton);
        }
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
    }

    std::int32_t UndoCount() const { return state_->GetUndoHistory().GetCount(); }

    // The Undo item's text, without its shortcut.
    std::string UndoText() const
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        SCommandStatus status {&enabled, &usesMark, &mark, &name, LCommander::kCmdUndo};
        state_->GetUndoHistory().FindUndoStatus(status);
        const std::string text(name.Text());
        return text.substr(0, text.find('\t'));
    }

    std::uint32_t clock_ = 0;
    LWindow* paletteWindow_ = nullptr;
    std::int32_t buttonsMade_ = 0;
    // More of the user's input during a press: called with the tick of the
    // next pass.
    std::function<void(std::uint32_t)> alsoDuringPress_;
    ControlsToolsPalette tools_;
};
