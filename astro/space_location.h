#pragma once

#include "astro/viewing_location.h"

// A fixed point in space, given by its heliocentric position in the
// equatorial frame, in au. Its elevation is the distance from the Sun.
class TSpaceLocation : public TViewingLocation {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("StLo");
    static constexpr std::uint8_t kKind = 2;
    // The farthest elevation: 700 au in metres.
    static constexpr double kMaximumElevation = 1.04718509462e14;

    // At the Sun.
    explicit TSpaceLocation(TSkyStateInterface* owner);
    // Always a 'StLo', whatever kind the source is.
    TSpaceLocation(const TSpaceLocation& source, TSkyStateInterface* owner);
    // The name field, then x, y, z; a truncated record or a coordinate that
    // is not finite throws the stream-data error.
    TSpaceLocation(LStream& stream, TSkyStateInterface* owner);

    void ReadFromStream(LStream& stream) override;
    void WriteToStream(LStream& stream) const override;
    // A new 'StLo' at the same place, with the source's owner when none is
    // given.
    TViewingLocation* Clone(TSkyStateInterface* owner) const override;
    void GetPosition(Vector3& position, double precision) override;
    // "Viewing from " and the name.
    void Describe(LPascalString& text) const override;
    // The distance from the Sun, brought into 1 m .. 700 au; keeps the
    // direction (a location at the Sun moves along +z). Broadcasts
    // kMsgElevationChanged.
    void SetElevation(double metres) override;
    double GetElevation() const override;
    // The name line and the ecliptic position line, as asked; the date flag
    // is not used.
    void DrawInfoLines(TOnscreenInfoLayerInterface& layer, bool withName, bool withPosition, bool withDate) override;
    // The transpose of the J2000.0 ecliptic rotation.
    void RecomputeLocalFrame() override;
    LPane* MakeEditorPanel(LView& host) override;

    void SetPosition(const Vector3& equatorial);
    void SetPositionFromEcliptic(const Vector3& ecliptic);

protected:
    void ReadPosition(LStream& stream);

    Vector3 position_;
};
