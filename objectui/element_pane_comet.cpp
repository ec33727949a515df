#include "objectui/element_pane_comet.h"

#include <algorithm>

#include "astro/core/constants.h"
#include "astro/orbit_elements.h"
#include "astro/elements_ksss.h"
#include "objectui/element_pane_owner.h"

TCometElementPane::TCometElementPane(LStream& stream) : TElementPane(stream) {}

void TCometElementPane::FillFields()
{
    const double T = Centuries();
    TOrbitElements& elements = Elements();
    ShowSlider(kEccentricityPane, elements.GetEccentricity(T), 0.0, TElementsKSSS::kGreatestEccentricity);
    const double q = elements.GetPerihelionDistance(T);
    ShowDistanceSlider(kPericentreDistancePane, q);
    ShowSlider(kNodePane, elements.GetNode(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowSlider(kArgumentPane, elements.GetArgumentOfPerihelion(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowSlider(kInclinationPane, elements.GetInclination(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowPericentreTimeRange();
    ShowReal(kEpochPane, elements.GetEpochJulianDay());
}

void TCometElementPane::ShowPericentreTimeRange()
{
    const double T = Centuries();
    const double halfPeriod = Elements().GetPeriodYears(T) * kDaysPerJulianYear * 0.5;
    ShowSlider(kPericentreTimePane, Elements().GetPerihelionTime(T), kJulianDayJ2000 - halfPeriod,
               halfPeriod + kJulianDayJ2000);
}

void TCometElementPane::SetPericentreDistanceFromField()
{
    const double q = std::clamp(SliderValue(kPericentreDistancePane), Owner().LeastPericentreDistance(),
                                Owner().GreatestPericentreDistance());
    Elements().SetPerihelionDistance(q, Owner().ParentMass(), Centuries());
}

void TCometElementPane::HandleField(std::int32_t paneId, void* param)
{
    TOrbitElements& elements = Elements();
    const double T = Centuries();
    if (paneId == kEpochPane) {
        double julianDay = 0.0;
        if (!ReadTypedReal(kEpochPane, julianDay)) {
            return;
        }
        elements.SetEpochJulianDay(julianDay);
        elements.SetPerihelionTime(SliderValue(kPericentreTimePane));
        FinishChange(true);
        return;
    }
    if (!PassesDragGate(param)) {
        return;
    }
    const bool typed = IsTyped(param);
    const bool settled = !IsDragging(param);
    const double value = SliderValue(paneId);
    if (paneId == kEccentricityPane) {
        if (typed) {
            elements.SetEccentricityLimited(value, Owner().LeastPericentreDistance());
            SetPericentreDistanceFromField();
            elements.SetPerihelionTime(SliderValue(kPericentreTimePane));
        } else {
            elements.SetEccentricityKeepingPerihelion(value, Owner().ParentMass(), T);
            if (settled) {
                ShowSliderValue(kPericentreDistancePane, elements.GetPerihelionDistance(T));
                ShowPericentreTimeRange();
            }
        }
        Owner().RecomputeDiameterLimits();
    } else if (paneId == kPericentreDistancePane) {
        SetPericentreDistanceFromField();
        if (typed) {
            elements.SetPerihelionTime(SliderValue(kPericentreTimePane));
        } else if (settled) {
            ShowPericentreTimeRange();
        }
        Owner().RecomputeDiameterLimits();
    } else if (paneId == kNodePane) {
        elements.SetNode(value * kRadiansPerDegree);
        if (typed) {
            elements.SetArgumentOfPerihelion(SliderValue(kArgumentPane) * kRadiansPerDegree);
            elements.SetPerihelionTime(SliderValue(kPericentreTimePane));
        } else if (settled) {
            ShowSliderValue(kArgumentPane, elements.GetArgumentOfPerihelion(T) * kDegreesPerRadian);
        }
    } else if (paneId == kArgumentPane) {
        elements.SetArgumentOfPerihelion(value * kRadiansPerDegree);
    } else if (paneId == kInclinationPane) {
        elements.SetInclination(value * kRadiansPerDegree);
    } else if (paneId == kPericentreTimePane) {
        elements.SetPerihelionTime(value);
    } else {
        return;
    }
    FinishChange(typed);
}
