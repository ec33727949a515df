#include "solarsystem/scenery_drawing.h"

// Interim bodies: no scenery is drawn until the scenery drawing is built.

bool ShouldDrawScenery(const TSolarBody& /*body*/)
{
    return false;
}

void DrawBodyScenery(TSolarBody& /*body*/, const FixedVector3& /*left*/, const FixedVector3& /*right*/,
                     bool /*sunDown*/, bool /*shadows*/, const TRGBColour& /*ground*/)
{
}

void DrawBodySceneryObject(TSolarBody& /*body*/, Point16 /*point*/, std::int16_t /*size*/, std::int32_t /*type*/,
                           bool /*sunDown*/)
{
}

void DrawBodySceneryGlyph(TSolarBody& /*body*/, Point16 /*point*/, std::int16_t /*size*/, std::int32_t /*type*/,
                          bool /*sunDown*/)
{
}

TPicture* BodySceneryPicture(TSolarBody& /*body*/, std::int32_t /*type*/)
{
    return nullptr;
}

void DrawBodySceneryShadow(TSolarBody& /*body*/, Point16 /*point*/, std::int16_t /*size*/, std::int32_t /*type*/,
                           const LongPoint& /*shadow*/, const LongPoint& /*cross*/, std::uint32_t /*keyPixel*/,
                           std::uint32_t /*groundPixel*/, std::uint32_t /*shadowPixel*/)
{
}

void BodyShadowVectors(TSolarBody& /*body*/, LongPoint& shadow, LongPoint& cross)
{
    shadow = {};
    cross = {};
}
