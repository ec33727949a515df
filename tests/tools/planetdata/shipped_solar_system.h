#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/planet_database.h"
#include "astro/series_body_record.h"
#include "astro/sky_clock.h"
#include "astro/solar_body_factory.h"
#include "astro/time_flow.h"
#include "astro/core/vector3.h"
#include "framework/io/memory_stream.h"
#include "tests/astro/solar_system_fakes.h"

// The bodies of the shipped planet file, made and linked into one tree
// under the Sun, with the fakes the unit tests install.
class ShippedSolarSystem : public ::testing::Test {
protected:
    static constexpr double kFinest = 1e-9;

    void SetUp() override
    {
        InitBodyScaleTables();
        std::ifstream in(ORVANTA_SHIPPED_PLANET_FILE, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes_.empty()) << ORVANTA_SHIPPED_PLANET_FILE;
        LMemoryStream stream(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
        ReadPlanetFileRecords(stream, -1, records_, false);
        std::vector<TSolarBodyNode*> bodies;
        for (const auto& record : records_) {
            bodies.push_back(MakeBody(*record, state_.GetTimeFlow(), &state_).release());
        }
        state_.SetRootBody(static_cast<TSolarBody*>(BuildBodyTree(bodies)));
        ASSERT_NE(state_.GetRootBody(), nullptr);
    }

    TSkyClock& Clock() { return *state_.GetTimeFlow(); }

    TSolarBody& Body(std::int32_t id)
    {
        TSolarBody* body = state_.FindBody(id);
        if (body == nullptr) {
            throw std::runtime_error("no body " + std::to_string(id));
        }
        return *body;
    }

    // Sets the clock to the Universal Time whose dynamical time is the
    // given Julian day (UT = TT - delta T, iterated twice) and starts a new
    // ephemeris stamp; returns the clock's dynamical centuries.
    double SetDynamicalTime(double julianDayTT)
    {
        double universal = julianDayTT;
        for (int pass = 0; pass < 2; ++pass) {
            Clock().SetJulianDay(universal, false);
            universal = julianDayTT - Clock().GetDeltaT();
        }
        Clock().SetJulianDay(universal, false);
        ++state_.stamp;
        return Clock().GetDynamicalCenturies();
    }

    // The geocentric astrometric vector of a body at T (au, mean equator of
    // date) at the finest precision: light time, no aberration.
    Vector3 GeocentricVector(std::int32_t id, double T)
    {
        Vector3 earth;
        Body(kEarthId).GetHeliocentricPositionAt(earth, T, state_.stamp, kFinest);
        Vector3 out;
        Body(id).ComputeObserverVector(kFinest, earth, T, out);
        return out;
    }

    // The bodies (owned by the sky state) go before their records.
    // The distance from the Earth's centre to the body at the same instant
    // T, without light time (au). Starts a new ephemeris stamp.
    double GeometricDistance(std::int32_t id, double T)
    {
        ++state_.stamp;
        Vector3 earth;
        Body(kEarthId).GetHeliocentricPositionAt(earth, T, state_.stamp, kFinest);
        Vector3 body;
        Body(id).GetHeliocentricPositionAt(body, T, state_.stamp, kFinest);
        return VectorLength(SubtractVectors(body, earth));
    }

    FakeSolarSystemDisplay display_;
    std::vector<std::unique_ptr<TSolarBodyRecord>> records_;
    std::vector<unsigned char> bytes_;
    BodySkyState state_;
};

