#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"

class LMenu;
class TFinderInterface;
class TOptionSet;
class TSkyLayer;
class TSkyStateLayersInterface;

// One kind of sky content (background, guides, stars, planets, a custom
// catalogue ...), once in the whole application: it owns what all skies
// share (catalogue data, the current and default option sets, the entries
// in the options menu and the Find dialog) and makes one layer per sky.
class TSkyLayerType {
public:
    // The findMenuItem of a type without a Find category.
    static constexpr std::int16_t kNoFindCategory = -1;

    // Name "Updating...", no option sets, no Find category yet.
    TSkyLayerType(std::int16_t objectKind, std::uint8_t optionGroup, std::int32_t layerId, std::int32_t drawingOrder);
    TSkyLayerType(const TSkyLayerType&) = delete;
    TSkyLayerType& operator=(const TSkyLayerType&) = delete;
    // Deletes the current and then the default option set.
    virtual ~TSkyLayerType();

    // The layer of this type for the sky state; null when the type has no
    // layer there.
    virtual std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) = 0;
    // defaultOptions into currentOptions, when both exist.
    virtual void ApplyDefaults();
    // currentOptions into defaultOptions, when both exist.
    virtual void StoreDefaults();
    // The two sets when group is 0 or the type's group; else two nulls.
    virtual void GetOptionSets(std::uint8_t askedGroup, TOptionSet*& current, TOptionSet*& defaults) const;
    // Inserts the type's options item into the options menu after position;
    // true when it added one.
    virtual bool AddOptionsMenuItems(std::int16_t position);
    // Adds the type's category to the Find dialog's kind menu.
    virtual void AddFindCategory(LMenu& menu);
    // True when the type has a category and the finder's kind item is all
    // kinds or that category.
    virtual bool IsFindCategory(const TFinderInterface& finder) const;

    void GetName(LPascalString& out) const;

    std::int16_t findMenuItem = kNoFindCategory;
    bool quickHide = false;
    std::int32_t id;
    std::int32_t subId;
    std::int16_t kind;
    LPascalString255 name;
    std::uint8_t group;
    std::unique_ptr<TOptionSet> currentOptions;
    std::unique_ptr<TOptionSet> defaultOptions;
    // The order in which the type was added to its list, which keeps types
    // of equal sub-id in a fixed order.
    std::uint32_t serial = 0;
};
