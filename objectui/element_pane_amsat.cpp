#include "objectui/element_pane_amsat.h"

#include "astro/core/constants.h"
#include "astro/orbit_elements.h"
#include "astro/solar_body_record.h"
#include "objectui/element_pane_owner.h"
#include "objectui/nasa_epoch.h"
#include "objectui/two_line_elements.h"

TAmsatElementPane::TAmsatElementPane(LStream& stream) : TElementPane(stream) {}

void TAmsatElementPane::FillFields()
{
    const double T = Centuries();
    TOrbitElements& elements = Elements();
    ShowInteger(kCatalogueNumberPane, elements.GetCatalogueNumber());
    ShowReal(kEpochPane, JulianDayToNasaEpoch(elements.GetEpochJulianDay()));
    ShowInteger(kElementSetPane, elements.GetElementSetNumber());
    ShowReal(kInclinationPane, elements.GetInclination(T) * kDegreesPerRadian);
    ShowReal(kNodePane, elements.GetNode(T) * kDegreesPerRadian);
    ShowReal(kEccentricityPane, elements.GetEccentricity(T));
    ShowReal(kArgumentPane, elements.GetArgumentOfPerihelion(T) * kDegreesPerRadian);
    ShowReal(kMeanAnomalyPane, elements.GetMeanAnomalyAtEpoch(T) * kDegreesPerRadian);
    ShowReal(kMeanMotionPane, elements.GetMeanMotion(T) / kRadiansPerCenturyPerRevolutionPerDay);
    ShowReal(kDecayRatePane, elements.GetMeanMotionRate() / kDecayRateUnit);
    ShowInteger(kRevolutionNumberPane, elements.GetRevolutionNumber());
}

bool TAmsatElementPane::HandleLabelNumber(std::int32_t paneId)
{
    TOrbitElements& elements = Elements();
    if (paneId == kCatalogueNumberPane) {
        elements.SetCatalogueNumber(IntegerValue(paneId));
    } else if (paneId == kElementSetPane) {
        elements.SetElementSetNumber(IntegerValue(paneId));
    } else if (paneId == kRevolutionNumberPane) {
        elements.SetRevolutionNumber(IntegerValue(paneId));
    } else {
        return false;
    }
    return true;
}

void TAmsatElementPane::HandleField(std::int32_t paneId, void* /*param*/)
{
    if (HandleLabelNumber(paneId)) {
        return;
    }
    double value = 0.0;
    if (!ReadTypedReal(paneId, value)) {
        return;
    }
    TOrbitElements& elements = Elements();
    TElementPaneOwner& owner = Owner();
    if (paneId == kEpochPane) {
        elements.SetEpochJulianDay(NasaEpochToJulianDay(value));
    } else if (paneId == kInclinationPane) {
        elements.SetInclination(value * kRadiansPerDegree);
    } else if (paneId == kNodePane) {
        elements.SetNode(value * kRadiansPerDegree);
    } else if (paneId == kEccentricityPane) {
        elements.SetEccentricityLimited(value, owner.LeastPericentreDistance());
        owner.RecomputeDiameterLimits();
    } else if (paneId == kArgumentPane) {
        elements.SetArgumentOfPerihelion(value * kRadiansPerDegree);
        double meanAnomaly = 0.0;
        if (ReadTypedReal(kMeanAnomalyPane, meanAnomaly)) {
            elements.SetMeanAnomalyAtEpoch(meanAnomaly * kRadiansPerDegree);
        }
    } else if (paneId == kMeanAnomalyPane) {
        elements.SetMeanAnomalyAtEpoch(value * kRadiansPerDegree);
    } else if (paneId == kMeanMotionPane) {
        elements.SetMeanMotion(value * kRadiansPerCenturyPerRevolutionPerDay, owner.ParentMass(),
                               owner.LeastPericentreDistance(), owner.GreatestPericentreDistance());
        owner.RecomputeDiameterLimits();
    } else if (paneId == kDecayRatePane) {
        const double rate = value * kDecayRateUnit;
        elements.SetMeanMotionRate(rate);
        Record().SetElementTolerance(ElementToleranceForDecayRate(rate, Record().GetElementTolerance()));
    } else {
        return;
    }
    FinishChange(true);
}
