/*
 * Makes a new user object from an existing body: a light, small and faint record with its own
 * orbit and an id not used in the given trees. MakeUserCopy settles the id first, derives the
 * picture id from it through FreeUserPictureId, then fills in looks and size, and last builds the
 * orbital elements on which the rotation rate depends. Both id searches go through AnyRecord. The
 * source changes too, since its copy counter grows with each copy.
 */
#include <algorithm>
#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/astro_strings.h"
#include "astro/elements_ksss.h"
#include "astro/solar_body_record.h"
#include "framework/core/pascal_string.h"
#include "platform/ticks.h"

namespace {

constexpr double kLeastUserMass = 3.707683344611238e-16;         // solar masses
constexpr double kLeastUserRadius = 6.68458712405579e-08;        // au (10 m)
constexpr double kLeastUserSemiMajorAxis = 6.68458712405579e-07;  // au (100 m)
constexpr double kOneTurnPerYear = 628.3185307179587;            // radians per century
constexpr std::int32_t kLeastUserId = 1000;
constexpr std::int32_t kFirstUserPictureId = 11000;
constexpr std::int32_t kUserPictureIds = 10000;
// The location database keeps the fixed points' list under this id, and a
// body's places under its picture id: no body may take it.
constexpr std::int32_t kFixedPlacesPictureId = 20000;
// Drawing values of a copy: those of its source, 300 x log10(10000) fainter.
const std::int16_t kFainterByFactor = static_cast<std::int16_t>(300.0 * std::log10(10000.0));

// Every root must be non-null. The trees are gathered anew on each call, so a search that tries
// many ids walks them many times; nodes of other classes are passed over.
bool AnyRecord(std::span<TSolarBodyRecord* const> roots, bool (*matches)(const TSolarBodyRecord&, std::int32_t),
               std::int32_t value)
{
    for (TSolarBodyRecord* root : roots) {
        std::vector<TSolarBodyNode*> nodes;
        root->CollectSubtree(nodes);
        for (const TSolarBodyNode* node : nodes) {
            const auto* record = dynamic_cast<const TSolarBodyRecord*>(node);
            if (record != nullptr && matches(*record, value)) {
                return true;
            }
        }
    }
    return false;
}

bool HasId(const TSolarBodyRecord& record, std::int32_t id)
{
    return record.GetId() == id;
}

bool HasPictureId(const TSolarBodyRecord& record, std::int32_t id)
{
    return record.GetPictureId() == id;
}

} // namespace

// The search starts from the body's own id and steps past taken picture ids: body 12345 starts at
// 13345. The largest result, 20999, still fits 16 bits. With all of them taken, the search comes
// full circle to where it started.
std::int16_t TSolarBodyRecord::FreeUserPictureId(std::int32_t bodyId, std::span<TSolarBodyRecord* const> roots)
{
    // The second modulo brings negative ids into range: -1 gives 9999.
    std::int32_t pictureOffset = ((bodyId % kUserPictureIds) + kUserPictureIds) % kUserPictureIds;
    for (std::int32_t tries = 0; tries < kUserPictureIds; ++tries) {
        const std::int32_t pictureId = kFirstUserPictureId + pictureOffset;
        if (pictureId != kFixedPlacesPictureId && !AnyRecord(roots, HasPictureId, pictureId)) {
            break;
        }
        pictureOffset = (pictureOffset + 1) % kUserPictureIds;
    }
    // Matters only after a search without success, which can end back on offset 9000, the reserved
    // 20000; the result is then 20001.
    if (kFirstUserPictureId + pictureOffset == kFixedPlacesPictureId) {
        pictureOffset = (pictureOffset + 1) % kUserPictureIds;
    }
    return static_cast<std::int16_t>(kFirstUserPictureId + pictureOffset);
}

std::unique_ptr<TSolarBodyRecord> TSolarBodyRecord::MakeUserCopy(TSolarBodyRecord& source,
                                                                  std::span<TSolarBodyRecord* const> roots)
{
    // The mask keeps the tick count non-negative through the cast, and the floor keeps new ids at
    // 1000 or more.
    std::int32_t id = std::max<std::int32_t>(kLeastUserId, static_cast<std::int32_t>(platform::Ticks() & 0x7FFFFFFF));
    while (AnyRecord(roots, HasId, id)) {
        ++id;
    }
    auto copy = std::make_unique<TSolarBodyRecord>(id, source.GetId());
    copy->kind_ = kRecordUserObject;
    copy->newObject_ = true;
    copy->resourceFile_ = -1;
    copy->pictureId_ = FreeUserPictureId(id, roots);
    copy->iconId_ = copy->pictureId_;
    double radius = 0.0;
    if (source.GetId() == kSunId) {
        copy->bodyColour_ = TRGBColour{0xDDDD, 0xDDDD, 0xFFFF};
        copy->mass_ = kLeastUserMass;
        radius = kLeastUserRadius;
        copy->drawValues_ = {600, 0};
    } else {
        copy->bodyColour_ = source.bodyColour_;
        copy->mass_ = std::max(kLeastUserMass, source.mass_ * 1e-06);
        radius = std::max(kLeastUserRadius, source.radius_ * 0.01);
        for (std::size_t index = 0; index < copy->drawValues_.size(); ++index) {
            // The shift is 300 x 4 = 1200, so a source value of 600 becomes 1800.
            copy->drawValues_[index] = static_cast<std::int16_t>(source.drawValues_[index] + kFainterByFactor);
        }
    }
    copy->orbitColour_ = TRGBColour{0xFFFF, 0, 0};
    copy->radius_ = radius;
    copy->radiusSquared_ = radius * radius;
    copy->diameter_ = 2.0 * radius;
    copy->extentRadius_ = radius;
    copy->bodyType_ = kBodyMoon;
    copy->pole_[kPoleRa] = source.pole_[kPoleRa];
    copy->pole_[kPoleDec] = source.pole_[kPoleDec];
    copy->elementTolerance_ = 100000.0;
    copy->hidden_ = true;
    copy->SetName(LPascalString255(kPlanetFileTexts, kUntitledObjectText).Text());

    // Counting on the source puts successive copies on wider orbits: with mass 1 and a small
    // radius, a is 1.1 au, then 1.2.
    const std::int32_t n = ++source.copyCount_;
    double inclination = 0.0;
    if (source.GetId() != kSunId && source.elements_ != nullptr) {
        OrbitValues values;
        source.elements_->Evaluate(values, 0.0);
        inclination = values.i;
    }
    const double a = std::max({std::sqrt(source.mass_) * (1.0 + 0.1 * n), kLeastUserSemiMajorAxis,
                               1.2 * source.radius_});
    copy->elements_ = std::make_unique<TElementsKSSS>(0.0, a, 90.0, 0.0, inclination / kRadiansPerDegree,
                                                      kJulianDayJ2000, source.mass_);
    copy->UpdateFromElements();
    // Needs the elements made above. The body turns once per orbit: a period of 2 years gives
    // 314.16 radians per century.
    copy->pole_[kRotationRate] = kOneTurnPerYear / copy->elements_->GetPeriodYears(0.0);
    return copy;
}
