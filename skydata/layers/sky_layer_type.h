#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"

namespace platform {
class Menu;
}
class TFinderInterface;
class TOptionSet;
class TSkyLayer;
class TSkyStateLayersInterface;

// STR# 10004: the Find dialog's object kinds (items 8 to 11 the built-in
// layer types' categories).
inline constexpr std::int16_t kFindCategoryNamesList = 10004;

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
    // true when it added one. The base adds none.
    virtual bool AddOptionsMenuItems(std::int16_t position);
    // Adds the type's category to the Find dialog's kind menu; the base has
    // none.
    virtual void AddFindCategory(platform::Menu& menu);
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

protected:
    // Inserts an item with the text and the command into the options menu
    // after position, and adds a Toggler button with the same text and
    // command when the application has a Toggler palette: code is the tag
    // of the layer's option set, or with byNumber a custom catalogue's
    // layer id.
    static void AddOptionsItem(const LPascalString& text, std::int32_t command, std::int16_t position,
                               std::uint32_t code, bool byNumber);
    // What a type with an options item does in AddOptionsMenuItems:
    // AddOptionsItem with the type's name; answers true.
    bool AddNamedOptionsItem(std::int16_t position, std::int32_t command, std::uint32_t code, bool byNumber = false);
    // What a type with a Find category does in AddFindCategory: appends a
    // placeholder item, keeps its number in findMenuItem and then gives it
    // the category's text, so that menu metacharacters in it ("/", "(",
    // "-") show as written.
    void AppendFindCategory(platform::Menu& menu, const LPascalString& category);
};
