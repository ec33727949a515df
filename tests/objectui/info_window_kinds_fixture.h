#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/program/program_registrar.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "framework/panes/static_text.h"
#include "framework/windows/window.h"
#include "objectui/info_window.h"
#include "platform/widget_application.h"
#include "skydata/custom/custom_object_record.h"
#include "skydata/stars/sao_star_record.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/application_fakes.h"

// Information windows of the six kinds made from the program's layouts over
// the built sky, filled as the opening fills them, without a source view.

// The layouts of the six kinds.
inline constexpr std::int16_t kKindsStarLayout = 2205;
inline constexpr std::int16_t kKindsPlanetLayout = 2206;
inline constexpr std::int16_t kKindsCustomLayout = 2207;
inline constexpr std::int16_t kKindsConstellationLayout = 2208;
inline constexpr std::int16_t kKindsFaintStarLayout = 2209;
inline constexpr std::int16_t kKindsMessierLayout = 2210;
// The layer id of the built data's NGC and IC catalogue, which titles three
// fields.
inline constexpr std::int32_t kKindsNgcIcLayerId = 7600;

// Boston (radians, seconds east) on 2024 March 15, 02:00 UT.
inline constexpr double kKindsBostonLatitude = 0.7393;
inline constexpr double kKindsBostonLongitude = -1.2402;
inline constexpr std::int32_t kKindsBostonZoneSeconds = -5 * 3600;
inline constexpr double kKindsJulianDay = 2460384.5833;

// The pane id of four characters.
inline std::int32_t KindsPaneId(const char* text)
{
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i) {
        id = (id << 8) | static_cast<unsigned char>(text[i]);
    }
    return static_cast<std::int32_t>(id);
}

inline void KindsPut16(std::uint8_t* at, std::int32_t value)
{
    at[0] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    at[1] = static_cast<std::uint8_t>(value & 0xFF);
}

inline void KindsPut32(std::uint8_t* at, std::int32_t value)
{
    KindsPut16(at, value >> 16);
    KindsPut16(at + 2, value);
}

// A bright star's record with the fields given, pointing along x.
// A custom object without name or magnitude, of that number, pointing
// along x.
inline CustomObjectRecord KindsNamelessCustomRecord(std::int32_t number)
{
    CustomObjectRecord record;
    KindsPut32(record.bytes.data(), 0x7FFFFFFF);
    KindsPut32(record.bytes.data() + 12, kNoCustomValue);
    KindsPut32(record.bytes.data() + 16, number);
    KindsPut16(record.bytes.data() + 22, kNoCustomMagnitude);
    return record;
}

inline SAOStarRecord KindsStarRecord(std::int32_t number, std::int16_t magnitude, std::uint16_t distance,
                              std::int16_t velocity, std::int16_t motionRA, std::int16_t motionDec)
{
    SAOStarRecord record;
    KindsPut32(record.bytes.data(), 0x7FFFFFFF);
    KindsPut16(record.bytes.data() + SAOStarRecord::kMagnitudeAt, magnitude);
    KindsPut16(record.bytes.data() + SAOStarRecord::kColourIndexAt, -999);
    KindsPut32(record.bytes.data() + SAOStarRecord::kSAONumberAt, number);
    KindsPut16(record.bytes.data() + SAOStarRecord::kDistanceAt, distance);
    KindsPut16(record.bytes.data() + SAOStarRecord::kRadialVelocityAt, velocity);
    KindsPut16(record.bytes.data() + SAOStarRecord::kProperMotionRAAt, motionRA);
    KindsPut16(record.bytes.data() + SAOStarRecord::kProperMotionDecAt, motionDec);
    return record;
}

class InfoWindowKindsFixture : public SkyViewFixture {
protected:
    InfoWindowKindsFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        app_ = std::make_unique<TestSkyApplication>();
        // The windows' skies start at Boston in mid-March 2024.
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetLatitude(kKindsBostonLatitude);
        surface->SetLongitude(kKindsBostonLongitude, false);
        surface->SetZoneOffset(kKindsBostonZoneSeconds);
        state_->SetViewingLocation(std::move(surface));
        state_->GetTimeFlow()->SetJulianDay(kKindsJulianDay, false);
        sourceView_ = &MakeShownView();
    }
    ~InfoWindowKindsFixture() override
    {
        delete window_;
        app_.reset();
    }

    // The window of the layout, filled for the selection from a view of the
    // fixture's sky, selecting the object in its own sky as its kind says,
    // as the opening does.
    template <typename Kind>
    Kind& Open(std::int16_t layout, const TSkyObjectSelection& selection)
    {
        window_ = CreateWindow(layout, app_.get());
        auto* kind = dynamic_cast<Kind*>(window_);
        if (kind == nullptr) {
            throw std::runtime_error("the layout makes another class");
        }
        kind->BuildContents(selection, kind->SelectsItsObject(), sourceView_);
        return *kind;
    }

    std::string Text(platform::FourCC pane) const { return TextOf(static_cast<std::int32_t>(pane)); }
    std::string TextOf(std::int32_t pane) const
    {
        auto* caption = dynamic_cast<LStaticText*>(window_->FindPaneByID(pane));
        return caption != nullptr ? std::string(caption->GetText().Text()) : std::string("(no pane)");
    }

    std::int16_t FrameHeight() const
    {
        SDimension16 size;
        window_->GetFrameSize(size);
        return size.height;
    }

    std::unique_ptr<TestSkyApplication> app_;
    TSkyView* sourceView_ = nullptr;
    LWindow* window_ = nullptr;
};
