#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "astro/ports/selection_style.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/application/periodical.h"
#include "framework/panes/pane.h"
#include "framework/windows/window.h"
#include "platform/bitmap.h"
#include "platform/draw_device.h"
#include "platform/event_pump.h"
#include "platform/host_window.h"
#include "platform/paint_pass.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

// The time from a click of the object selection tool on an object to its
// label in the window's backing image (the pixels that reach the screen at
// the next pass), with the sky's clock following real time as a new sky's
// does: the click as the window hands it to the view, then passes of the
// program's loop (pending events, then the idlers) until pixels of the
// selection colour appear where the label goes, right of the object.
namespace selection_label {

// Where a label stands beside its object's point, in local coordinates.
inline constexpr std::int16_t kLabelAbove = 12;
inline constexpr std::int16_t kLabelBelow = 12;
inline constexpr std::int16_t kLabelWidth = 60;
// A label that has not come by then counts as this late.
inline constexpr double kGiveUpMs = 10000.0;

// The first point of a grid over the frame's middle where the hit test finds
// an object with an information window (a star, a planet); none when the
// middle holds none.
inline std::optional<platform::ToolboxPoint> FindSelectableObject(TSkyView& view, std::int16_t height,
                                                                  std::int16_t width)
{
    for (std::int16_t v = height / 4; v < 3 * height / 4; v += 4) {
        for (std::int16_t h = width / 4; h < 3 * width / 4; h += 4) {
            std::int16_t distance = 0;
            const std::unique_ptr<TSkyObjectSelection> hit = view.HitTest({v, h}, distance);
            if (hit != nullptr && hit->HasInfoWindow()) {
                return platform::ToolboxPoint {v, h};
            }
        }
    }
    return std::nullopt;
}

// How many pixels of the selection colour the window's backing image holds
// in the label's place: a label drawn in another colour (black on the black
// sky) adds none.
inline int SelectionColouredPixels(TSkyView& view, platform::ToolboxPoint local)
{
    platform::ToolboxPoint port = local;
    view.LocalToPortPoint(port);
    const platform::DeviceRect label {port.h, port.v - kLabelAbove, port.h + kLabelWidth, port.v + kLabelBelow};
    const platform::Bitmap pixels = view.GetContainingWindow()->GetHostWindow()->Device()->ReadPixels(label);
    const platform::DeviceColour selection = CurrentSelectionColour().ToPaletteRGB();
    int count = 0;
    for (std::int32_t y = 0; y < pixels.Height(); ++y) {
        for (std::int32_t x = 0; x < pixels.Width(); ++x) {
            count += pixels.PixelAt(x, y) == selection ? 1 : 0;
        }
    }
    return count;
}

// Milliseconds from each click on the object at the local point to its
// label, the selection cleared and the sky shown before each.
inline std::vector<double> TimeSelectionLabels(TSkyView& view, platform::ToolboxPoint object, int clicks)
{
    using Clock = std::chrono::steady_clock;
    TSkyState& state = view.GetSkyStateObject();
    if (TTimeFlow* clock = state.GetTimeFlow()) {
        clock->SetFlowMode(kFlowRealTime, false);
    }
    LWindow& window = *view.GetContainingWindow();
    std::vector<double> times;
    for (int click = 0; click < clicks; ++click) {
        state.SetSelection(nullptr);
        view.InvalidateSky();
        window.UpdatePort();
        platform::PaintPendingWindows();
        LPane::ForgetLastClick();
        const int before = SelectionColouredPixels(view, object);

        platform::ToolboxPoint port = object;
        view.LocalToPortPoint(port);
        MouseDownRecord record;
        record.portPoint = port;
        record.localPoint = port;
        record.event = platform::MakeNullToolboxEvent();
        record.event.kind = platform::kMouseDownEvent;
        record.event.where = port;
        const Clock::time_point start = Clock::now();
        view.Click(record);
        double elapsed = 0.0;
        while (SelectionColouredPixels(view, object) <= before && elapsed < kGiveUpMs) {
            if (!platform::PumpPendingEvents()) {
                LPeriodical::DevoteTimeToIdlers(platform::CurrentToolboxEvent());
            }
            window.UpdatePort();
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return times;
}

} // namespace selection_label
