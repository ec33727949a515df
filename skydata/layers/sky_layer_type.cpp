/*
 * Gives layer types their common behaviour: copying between current and default options, and
 * entries in the options menu, Toggler palette and Find dialog. A derived type's
 * AddOptionsMenuItems can go through AddNamedOptionsItem to AddOptionsItem, which fills menu and
 * palette together. AppendFindCategory records a menu item number in findMenuItem, which
 * IsFindCategory later compares with the finder's choice, so the Find menu has to be filled before
 * a type can match.
 */
#include "skydata/layers/sky_layer_type.h"

#include "framework/commands/menu.h"
#include "platform/toolbox_menus.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/toggler_palette.h"

namespace {

// STR# 10000 item 14: the name of a type until it is given its own.
constexpr std::int16_t kAstroTextsList = 10000;
constexpr std::int16_t kUpdatingItem = 14;
// The text a Find category's item has until its name is set.
constexpr const char* kFindCategoryPlaceholder = "Vegan";

} // namespace

// The drawing order is stored as subId, the first key by which the type list sorts.
TSkyLayerType::TSkyLayerType(std::int16_t objectKind, std::uint8_t optionGroup, std::int32_t layerId,
                             std::int32_t drawingOrder)
    : id(layerId), subId(drawingOrder), kind(objectKind), name(kAstroTextsList, kUpdatingItem), group(optionGroup)
{
}

TSkyLayerType::~TSkyLayerType()
{
    // Members would otherwise be destroyed in reverse order of declaration, defaultOptions first.
    currentOptions.reset();
    defaultOptions.reset();
}

void TSkyLayerType::ApplyDefaults()
{
    if (currentOptions != nullptr && defaultOptions != nullptr) {
        currentOptions->CopyFrom(*defaultOptions);
    }
}

void TSkyLayerType::StoreDefaults()
{
    if (currentOptions != nullptr && defaultOptions != nullptr) {
        defaultOptions->CopyFrom(*currentOptions);
    }
}

void TSkyLayerType::GetOptionSets(std::uint8_t askedGroup, TOptionSet*& current, TOptionSet*& defaults) const
{
    // Group 0 matches any type. The pointers handed out stay owned by the type, and are null even
    // on a match while the type has no sets.
    if (askedGroup == 0 || askedGroup == group) {
        current = currentOptions.get();
        defaults = defaultOptions.get();
    } else {
        current = nullptr;
        defaults = nullptr;
    }
}

bool TSkyLayerType::AddOptionsMenuItems(std::int16_t /*position*/)
{
    return false;
}

void TSkyLayerType::AddFindCategory(platform::Menu& /*menu*/)
{
    findMenuItem = kNoFindCategory;
}

bool TSkyLayerType::IsFindCategory(const TFinderInterface& finder) const
{
    // Tested first, because kAllKindsItem below would otherwise match a type that has no category.
    if (findMenuItem == kNoFindCategory) {
        return false;
    }
    const std::int16_t item = finder.GetKindItem();
    return item == TFinderInterface::kAllKindsItem || item == findMenuItem;
}

void TSkyLayerType::GetName(LPascalString& out) const
{
    out = name;
}

void TSkyLayerType::AddOptionsItem(const LPascalString& text, std::int32_t command, std::int16_t position,
                                   std::uint32_t code, bool byNumber)
{
    GetOptionsMenu().InsertItem(text, command, position);
    if (TTogglerPaletteInterface* palette = TogglerPalette()) {
        palette->AddLayerButton(text, command, code, byNumber);
    }
}

bool TSkyLayerType::AddNamedOptionsItem(std::int16_t position, std::int32_t command, std::uint32_t code,
                                        bool byNumber)
{
    AddOptionsItem(name, command, position, code, byNumber);
    return true;
}

void TSkyLayerType::AppendFindCategory(platform::Menu& menu, const LPascalString& category)
{
    platform::AppendMenu(&menu, kFindCategoryPlaceholder);
    // Menu items count from 1, so the count right after appending is the new item's number: with 7
    // items before, it is 8.
    findMenuItem = platform::CountMItems(&menu);
    platform::SetMenuItemText(&menu, findMenuItem, category.Text());
}
