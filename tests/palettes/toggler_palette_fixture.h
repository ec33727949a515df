#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls/control.h"
#include "palettes/toggler_palette.h"
#include "platform/ticks.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/palettes/toggler_palette_maker.h"
#include "tests/palettes/tools_palette_fixture.h"

// The Toggler palette as the application makes it at start from the
// program's resource file, over the built sky and its views, with clicks
// delivered as the window system delivers them and ticks that move one by
// one as they are read.
class TogglerPaletteFixture : public ToolsPaletteFixture, public TogglerPaletteMaker {
protected:
    TogglerPaletteFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_++; });
    }
    ~TogglerPaletteFixture() override
    {
        SetActiveSkyView(nullptr);
        // The own sky's window goes before the commanders it may have
        // joined, and its state after it.
        delete ownSkyWindow_;
        DeleteToggler(*app_);
        ownSky_.reset();
        platform::SetTickSourceForTesting({});
    }

    // The palette, made and shown as at start.
    TTogglerPalette& MakeToggler() { return MakeTogglerOf(*app_); }

    void AddLayerRows() { AddLayerRowsOf(*types_); }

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

    LControl& Control(std::int32_t id) const { return TogglerControl(id); }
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
        ClickWindowPane(*toggler_, pane);
        ++ticks_;
    }

    std::int32_t UndoCount() const { return state_->GetUndoHistory().GetCount(); }

    std::uint32_t ticks_ = 1000;
    std::unique_ptr<TSkyState> ownSky_;
    LWindow* ownSkyWindow_ = nullptr;
};
