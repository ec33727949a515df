#include "objectui/info_window_opening.h"

#include <memory>
#include <optional>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/zoom_rects.h"
#include "objectui/event_sounds_off.h"
#include "objectui/info_window.h"
#include "objectui/info_window_list.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_view.h"

namespace {

// Runs the busy cursor while it lives, when there is one.
class InfoOpeningBusyCursor {
public:
    InfoOpeningBusyCursor() : cursor_(BusyCursor())
    {
        if (cursor_ != nullptr) {
            cursor_->Start();
        }
    }
    ~InfoOpeningBusyCursor()
    {
        if (cursor_ != nullptr) {
            cursor_->Stop();
        }
    }
    InfoOpeningBusyCursor(const InfoOpeningBusyCursor&) = delete;
    InfoOpeningBusyCursor& operator=(const InfoOpeningBusyCursor&) = delete;

private:
    TBusyCursorInterface* cursor_;
};

// Makes the window of the layout and fills it for the selection; null when
// the layout makes no information window.
TInfoWindow* BuildInfoWindow(const TSkyObjectSelection& selection, std::int16_t layoutId, TSkyView* view)
{
    const EventSoundsOff quiet;
    std::unique_ptr<LWindow> made(CreateWindow(layoutId, ProgramApplication()));
    auto* window = dynamic_cast<TInfoWindow*>(made.get());
    if (window == nullptr) {
        return nullptr;
    }
    window->BuildContents(selection, window->SelectsItsObject(), view);
    return static_cast<TInfoWindow*>(made.release());
}

} // namespace

std::optional<platform::ToolboxPoint> ObjectPointOnScreen(const TSkyObjectSelection& selection, TSkyView& view)
{
    const std::unique_ptr<TSkyObjectSelection> probe = selection.Clone();
    Point16 point;
    if (!probe->ProjectToView(view, point)) {
        return std::nullopt;
    }
    platform::ToolboxRect frame;
    view.CalcLocalFrameRect(frame);
    if (point.h < frame.left || point.h >= frame.right || point.v < frame.top || point.v >= frame.bottom) {
        return std::nullopt;
    }
    view.LocalToPortPoint(point);
    view.PortToGlobalPoint(point);
    return point;
}

TInfoWindow* ShowInfoWindowForSelection(const TSkyObjectSelection& selection, std::int16_t layoutId,
                                        TSkyView* view)
{
    if (TInfoWindow* open = info_window_list::FindShowing(selection)) {
        open->Select();
        return open;
    }
    const std::optional<platform::ToolboxPoint> from =
        view != nullptr ? ObjectPointOnScreen(selection, *view) : std::nullopt;
    TInfoWindow* window = BuildInfoWindow(selection, layoutId, view);
    if (window == nullptr) {
        return nullptr;
    }
    if (from) {
        ZoomRects({from->v, from->h, from->v, from->h}, window->GetContentRectOnScreen(), kZoomGrowing);
    }
    window->Show();
    window->Select();
    {
        std::optional<InfoOpeningBusyCursor> busy;
        if (LoadedPreferenceRecords().savedState.infoWindowViewport != 0 && window->Viewport() != nullptr) {
            busy.emplace();
        }
        window->UpdatePort();
    }
    PlayApplicationSound(kSoundInfoWindowOpened);
    return window;
}

void TInfoWindowOpenerService::OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& selection,
                                              TSkyViewLayersInterface* view)
{
    ShowInfoWindowForSelection(selection, layoutId, dynamic_cast<TSkyView*>(view));
}
