/*
 * Keeps a registry of sky states as plain pointers in joining order. It doesn't own them, so a
 * state has to leave before it is destroyed. The registry object exists just while at least one
 * state is in it, and both accessors cope with its absence.
 */
#include "skyview/open_skies.h"

#include <algorithm>
#include <memory>

#include "astro/ports/open_skies.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_link.h"

namespace {

class TSkyStateList : public TOpenSkies {
public:
    std::vector<TSkyStateInterface*> GetSkyStates() const override
    {
        return std::vector<TSkyStateInterface*>(states.begin(), states.end());
    }

    void RefreshAllSkyViews() override
    {
        for (TSkyViewLinkInterface* view : AllSkyViews()) {
            // A TSkyView has its sky invalidated; other kinds of view know only the general
            // Refresh.
            if (auto* skyView = dynamic_cast<TSkyView*>(view)) {
                skyView->InvalidateSky();
            } else {
                view->Refresh();
            }
        }
    }

    std::vector<TSkyState*> states;
};

// Made when the first state joins and deleted when the last one leaves.
std::unique_ptr<TSkyStateList> gSkyStates;

} // namespace

TOpenSkies* OpenSkiesOfDocuments()
{
    return gSkyStates.get();
}

const std::vector<TSkyState*>& OpenSkyStateList()
{
    // An empty static list lets the function return a reference even when there is no registry.
    static const std::vector<TSkyState*> kNoStates;
    return gSkyStates != nullptr ? gSkyStates->states : kNoStates;
}

void JoinOpenSkies(TSkyState& state)
{
    if (gSkyStates == nullptr) {
        gSkyStates = std::make_unique<TSkyStateList>();
    }
    gSkyStates->states.push_back(&state);
}

void LeaveOpenSkies(TSkyState& state)
{
    if (gSkyStates == nullptr) {
        return;
    }
    // Every entry equal to this pointer goes, so a state that joined twice is gone after one call;
    // an unlisted one changes nothing.
    std::erase(gSkyStates->states, &state);
    if (gSkyStates->states.empty()) {
        // This ends the life of the list itself: a reference from OpenSkyStateList or a pointer
        // from OpenSkiesOfDocuments must not be kept across it.
        gSkyStates.reset();
    }
}
