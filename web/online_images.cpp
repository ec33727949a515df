/*
 * Opens pages of the web-bookmark server in the browser: a survey image of a view's field, or a
 * look-up page for an object. Both fill an address template from the string list with the values
 * common to every address and those of their own, and hand the result to the browser link. An
 * empty template switches its use off. OpenImage repeats the test of ImageAvailable itself, so a
 * caller need not ask first, and it may afterwards change the sky's orientation.
 */
#include "web/online_images.h"

#include <algorithm>
#include <string>

#include "app/machine_type.h"
#include "app/ports/browser_link.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/ports/time_palette.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "web/address_template.h"
#include "web/orbilink_texts.h"
#include "web/plug_in_text.h"

namespace {

// The fields of view between which a survey image is offered.
constexpr double kSmallestOnlineImageField = 0.0002908882086657216;   // 1 arc-minute
constexpr double kLargestOnlineImageField = 0.008726646259971648;     // 30 arc-minutes
// This is 180 times 60 divided by pi, so a field of 0.005 radians is about 17.2 arc-minutes.
constexpr double kOnlineImageArcMinutesPerRadian = 3437.746770784939;
// The user number sent to the server, set when the program is built.
constexpr std::int32_t kOnlineBookmarkUserNumber = ORVANTA_BOOKMARK_USER;

std::string OnlineAddressTemplate(std::int16_t item)
{
    return std::string(LPascalString255(kOrbilinkTextsList, item).Text());
}

// The values every address carries besides those of its use.
AddressValues OnlineAddressValues()
{
    AddressValues values;
    values.u = kOnlineBookmarkUserNumber;
    values.p = gMachineType;
    return values;
}

void OpenOnlineAddress(const std::string& address)
{
    // Without a browser link the address is dropped silently.
    if (TBrowserLinkInterface* link = BrowserLink()) {
        link->OpenURL(address);
    }
}

// The sky direction (equator of J2000.0) at the middle of the view's frame,
// which the image is to show.
FixedVector3 OnlineImageCentreDirection(TSkyView& view)
{
    LongRect frame;
    view.GetFrameRect(frame);
    // The point takes the vertical value first. A frame from 0 to 600 down and 0 to 800 across
    // gives 300, 400.
    const Point16 middle {static_cast<std::int16_t>((frame.topLeft.v + frame.bottomRight.v) / 2),
                          static_cast<std::int16_t>((frame.topLeft.h + frame.bottomRight.h) / 2)};
    FixedVector3 direction {};
    view.GetProjection()->ScreenToSkyAnyway(middle, kFrameEquatorJ2000, direction);
    return direction;
}

// Asks whether the sky should take the equatorial orientation of the image;
// true for "Change Orientation".
bool AskToOrientForOnlineImage()
{
    LDialogHandler handler(TOrbilinkOnlineImages::kChangedOrientationLayout, DialogSuperCommander());
    LWindow* question = handler.GetDialog();
    platform::ThrowIfNull(question, platform::kCodeNilObject);
    question->Show();
    // The loop ends only with one of these two buttons; Cancel gives false and leaves the sky as
    // it is.
    const std::int32_t answer =
        handler.DoDialogUntil({TOrbilinkOnlineImages::kChangeOrientationButton, LDialogHandler::kMsgCancel});
    question->Hide();
    return answer == TOrbilinkOnlineImages::kChangeOrientationButton;
}

} // namespace

bool IsOnlineImageField(double horizontal, double vertical)
{
    // Only the smaller side counts: 0.005 by 0.02 radians passes although the longer side is about
    // 69 arc-minutes, while 0.02 by 0.02 does not. A side exactly at a limit fails.
    const double smaller = std::min(horizontal, vertical);
    return smaller > kSmallestOnlineImageField && smaller < kLargestOnlineImageField;
}

bool BookmarkServerConfigured()
{
    return !OnlineAddressTemplate(orbilink_text::kOnlineImageTemplate).empty();
}

bool TOrbilinkOnlineImages::ImageAvailable(TSkyView& view)
{
    const TBrowserLinkInterface* link = BrowserLink();
    // The null test must come first, as HasClient is called on the link. The view is asked for its
    // field only when a page could be opened at all.
    if (link == nullptr || !link->HasClient() || !BookmarkServerConfigured()) {
        return false;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);
    return IsOnlineImageField(horizontal, vertical);
}

void TOrbilinkOnlineImages::OpenImage(TSkyView& view)
{
    // Time stops even when no image turns out to be available. It comes before the centre is read,
    // so the address is made for the stopped sky.
    if (TTimePaletteInterface* timePalette = TimePalette()) {
        timePalette->SetFlowMode(kFlowStopped);
    }
    if (!ImageAvailable(view)) {
        return;
    }
    const SphericalPosition centre = CartesianToSpherical(FixedToVector(OnlineImageCentreDirection(view)));
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);

    AddressValues values = OnlineAddressValues();
    // Directions go out in degrees and the field's sides in arc-minutes: a longitude of 1.5
    // radians becomes about 85.9. The longitude is not turned into hours.
    values.r = centre.longitude * kDegreesPerRadian;
    values.d = centre.latitude * kDegreesPerRadian;
    values.h = vertical * kOnlineImageArcMinutesPerRadian;
    values.w = horizontal * kOnlineImageArcMinutesPerRadian;
    OpenOnlineAddress(FillAddressTemplate(OnlineAddressTemplate(orbilink_text::kOnlineImageTemplate), values));

    TSkyState& sky = view.GetSkyStateObject();
    // The question comes after the address has gone to the browser, so Cancel does not hold back
    // the image. A sky already in equatorial orientation is not asked about.
    if (sky.GetOrientation() != kCmdOrientEquatorial && AskToOrientForOnlineImage()) {
        sky.ObeyCommand(kCmdOrientEquatorial, nullptr);
    }
}

void OpenObjectLookup(const PlugInObjectInfo& object)
{
    const std::string lookupTemplate = OnlineAddressTemplate(orbilink_text::kObjectLookupTemplate);
    // This template is separate from the image's, so it needs its own test:
    // BookmarkServerConfigured looks only at the image address.
    if (lookupTemplate.empty()) {
        return;
    }
    const LPascalString255 name = PlugInText(object.name);
    AddressValues values = OnlineAddressValues();
    values.k = object.identityCode;
    values.n = name.Text();
    values.g = object.layerTypeId;
    OpenOnlineAddress(FillAddressTemplate(lookupTemplate, values));
}
