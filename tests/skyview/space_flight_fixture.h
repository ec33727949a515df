#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

#include "astro/core/vector3.h"
#include "astro/space_flight_location.h"
#include "framework/windows/window.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "skyview/space_flight_view.h"
#include "tests/skyview/sky_view_fixture.h"

// A sky flown through: the sky state's location is a flight, shown by a
// space-flight view that fills its window's content.
class SpaceFlightFixture : public SkyViewFixture {
protected:
    // The view in a window of its own, the window's content resized to the
    // view first.
    TSpaceFlightView& MakeFlightView(std::int16_t width, std::int16_t height)
    {
        LWindow& window = MakeWindow();
        ResizeContent(window, width, height);
        const SPaneInfo info = window_test::PaneFrame(window, 0, 0, width, height);
        auto* view = new TSpaceFlightView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, *state_);
        view->FinishCreate();
        return *view;
    }

    // Gives the window's content that size, in place.
    static void ResizeContent(LWindow& window, std::int16_t width, std::int16_t height)
    {
        const platform::ToolboxRect content = window.GetContentRectOnScreen();
        window.DoSetBounds({content.top, content.left, static_cast<std::int16_t>(content.top + height),
                            static_cast<std::int16_t>(content.left + width)});
    }

    // Puts the observer on a flight at a heliocentric ecliptic position (au).
    TSpaceFlightLocation& FlyFrom(const Vector3& ecliptic)
    {
        auto location = std::make_unique<TSpaceFlightLocation>(state_.get());
        location->SetPositionFromEcliptic(ecliptic);
        TSpaceFlightLocation& flight = *location;
        state_->SetViewingLocation(std::move(location));
        return flight;
    }

    // A picture of the program's resource file as an image (its 10-byte
    // head skipped); null when it is missing.
    static QImage ResourcePicture(std::int16_t id)
    {
        constexpr int kPictureHead = 10;
        const platform::Handle handle = platform::LookUpResource(platform::MakeFourCC("PICT"), id);
        const std::int32_t size = platform::HandleSize(handle);
        if (handle == nullptr || size <= kPictureHead) {
            return {};
        }
        return QImage::fromData(reinterpret_cast<const uchar*>(*handle + kPictureHead), size - kPictureHead)
            .convertToFormat(QImage::Format_RGB32);
    }
};
