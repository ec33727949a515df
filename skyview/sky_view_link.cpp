/*
 * Keeps the process-wide list of living sky views, which the base class constructor joins and its
 * destructor leaves, and searches it by serial or by state.
 */
#include "skyview/sky_view_link.h"

#include <algorithm>

#include "skydata/ports/sky_state.h"

namespace {

// Built on first use, so it exists before the first view registers.
std::vector<TSkyViewLinkInterface*>& SkyViewList()
{
    static std::vector<TSkyViewLinkInterface*> views;
    return views;
}

// Serials start at 1 and are never given twice in a run.
std::uint32_t NextSkyViewSerial()
{
    static std::uint32_t last = 0;
    return ++last;
}

} // namespace

TSkyViewLinkInterface::TSkyViewLinkInterface() : serial_(NextSkyViewSerial())
{
    SkyViewList().push_back(this);
}

TSkyViewLinkInterface::~TSkyViewLinkInterface()
{
    auto& views = SkyViewList();
    // Removing this way keeps the others in order of age.
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

// The reference is to the live list, so making or destroying a view while looping over it
// invalidates the iterators.
const std::vector<TSkyViewLinkInterface*>& AllSkyViews()
{
    return SkyViewList();
}

TSkyViewLinkInterface* FindSkyViewBySerial(std::uint32_t serial)
{
    for (TSkyViewLinkInterface* view : SkyViewList()) {
        if (view->GetSerial() == serial) {
            return view;
        }
    }
    return nullptr;
}

TSkyViewLinkInterface* FindSkyViewOfState(const TSkyStateInterface& state)
{
    for (TSkyViewLinkInterface* view : SkyViewList()) {
        if (&view->GetSkyState() == &state) {
            return view;
        }
    }
    return nullptr;
}
