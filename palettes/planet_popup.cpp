/*
 * Fills a popup with the bodies of a sky and translates between item numbers, bodies and location
 * kinds. Fill appends one item per entry of bodies_, in the same order, behind the items the menu
 * already has. ItemOfBody and GetSelectedBody then convert by plain arithmetic, so list, items and
 * fixedItemCount_ must stay in step.
 */
#include "palettes/planet_popup.h"

#include <algorithm>
#include <string>

#include "astro/astro_strings.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"
#include "framework/core/pascal_string.h"
#include "platform/input_events.h"
#include "skyview/sky_state.h"

namespace {

// STR# 10005 item 3: the only item of a popup without bodies.
constexpr std::int16_t kEarthOnlyText = 3;
// A popup item holds at most this many characters.
constexpr std::size_t kPlanetPopupItemChars = 255;

// Planets and the Sun stand at depth 0 or 1 of the body tree; anything
// deeper circles a planet.
bool PlanetPopupIsSatellite(const TSolarBody& body)
{
    int depth = 0;
    // The walk stops at the second ancestor: a planet directly under the root reaches depth 1 and
    // fails the test, its moon reaches 2.
    for (const TSolarBody* parent = body.GetParentBody(); parent != nullptr; parent = parent->GetParentBody()) {
        if (++depth > 1) {
            return true;
        }
    }
    return false;
}

bool PlanetPopupIsNewObject(const TSolarBody& body)
{
    return body.GetRecord() != nullptr && body.GetRecord()->IsNewObject();
}

} // namespace

TPlanetPopup::TPlanetPopup(LStream& stream) : LPopupMenu(stream) {}

void TPlanetPopup::Fill(TSkyState* state, const TViewingLocation* shown)
{
    if (state == nullptr) {
        return;
    }
    const TSolarBody* shownBody = shown != nullptr ? shown->GetBody() : nullptr;
    bodies_ = state->MakeBodyList();
    // The body of the shown location stays even as a new object, or SelectLocation would find no
    // item for it.
    std::erase_if(bodies_, [shownBody](const TSolarBody* body) {
        return body != shownBody && PlanetPopupIsNewObject(*body);
    });
    // Counted before the first append, so that the count covers only the items ahead of the
    // bodies.
    fixedItemCount_ = CountItems();
    for (const TSolarBody* body : bodies_) {
        std::string text = body->GetRecord() != nullptr ? body->GetRecord()->GetName() : std::string();
        if (PlanetPopupIsSatellite(*body)) {
            text.insert(0, kSatelliteIndent);
        }
        // Cut after the indent went in, so the four spaces count towards the limit.
        text.resize(std::min(text.size(), kPlanetPopupItemChars));
        AppendItem(LPascalString255(text.c_str()));
    }
    if (bodies_.empty()) {
        const std::int16_t item = AppendItem(LPascalString255(kSymbolTexts, kEarthOnlyText));
        SetValue(item);
        Disable();
        return;
    }
    if (shown != nullptr) {
        SelectLocation(*shown);
    }
}

void TPlanetPopup::SelectLocation(const TViewingLocation& location)
{
    switch (location.GetKind()) {
    case kSurfaceKind:
        if (const std::int16_t item = ItemOfBody(location.GetBody()); item != 0) {
            SetValue(item);
        }
        break;
    case kFixedKind:
        SetValue(kFixedLocationItem);
        break;
    case kFlyingKind:
        // GetSelectedKind reads this item back as the flying kind.
        SetValue(kSeparatorItem);
        break;
    default:
        break;
    }
}

std::int16_t TPlanetPopup::ItemOfBody(const TSolarBody* body) const
{
    const auto found = std::find(bodies_.begin(), bodies_.end(), body);
    if (body == nullptr || found == bodies_.end()) {
        return 0;
    }
    // With two fixed items the first body has item 3: 2 + 1 + 0.
    return static_cast<std::int16_t>(fixedItemCount_ + 1 + (found - bodies_.begin()));
}

TSolarBody* TPlanetPopup::GetSelectedBody() const
{
    // The inverse of ItemOfBody: item 3 less two fixed items gives index 1, thus bodies_[0]. The
    // lone item of an empty list also has index 1, which exceeds the size 0 and gives null.
    const std::int32_t index = GetValue() - fixedItemCount_;
    if (index <= 0 || index > static_cast<std::int32_t>(bodies_.size())) {
        return nullptr;
    }
    return bodies_[static_cast<std::size_t>(index - 1)];
}

std::int16_t TPlanetPopup::GetSelectedKind() const
{
    const std::int32_t value = GetValue();
    if (value > fixedItemCount_) {
        return kSurfaceKind;
    }
    if (value == kFixedLocationItem) {
        // The keys are read when the kind is asked for, not when the item is picked.
        const bool chord = platform::IsAltKeyDown() && platform::IsShiftKeyDown() && platform::IsControlKeyDown();
        return chord ? kFlyingKind : kFixedKind;
    }
    return value == kSeparatorItem ? kFlyingKind : kFixedKind;
}
