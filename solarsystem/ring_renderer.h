#pragma once

#include <array>
#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "graphics/picture.h"
#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "solarsystem/ring_arcs.h"
#include "solarsystem/ring_shadow.h"

class TOffscreenImage;
class TSolarBody;

// One of the three rings, A, B and C: its radii and shadow limits in the
// body's frame (1.31, the planet's radius 0.1), its flat colour, the grey
// pattern that stands for it on charts, and its pictures.
struct RingDescription {
    enum class ChartPattern { kGray, kLightGray, kDarkGray };

    platform::FourCC id;
    Fract31 innerRadius;
    Fract31 outerRadius;
    // sqrt(radius^2 - R^2): how far along the Sun's direction the two edges
    // of the planet's shadow meet the inner and the outer circle.
    Fract31 limitInner;
    Fract31 limitOuter;
    TRGBColour colour;
    ChartPattern chartPattern;
    std::int16_t litPictureId;
    std::int16_t unlitPictureId;
    std::int16_t shadowPictureId;
};

inline constexpr std::int32_t kRingCount = 3;
extern const std::array<RingDescription, kRingCount> kRingDescriptions;

// The plane through the observer across the view's axis, in the body's
// frame: a point P is in front of the observer when axis . P >= offset.
struct RingObserverPlane {
    FixedVector3 axis;
    std::int64_t offset = 0;

    bool IsInFrontOfObserver(const FixedVector3& point) const;
};

// What decides whether the rings are drawn from their pictures.
struct RingTextureConditions {
    bool imageOn = false;
    bool chartOrPrinting = false;
    bool lessDetail = false;
    bool renderedSurface = false;
    std::int32_t apparentSize = 0;
    double observerDistance = 0.0;
    double bodyRadius = 0.0;
};
// The image is in use, not a chart or paper, full detail, textured surfaces
// wanted, a body of 5 to 10000 pixels and an observer farther than 1.02
// radii from its centre.
bool RingTexturesWanted(const RingTextureConditions& conditions);
// The same for the body being drawn.
bool ShouldUseRingTextures(TSolarBody& body);

// The renderer of the rings of a ringed planet, drawn in two passes about
// the planet's disc: the part behind it first, then the part in front. The
// one renderer is made on first use and kept for the run, with its twelve
// pictures. It draws into the body drawing's image through the body
// mappings of the body set up for drawing, with the ring lighting prepared.
class TRingRenderer {
public:
    // The renderer; null when it cannot be made.
    static TRingRenderer* Get();

    TRingRenderer() = default;
    TRingRenderer(const TRingRenderer&) = delete;
    TRingRenderer& operator=(const TRingRenderer&) = delete;

    // The pass behind the planet; true when it drew the rings completely
    // (no front pass follows). The view direction is from the observer to
    // the body in the body's frame (the full offset in the perspective view).
    bool Draw(TSolarBody& body, const FixedVector3& viewDirection);
    // The pass in front of the planet.
    void DrawFront(TSolarBody& body, const FixedVector3& viewDirection);

    bool IsTextured() const { return textured_; }

    // Loads the pictures of the three rings and bakes the planet's shadow
    // into their working textures; any ring that cannot be had clears the
    // textured state, so that all three are drawn flat.
    void LoadRingTextures();
    // Pixel access off between the passes, the textures kept; on again for
    // the front pass; and the end of the textured drawing.
    void PauseTexturedRings();
    void ResumeTexturedRings();
    void EndTexturedRings();

    // Frees the pictures' images: the next drawing loads them again from
    // the resource files open then.
    void PurgePictures();

    // The working texture of a ring (0 A, 1 B, 2 C).
    TPicture& WorkingTexture(std::int32_t ring) { return pictures_[static_cast<std::size_t>(ring)].working; }

private:
    struct RingPicture : TPicture {
        void PadPictureRows() { PadRows(); }
    };
    struct RingPictures {
        RingPicture working;
        RingPicture lit;
        RingPicture unlit;
        RingPicture shadow;
    };

    void DrawRings(TSolarBody& body, const FixedVector3& viewDirection, bool front, bool inside);
    void SetArc(const RingArc& arc) { arc_ = arc; }
    void SetRing(const RingDescription& ring);
    // The shadow's reach on the current ring's circles for the tabled limits
    // and the Sun's elevation; then, drawing flat, the shadow's edges.
    void SetShadowLimits(TSolarBody& body, Fract31 limitInner, Fract31 limitOuter);
    void SetShadowReach(Fract31 limitInner, Fract31 limitOuter);
    void ComputeShadowEdges(TSolarBody& body);
    // Draws the band of the current ring from the arc's start about the
    // reference direction.
    void DrawBand(TSolarBody& body, const FixedVector3& reference, const RingObserverPlane* plane);
    void DrawFlatBand(TSolarBody& body, const FixedVector3& reference);
    void DrawBandInPerspective(TSolarBody& body, const FixedVector3& reference, const RingObserverPlane& plane,
                               bool inside);
    // One polygon of the band from the unit direction `from` along the
    // arc's step for `steps` steps; with a plane, the inner arc stops after
    // its first point behind the observer.
    void WalkBand(TSolarBody& body, const FixedVector3& from, const RingArc& arc, std::int32_t steps,
                  const RingObserverPlane* plane);
    void WalkHalves(TSolarBody& body, const FixedVector3& first, const FixedVector3& second,
                    const RingObserverPlane& plane);
    void DrawTexturedBand(TSolarBody& body, const FixedVector3& reference, const RingObserverPlane* plane);
    void FillShadow(TSolarBody& body);
    bool PrepareRingTexture(RingPictures& pictures, bool lit);
    std::int32_t CurrentRingIndex() const;

    bool InShadow(const FixedVector3& point, Fract31 limit) const;
    LongPoint MapRingPoint(TSolarBody& body, const FixedVector3& direction, Fract31 radius) const;

    bool textured_ = false;
    bool pixelAccess_ = false;
    Fract31 innerRadius_ = 0;
    Fract31 outerRadius_ = 0;
    RingArc arc_;
    RingShadowReach shadowInner_;
    RingShadowReach shadowOuter_;
    TRingShadowOutline shadow_;
    std::array<RingPictures, kRingCount> pictures_;
    platform::FourCC ringId_ = static_cast<platform::FourCC>(-1);
};
