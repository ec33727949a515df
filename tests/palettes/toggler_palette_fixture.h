#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/control.h"
#include "palettes/toggler_palette.h"
#include "platform/input_events.h"
#include "platform/menu_model.h"
#include "platform/qt/host_window_qt.h"
#include "platform/ticks.h"
#include "platform/toolbox_menus.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/action_makers_installation.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/support/menu_items.h"

// The Toggler palette as the application makes it at start from the
// program's resource file (layout 1503), over the built sky and its views,
// with clicks delivered as the window system delivers them and ticks that
// move one by one as they are read.
class TogglerPaletteFixture : public ToolsPaletteFixture {
protected:
    TogglerPaletteFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_++; });
    }
    ~TogglerPaletteFixture() override
    {
        SetActiveSkyView(nullptr);
        app_->SetPaletteWindows(app_->TimePaletteWindow(), app_->PlanetsPaletteWindow(), app_->ToolsPaletteWindow(),
                                nullptr);
        // The own sky's window goes before the commanders it may have
        // joined, and its state after it.
        delete ownSkyWindow_;
        delete toggler_;
        ownSky_.reset();
        if (menuBar_ != nullptr) {
            menuBar_.reset();
            platform::SetProgramMenuBar(nullptr);
        }
        platform::SetTickSourceForTesting({});
    }

    // The palette, made and shown as at start.
    TTogglerPalette& MakeToggler()
    {
        app_->CreateTogglerPalette();
        toggler_ = dynamic_cast<TTogglerPalette*>(app_->TogglerPaletteWindow());
        if (toggler_ == nullptr) {
            throw std::runtime_error("layout 1503 builds no Toggler palette");
        }
        toggler_->Show();
        return *toggler_;
    }

    // The built layer types fill an Options menu of their own and add their
    // rows to the palette, as the application's start does.
    void AddLayerRows()
    {
        std::vector<platform::MenuItem> top;
        for (int index = 0; index <= kOptionsMenuId; ++index) {
            menus_.push_back(platform::Menu::Create());
            top.push_back(menu_items::Opening("Menu " + std::to_string(index), menus_.back()));
        }
        menuBar_ = std::make_unique<LMenuBarRegistry>(menu_items::MenuOf(top));
        types_->BuildOptionsMenu();
    }

    // A view of the given sky state in a window of its own, made the active
    // one; the state stays until the fixture ends.
    TSkyView& ActiveViewOf(std::unique_ptr<TSkyState> state)
    {
        ownSky_ = std::move(state);
        ownSkyWindow_ = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
        ownSkyWindow_->Show();
        const SPaneInfo info = window_test::PaneFrame(*ownSkyWindow_, kViewLeft, kViewTop, kViewWidth, kViewHeight);
        auto* view = new TSkyView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *ownSky_, 0.5, 3.0, -1.0,
                                  true);
        view->FinishCreate();
        SetActiveSkyView(view);
        return *view;
    }

    LControl& Control(std::int32_t id) const
    {
        auto* control = dynamic_cast<LControl*>(toggler_->FindPaneByID(id));
        if (control == nullptr) {
            throw std::runtime_error("the Toggler palette lacks control " + std::to_string(id));
        }
        return *control;
    }
    LPane& Pane(platform::FourCC id) const
    {
        LPane* pane = toggler_->FindPaneByID(static_cast<std::int32_t>(id));
        if (pane == nullptr) {
            throw std::runtime_error("the Toggler palette lacks a pane");
        }
        return *pane;
    }

    // The palette's toggles, top to bottom.
    std::vector<LControl*> Toggles() const
    {
        std::vector<LControl*> toggles;
        LPane* pane = nullptr;
        for (std::int32_t index = 1; toggler_->GetSubPanes().GetItem(index, &pane); ++index) {
            if (TTogglerPalette::IsToggle(*pane)) {
                toggles.push_back(static_cast<LControl*>(pane));
            }
        }
        std::sort(toggles.begin(), toggles.end(), [](const LPane* a, const LPane* b) { return Top(*a) < Top(*b); });
        return toggles;
    }

    static platform::ToolboxRect PortFrame(const LPane& pane)
    {
        platform::ToolboxRect frame {};
        pane.CalcPortFrameRect(frame);
        return frame;
    }
    static int Top(const LPane& pane) { return PortFrame(pane).top; }
    int PaletteHeight() const
    {
        const platform::ToolboxRect content = toggler_->GetContentRectOnScreen();
        return content.bottom - content.top;
    }

    // A click at the middle of a pane of the palette: the release waits in
    // the queue for the press's tracking.
    void ClickAt(const LPane& pane)
    {
        const platform::ToolboxRect frame = PortFrame(pane);
        QWidget* client = platform::ClientWidgetOf(*toggler_->GetHostWindow());
        const platform::ToolboxRect content = toggler_->GetContentRectOnScreen();
        const QPointF local((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        const QPointF global(content.left + local.x(), content.top + local.y());
        QCoreApplication::postEvent(client, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &press);
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        ++ticks_;
    }

    std::int32_t UndoCount() const { return state_->GetUndoHistory().GetCount(); }

    // The program's makers of the layers' undoable show and hide steps.
    SkyViewActionMakersInstallation actionMakers_;
    std::uint32_t ticks_ = 1000;
    TTogglerPalette* toggler_ = nullptr;
    std::unique_ptr<TSkyState> ownSky_;
    LWindow* ownSkyWindow_ = nullptr;
    std::vector<platform::MenuRef> menus_;
    std::unique_ptr<LMenuBarRegistry> menuBar_;
};
