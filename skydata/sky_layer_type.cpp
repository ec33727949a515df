/*
 * Gives the kinds of sky content their shared behaviour: copying between the current and default
 * option sets, handing them out by group, and deciding whether a search covers the type. Both sets
 * start as null, and the type adds no menu item or Find category unless a subclass overrides those
 * methods.
 */
#include "skydata/sky_layer_type.h"

#include "skydata/options/option_set.h"
#include "skydata/ports/finder.h"
#include "skydata/sky_layer.h"

namespace {

// STR# 10000 item 14: the name of a type until it is given its own.
constexpr std::int16_t kAstroTextsList = 10000;
constexpr std::int16_t kUpdatingItem = 14;

} // namespace

TSkyLayerType::TSkyLayerType(std::int16_t objectKind, std::uint8_t optionGroup, std::int32_t layerId,
                             std::int32_t drawingOrder)
    : id(layerId), subId(drawingOrder), kind(objectKind), name(kAstroTextsList, kUpdatingItem), group(optionGroup)
{
}

TSkyLayerType::~TSkyLayerType()
{
    // Spelled out to fix the order: members are destroyed in reverse order of declaration, which
    // would delete the defaults first.
    currentOptions.reset();
    defaultOptions.reset();
}

void TSkyLayerType::ApplyDefaults()
{
    if (currentOptions != nullptr && defaultOptions != nullptr) {
        // Copies the contents and keeps the object, so pointers handed out by GetOptionSets stay
        // valid.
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
    // For a type of group 2, asking for 0 or 2 gives both sets, and asking for 3 gives two nulls.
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

void TSkyLayerType::AddFindCategory(LMenu& /*menu*/)
{
    findMenuItem = kNoFindCategory;
}

bool TSkyLayerType::IsFindCategory(const TFinderInterface& finder) const
{
    // Tested first, because a type without a category must stay out of a search through all kinds
    // too.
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
