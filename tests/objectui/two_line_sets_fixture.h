#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/elements_ksss.h"
#include "framework/io/handle_stream.h"
#include "objectui/two_line_elements.h"

// The real two-line element sets of tests/objectui/data: each under a line
// naming it and its source.
struct TwoLineSet {
    std::string title;
    std::string lineOne;
    std::string lineTwo;
};

inline std::vector<TwoLineSet> ReadTwoLineSets()
{
    const std::string path = std::string(ORVANTA_OBJECTUI_TEST_DATA_DIR) + "/two-line-sets.txt";
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<TwoLineSet> sets;
    TwoLineSet set;
    while (std::getline(in, set.title) && std::getline(in, set.lineOne) && std::getline(in, set.lineTwo)) {
        sets.push_back(set);
    }
    return sets;
}

// The orbit editor's pericentre bounds for a satellite of the Earth: from
// 1.01 Earth radii to 50,000.
inline TwoLineSettingBounds TwoLineEarthSatelliteBounds()
{
    constexpr double kEarthRadiusAu = 6378.14 * kAuPerKilometre;
    return TwoLineSettingBounds{TElementsKSSS::kEarthMass, 1.01 * kEarthRadiusAu, 50000.0 * kEarthRadiusAu};
}

inline std::vector<unsigned char> TwoLineElementBytes(const TOrbitElements& elements)
{
    LHandleStream stream;
    elements.WriteTo(stream);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Editable elements referred to the equator of date, as an Earth
// satellite's are.
inline std::unique_ptr<TElementsKSSS> TwoLineEquatorOfDateElements()
{
    auto elements = std::make_unique<TElementsKSSS>(0.0, 1.0, 0.0, 0.0, 0.0, kJulianDayJ2000, 1.0);
    elements->SetFrameCode(kElementsEquatorOfDate);
    return elements;
}

// Elements holding a set, put in with the Earth's bounds.
inline std::unique_ptr<TElementsKSSS> TwoLineElementsOfSet(const TwoLineSet& set, double* tolerance = nullptr)
{
    auto elements = TwoLineEquatorOfDateElements();
    double held = 1.0;
    SetTwoLineElements(ParseTwoLineElements(set.lineOne, set.lineTwo).value(), *elements, TwoLineEarthSatelliteBounds(),
                       tolerance != nullptr ? *tolerance : held);
    return elements;
}
