#include <array>
#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "framework/core/pascal_string.h"
#include "framework/io/keyed_list.h"
#include "objectui/finder.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/messier/messier_options.h"
#include "solarsystem/planet_options.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/orbilink_plug_in.h"
#include "web/plug_in_text.h"

namespace {

// Layers whose objects' keys are indexes or body numbers, not directions:
// constellations, Messier objects and solar-system bodies.
constexpr std::array<std::int32_t, 3> kOrbilinkGroupsWithoutDirection {kConstellationLayerId, kMessierLayerId,
                                                                      kPlanetsLayerId};

bool OrbilinkKeyEncodesDirection(std::int32_t group)
{
    for (const std::int32_t without : kOrbilinkGroupsWithoutDirection) {
        if (group == without) {
            return false;
        }
    }
    return true;
}

// Gives the finder the found bookmark's sky position, for a second pass
// that finds no object by the name; none for a key without a direction.
void SetOrbilinkFinderPosition(std::uint32_t key, const TBookmarkItem& item)
{
    TFinder* finder = TFinder::ExistingInstance();
    if (finder == nullptr) {
        return;
    }
    if (!OrbilinkKeyEncodesDirection(item.Group())) {
        finder->ClearPlugInPosition();
        return;
    }
    FixedVector3 direction = KeyToDirection(key);
    if ((item.Flags() & kBookmarkDeclinationPositiveFlag) == 0) {
        direction.z = -direction.z;
    }
    finder->SetPlugInPosition(direction);
}

} // namespace

void TOrbilinkPlugIn::ResetSearch()
{
    searchKeyIndex_ = 0;
    searchEntry_ = 1;
}

void TOrbilinkPlugIn::FindNext(PlugInFindBlock& block)
{
    TKeyedList* list = lists_->KeyedList();
    if (list == nullptr) {
        return;
    }
    const LPascalString255 text = PlugInText(block.text);
    for (;; ++searchKeyIndex_, searchEntry_ = 1) {
        bool found = false;
        const std::uint32_t key = list->GetKeyAt(searchKeyIndex_, found);
        if (!found) {
            return;
        }
        const std::int32_t entries = list->CountItems(key);
        while (searchEntry_ <= entries) {
            const std::unique_ptr<TBookmarkItem> item = lists_->BuildEntry(key, searchEntry_);
            ++searchEntry_;
            if (item == nullptr || !item->Matches(text)) {
                continue;
            }
            SetPlugInText(block.answer, item->ObjectName());
            block.answered = 1;
            SetOrbilinkFinderPosition(key, *item);
            // Each object is found once per pass: the search goes on with
            // the next key.
            ++searchKeyIndex_;
            searchEntry_ = 1;
            return;
        }
    }
}
