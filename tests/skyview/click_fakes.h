#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "platform/four_cc.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/sky_view.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/skyview/listed_layer_type.h"
#include "tests/skyview/undo_item_text.h"

// A named sky object of a test: a point of the sky with a magnitude, a name
// and an event sound, selectable as the catalogue objects are.
class ClickObjectSelection : public TSkyPointSelection {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TSel");

    ClickObjectSelection(const FixedVector3& at, double objectMagnitude, std::string objectName,
                         std::int16_t soundId = 0)
        : TSkyPointSelection(at), magnitude(objectMagnitude), name(std::move(objectName)), sound(soundId)
    {
        tag = kTag;
    }

    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<ClickObjectSelection>(*this);
    }
    bool HasInfoWindow() const override { return true; }
    double GetMagnitude(TSkyStateLayersInterface& /*state*/) override { return magnitude; }
    void GetName(LPascalString& out, TSkyStateLayersInterface& /*state*/) override
    {
        out.Assign(name.data(), static_cast<std::int32_t>(name.size()));
    }
    std::int16_t GetSoundId() const override { return sound; }
    // Far beyond any scale: a named object can always be magnified.
    double GetMagnifiedFieldOfView(TSkyViewLayersInterface& /*view*/) override { return 1.0e6; }
    void OpenInfoWindow(TSkyViewLayersInterface* /*view*/) override { ++InfoWindowsOpened(); }

    // How many information windows the test's objects opened.
    static int& InfoWindowsOpened()
    {
        static int opened = 0;
        return opened;
    }

    double magnitude;
    std::string name;
    std::int16_t sound;
};

// What a hit layer finds: an object, found at its projected point, or with
// a distance in pixels at every point.
struct ClickCandidate {
    std::shared_ptr<TSkyObjectSelection> object;
    // Negative: the distance from the point to the object's projection.
    double pixels = -1.0;
};

// A layer that answers the nearest of its candidates and counts the
// questions.
class ClickHitLayer : public TSkyLayer {
public:
    ClickHitLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, std::vector<ClickCandidate> found)
        : TSkyLayer(state, type), candidates(std::move(found))
    {
    }

    void Draw(TSkyViewLayersInterface& /*view*/, TOffscreenImage& /*image*/, const Rect16& /*update*/,
              bool /*quick*/) override
    {
    }
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& asking, Point16 point,
                                                      std::int32_t& distance) override
    {
        ++questions;
        distance = kNoHitDistance;
        const ClickCandidate* nearest = nullptr;
        double nearestPixels = 0.0;
        for (const ClickCandidate& candidate : candidates) {
            const double pixels = PixelsFrom(asking, candidate, point);
            if (pixels >= 0.0 && (nearest == nullptr || pixels < nearestPixels)) {
                nearest = &candidate;
                nearestPixels = pixels;
            }
        }
        if (nearest == nullptr) {
            return nullptr;
        }
        const double pixel = asking.GetProjection()->GetFixedRadiansPerPixel();
        distance = static_cast<std::int32_t>(std::min(nearestPixels * pixel + 0.5, 2147483647.0));
        return nearest->object->Clone();
    }

    std::vector<ClickCandidate> candidates;
    int questions = 0;

private:
    // Negative when the object is behind the viewer.
    double PixelsFrom(TSkyViewLayersInterface& asking, const ClickCandidate& candidate, Point16 point) const
    {
        if (candidate.pixels >= 0.0) {
            return candidate.pixels;
        }
        FixedVector3 direction;
        candidate.object->GetDirection(*skyState, direction, 0.0);
        LongPoint at;
        if (!asking.GetProjection()->SkyToScreenLong(kFrameEquatorJ2000, direction, at)) {
            return -1.0;
        }
        return std::hypot(static_cast<double>(at.h - point.h), static_cast<double>(at.v - point.v));
    }
};

// The type of a hit layer with its id; its layers find the candidates.
using ClickHitLayerType = ListedLayerType<ClickHitLayer, ClickCandidate>;

// An information-window service that is only there: the test objects open
// their windows themselves.
class ClickInfoWindows : public TInfoWindowOpener {
public:
    void OpenInfoWindow(std::int16_t /*layoutId*/, const TSkyObjectSelection& /*selection*/,
                        TSkyViewLayersInterface* /*view*/) override
    {
    }
};

