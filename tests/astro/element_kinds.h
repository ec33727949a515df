#pragma once

#include <memory>
#include <vector>

#include "astro/elements_kemp.h"
#include "astro/elements_kess.h"
#include "astro/elements_ksss.h"
#include "astro/orbit_element_classes.h"

// One elements object of each of the six kinds a planet file holds
// ('KEPL', 'KESS', 'KEGM', 'KEDS', 'KEMP', 'KSSS'), each in another frame
// and with coefficients of its own, for checks that every kind is written
// and read back whole.
inline std::vector<std::unique_ptr<TOrbitElements>> OneElementsObjectOfEachKind()
{
    KessCoefficients kess;
    kess.a0 = 2.5;
    kess.e0 = 0.1;
    kess.LRate = 8000.0;
    kess.i0 = 0.2;
    kess.node0 = 1.1;
    kess.varpi0 = 0.4;
    kess.nodeAcceleration = 0.003;
    KempCoefficients kemp;
    kemp.a[0] = 3.0;
    kemp.L[1] = 6000.0;
    kemp.e[0] = 0.05;
    kemp.i[7] = 0.125;
    std::vector<std::unique_ptr<TOrbitElements>> kinds;
    kinds.push_back(std::make_unique<TOrbitElements>(0.25, kElementsEquatorJ2000));
    kinds.push_back(std::make_unique<TElementsKESS>(0.5, kElementsEclipticJ2000, kess));
    kinds.push_back(std::make_unique<TElementsKEGM>(-0.5, kElementsEclipticB1950, kess));
    kinds.push_back(std::make_unique<TElementsKEDS>(0.1, kElementsEquatorB1950, kess,
                                                    KedsPlane{0.1, 0.01, 0.001, 2.0, 0.02, 0.002}));
    kinds.push_back(std::make_unique<TElementsKEMP>(0.0, kElementsEclipticOfDate, kemp));
    kinds.push_back(std::make_unique<TElementsKSSS>(0.2, 0.9, 30.0, 60.0, 10.0, 2451600.0, 1.0));
    return kinds;
}
