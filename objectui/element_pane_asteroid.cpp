#include "objectui/element_pane_asteroid.h"

#include "astro/core/constants.h"
#include "astro/elements_ksss.h"
#include "astro/orbit_elements.h"
#include "objectui/element_pane_owner.h"

TAsteroidElementPane::TAsteroidElementPane(LStream& stream) : TElementPane(stream) {}

void TAsteroidElementPane::FillFields()
{
    const double T = Centuries();
    TOrbitElements& elements = Elements();
    const double a = elements.GetSemiMajorAxis();
    ShowDistanceSlider(kMeanDistancePane, a);
    ShowSlider(kEccentricityPane, elements.GetEccentricity(T), 0.0, TElementsKSSS::kGreatestEccentricity);
    ShowSlider(kInclinationPane, elements.GetInclination(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowSlider(kNodePane, elements.GetNode(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowSlider(kArgumentPane, elements.GetArgumentOfPerihelion(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowSlider(kMeanAnomalyPane, elements.GetMeanAnomalyAtEpoch(T) * kDegreesPerRadian, 0.0, 360.0);
    ShowReal(kEpochPane, elements.GetEpochJulianDay());
}

void TAsteroidElementPane::ShowMeanAnomaly()
{
    ShowSliderValue(kMeanAnomalyPane, Elements().GetMeanAnomalyAtEpoch(Centuries()) * kDegreesPerRadian);
}

void TAsteroidElementPane::HandleField(std::int32_t paneId, void* param)
{
    TOrbitElements& elements = Elements();
    TElementPaneOwner& owner = Owner();
    if (paneId == kEpochPane) {
        double julianDay = 0.0;
        if (ReadTypedReal(kEpochPane, julianDay)) {
            elements.SetEpochJulianDay(julianDay);
            FinishChange(true);
        }
        return;
    }
    if (!PassesDragGate(param)) {
        return;
    }
    const bool typed = IsTyped(param);
    const bool settled = !IsDragging(param);
    const double value = SliderValue(paneId);
    if (paneId == kMeanDistancePane) {
        if (typed) {
            elements.SetSemiMajorAxis(value, owner.ParentMass(), owner.LeastPericentreDistance(),
                                      owner.GreatestPericentreDistance());
        } else {
            elements.SetSemiMajorAxisKeepingPosition(value, owner.ParentMass(), Centuries(),
                                                     owner.LeastPericentreDistance(),
                                                     owner.GreatestPericentreDistance());
            if (settled) {
                ShowMeanAnomaly();
            }
        }
        owner.RecomputeDiameterLimits();
    } else if (paneId == kEccentricityPane) {
        elements.SetEccentricityLimited(value, owner.LeastPericentreDistance());
        owner.RecomputeDiameterLimits();
    } else if (paneId == kInclinationPane) {
        elements.SetInclination(value * kRadiansPerDegree);
    } else if (paneId == kNodePane) {
        if (typed) {
            elements.SetNode(value * kRadiansPerDegree);
        } else {
            elements.SetNodeKeepingArgument(value * kRadiansPerDegree);
            if (settled) {
                ShowMeanAnomaly();
            }
        }
    } else if (paneId == kArgumentPane) {
        elements.SetArgumentOfPerihelionKeepingAnomaly(value * kRadiansPerDegree);
    } else if (paneId == kMeanAnomalyPane) {
        elements.SetMeanAnomalyAtEpoch(value * kRadiansPerDegree);
    } else {
        return;
    }
    FinishChange(typed);
}
