#include "objectui/planet_info_window.h"

#include <array>

#include "astro/body_ids.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/drawing/drawing_attachments.h"
#include "objectui/info_values.h"
#include "objectui/info_window_texts.h"
#include "platform/code_exception.h"
#include "skyview/sky_state.h"
#include "solarsystem/solar_body_selection.h"

namespace {

constexpr platform::FourCC kPlanetDistancePane = platform::MakeFourCC("Dist");
constexpr platform::FourCC kPlanetYearLabelPane = platform::MakeFourCC("LoYe");
constexpr platform::FourCC kPlanetYearPane = platform::MakeFourCC("Year");
constexpr platform::FourCC kPlanetRotationPane = platform::MakeFourCC("Rota");
constexpr platform::FourCC kPlanetMagnitudePane = platform::MakeFourCC("Magn");
constexpr platform::FourCC kPlanetSizePane = platform::MakeFourCC("Size");
constexpr platform::FourCC kPlanetIlluminationPane = platform::MakeFourCC("Illu");

// The Moon's name caption is widened to hold its phase.
constexpr std::int16_t kMoonNameWidth = 400;
// The steps across the span of the length of year: each a few days, so
// that no planet, comet or asteroid turns half way round in one.
constexpr int kPlanetYearSteps = 64;
constexpr double kPlanetYearSamplePrecision = 1e-6;
// How finely the body's place is worked out for the refreshed values.
constexpr double kPlanetValuePrecision = 1e-7;

} // namespace

TPlanetInfoWindow::TPlanetInfoWindow(LStream& stream) : TInfoWindow(stream) {}

void TPlanetInfoWindow::BuildContents(const TSkyObjectSelection& selection, bool select, TSkyView* sourceView)
{
    TInfoWindow::BuildContents(selection, select, sourceView);
    body_ = dynamic_cast<TSolarBodySelection*>(GetObject());
    GetSkyState().AddListener(this);
    CreatePositionSection(sourceView);
    if (body_ == nullptr) {
        return;
    }
    // The refreshed values erase what they showed before.
    for (const platform::FourCC id :
         {kPlanetDistancePane, kPlanetIlluminationPane, kPlanetSizePane, kPlanetMagnitudePane}) {
        EraseBehindPane(id);
    }
    if (IsMoon()) {
        EraseBehindPane(kPlanetYearPane);
        if (LPane* name = FindPaneByID(kInfoNamePaneID)) {
            SDimension16 size;
            name->GetFrameSize(size);
            name->ResizeFrameTo(kMoonNameWidth, size.height, false);
        }
        SetDescriptorForPaneID(kPlanetYearLabelPane, LPascalString255(kInfoWindowTexts, kMoonAgeLabelItem));
    }
    RefreshValues();
    FillPeriods(CurrentBody());
}

void TPlanetInfoWindow::ListenToMessage(std::int32_t message, void* /*param*/)
{
    if (body_ != nullptr && (message == kMsgLocationChanged || message == kMsgTimeChanged)) {
        RefreshValues();
    }
}

void TPlanetInfoWindow::EraseBehindPane(platform::FourCC id)
{
    if (LPane* pane = FindPaneByID(id)) {
        pane->AddAttachment(new LEraseAttachment());
    }
}

bool TPlanetInfoWindow::IsMoon() const
{
    return body_ != nullptr && body_->bodyNumber == kMoonId;
}

TSolarBody* TPlanetInfoWindow::CurrentBody()
{
    TSolarBody* body = body_->FindBodyIn(GetSkyState());
    if (body != nullptr) {
        // Working out the direction brings the body's distance, phase and
        // brightness to the sky's time and place.
        FixedVector3 direction{};
        body_->GetDirection(GetSkyState(), direction, 0.0);
    }
    return body;
}

void TPlanetInfoWindow::RefreshValues()
{
    TSolarBody* body = CurrentBody();
    LPascalString255 text;
    if (body == nullptr) {
        LPascalString255 unknown(kInfoWindowTexts, kUnknownValueItem);
        for (const platform::FourCC pane :
             {kPlanetDistancePane, kPlanetMagnitudePane, kPlanetSizePane, kPlanetIlluminationPane}) {
            SetDescriptorForPaneID(pane, unknown);
        }
        if (IsMoon()) {
            SetDescriptorForPaneID(kPlanetYearPane, unknown);
        }
        return;
    }
    FormatBodyDistance(body->GetDistance(), text);
    SetDescriptorForPaneID(kPlanetDistancePane, text);
    FormatMagnitude(body_->GetMagnitude(GetSkyState()), text);
    SetDescriptorForPaneID(kPlanetMagnitudePane, text);
    FormatAngularDiameter(body_->GetAngularSize(GetSkyState()), text);
    SetDescriptorForPaneID(kPlanetSizePane, text);
    FormatIllumination(body->GetIlluminatedPercent(), text);
    SetDescriptorForPaneID(kPlanetIlluminationPane, text);
    if (IsMoon()) {
        RefreshMoonNameAndAge(body);
    }
}

void TPlanetInfoWindow::RefreshMoonNameAndAge(const TSolarBody* moon)
{
    const double elongation = moon->GetEclipticElongation();
    LPascalString255 name;
    body_->GetName(name, GetSkyState());
    LPascalString255 phase;
    FormatMoonPhase(elongation, phase);
    name.Append(phase);
    SetDescriptorForPaneID(kInfoNamePaneID, name);
    LPascalString255 age;
    FormatMoonAge(elongation, age);
    SetDescriptorForPaneID(kPlanetYearPane, age);
}

void TPlanetInfoWindow::FillPeriods(TSolarBody* body)
{
    LPascalString255 text;
    if (body == nullptr) {
        text.AssignFromResource(kInfoWindowTexts, kUnknownValueItem);
        SetDescriptorForPaneID(kPlanetRotationPane, text);
        if (!IsMoon()) {
            SetDescriptorForPaneID(kPlanetYearPane, text);
        }
        return;
    }
    FormatRotationPeriod(body->GetRecord()->GetPole()[kRotationRate], text);
    SetDescriptorForPaneID(kPlanetRotationPane, text);
    if (IsMoon()) {
        return;
    }
    const double start = GetSkyState().GetTimeFlow()->GetDynamicalCenturies() - kOrbitSampleSpan / 2.0;
    std::array<double, kPlanetYearSteps + 1> longitudes{};
    try {
        for (std::size_t step = 0; step < longitudes.size(); ++step) {
            longitudes[step] =
                OrbitLongitudeAt(start + kOrbitSampleSpan * static_cast<double>(step) / kPlanetYearSteps);
        }
        // The search sky's body goes back to that sky's own time.
        OrbitLongitudeAt(GetSearchState().GetTimeFlow()->GetDynamicalCenturies());
        FormatOrbitalPeriod(longitudes, text);
    } catch (const platform::CodeException&) {
        // A body without an orbit to follow has no length of year.
        text.AssignFromResource(kInfoWindowTexts, kUnknownValueItem);
    }
    SetDescriptorForPaneID(kPlanetYearPane, text);
}

double TPlanetInfoWindow::OrbitLongitudeAt(double centuries)
{
    TSolarBody* body = body_->FindBodyIn(GetSearchState());
    if (body == nullptr) {
        return 0.0;
    }
    body->UpdatePosition(kPlanetYearSamplePrecision, centuries);
    return body->GetSphericalPosition().longitude;
}
