#pragma once

#include <cstdint>
#include <memory>

#include "platform/four_cc.h"
#include "solarsystem/planet_options.h"
#include "skydata/layers/sky_object_selection.h"

class TSolarBody;
class TSolarBodyRecord;

// The planet information window's layout.
inline constexpr std::int16_t kPlanetInfoLayout = 2206;
// STR# 10049: the body types' names, item 1 "Planet" to item 7 "Sun".
inline constexpr std::int16_t kBodyTypeNamesList = 10049;
// The magnitude of a selection whose body the sky state lacks.
inline constexpr double kNoBodyMagnitude = 999.0;

// The selection of one solar-system body, known only by its body number:
// every question looks the body up again, in the planet database for its
// record or in the given sky state's body tree for its place and size.
class TSolarBodySelection : public TSkyObjectSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("PSel");

    explicit TSolarBodySelection(const TSolarBody& body);
    TSolarBodySelection(const TSolarBodySelection& other) = default;
    // The common record after its tag, then the body number: one signed
    // byte up to stream version 2, else 32 bits. 'nilP' when the planet
    // database has no record of that number; the kind is the record's.
    explicit TSolarBodySelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    // A comet's label takes the comet options' traits.
    LTextStyle GetLabelTextTraits(TSkyViewLayersInterface& view) override;
    // The body's screen point moved right by half its apparent size, so
    // that a label starts at the disc's right edge.
    bool ProjectToView(TSkyViewLayersInterface& view, Point16& point) override;
    // The direction from the state's observer in the equator of J2000.0;
    // an error while it is worked out leaves out as it was.
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    double GetMagnitude(TSkyStateLayersInterface& state) override;
    // The angular diameter in radians; 0 when the state lacks the body.
    double GetAngularSize(TSkyStateLayersInterface& state) override;
    // The record's name from the state's body, else from the database.
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    void GetKindName(LPascalString& out) override;
    // The kind plus 1; 0 stays 0.
    std::int16_t GetKind() const override;
    // The scale (pixels per radian) at which the body fills a third of the
    // view's width, at most 130 pixels (half for body 17); never below the
    // current scale and never above 71582783.
    double GetMagnifiedFieldOfView(TSkyViewLayersInterface& view) override;
    std::uint32_t GetIdentityCode() const override;
    // Another body selection of the same body.
    bool IsSame(const TSkyObjectSelection& other) const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;
    bool IsSolarSystemBody() const override { return true; }
    TSolarBodyRecord* FindBodyRecord() const override { return FindBody(); }

    // The body's picture id in its record; 0 without a record.
    std::int16_t GetPictureId() const;
    // The body's record in the planet database; null when it has none.
    TSolarBodyRecord* FindBody() const;
    // The body in the state's body tree; null when it has none.
    TSolarBody* FindBodyIn(TSkyStateInterface& state) const;

    std::int32_t bodyNumber;
};

// A new selection of the body, as the solar-system display makes them.
std::unique_ptr<TSolarBodySelection> MakeSolarBodySelection(const TSolarBody& body);
