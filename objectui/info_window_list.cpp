#include "objectui/info_window_list.h"

#include <algorithm>
#include <memory>

#include "objectui/info_window.h"
#include "objectui/orbit_editor_list.h"

namespace {

std::unique_ptr<std::vector<TInfoWindow*>>& InfoWindowListHolder()
{
    static std::unique_ptr<std::vector<TInfoWindow*>> list;
    return list;
}

} // namespace

namespace info_window_list {

void Add(TInfoWindow& window)
{
    std::unique_ptr<std::vector<TInfoWindow*>>& list = InfoWindowListHolder();
    if (list == nullptr) {
        list = std::make_unique<std::vector<TInfoWindow*>>();
    }
    list->push_back(&window);
}

void Remove(TInfoWindow& window)
{
    std::unique_ptr<std::vector<TInfoWindow*>>& list = InfoWindowListHolder();
    if (list == nullptr) {
        return;
    }
    std::erase(*list, &window);
    if (list->empty()) {
        list.reset();
    }
}

TInfoWindow* FindShowing(const TSkyObjectSelection& object)
{
    for (TInfoWindow* window : OpenWindows()) {
        if (window->ShowsObject(&object)) {
            return window;
        }
    }
    return nullptr;
}

std::vector<TInfoWindow*> OpenWindows()
{
    const std::unique_ptr<std::vector<TInfoWindow*>>& list = InfoWindowListHolder();
    return list != nullptr ? *list : std::vector<TInfoWindow*> {};
}

bool Exists()
{
    return InfoWindowListHolder() != nullptr;
}

void DeleteAll()
{
    // Each window leaves the list as it goes, the last one taking the list.
    while (Exists()) {
        delete InfoWindowListHolder()->back();
    }
}

} // namespace info_window_list

void TInfoWindowListService::DeleteAll()
{
    info_window_list::DeleteAll();
    // No orbit editor outlives the quit's planet question: edits not saved
    // into the database are dropped, as by Cancel.
    orbit_editor_list::CloseAll();
}
