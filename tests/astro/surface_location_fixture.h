#pragma once

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/simple_bodies.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "tests/astro/solar_system_fakes.h"

// A body standing at a fixed point relative to its parent.
class StandingBody : public TSolarBody {
public:
    StandingBody(TSolarBodyRecord* record, TSkyStateInterface* state)
        : TSolarBody(record, record->GetId(), record->GetParentId(), state->GetTimeFlow(), state)
    {
        orbitMatrix_ = MatrixToFixed(Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    }

    void ComputeOrbitPosition(double /*T*/) override
    {
        planePosition_ = place;
        spherical_ = SphericalPosition(0.0, 0.0, VectorLength(place));
    }

    Vector3 place{1.0, 0.0, 0.0};
};

// A body that turns once a day about the equator's pole, with its prime
// meridian at right ascension 0 at J2000.0.
class TurningBody : public StandingBody {
public:
    using StandingBody::StandingBody;

    void GetBodyFixedMatrix(double T, double longitude, double latitude, FixedMatrix3& out) override
    {
        const double turn = longitude + 2.0 * 3.141592653589793 * 36525.0 * T;
        const Vector3 up{std::cos(latitude) * std::cos(turn), std::cos(latitude) * std::sin(turn),
                         std::sin(latitude)};
        const Vector3 north{-std::sin(latitude) * std::cos(turn), -std::sin(latitude) * std::sin(turn),
                            std::cos(latitude)};
        const Vector3 west = CrossProduct(up, north);
        out = MatrixToFixed(Matrix3(north.x, north.y, north.z, west.x, west.y, west.z, up.x, up.y, up.z));
    }
};

// A sky state that also finds its bodies by name and, as a sky state
// does, passes the changes of its clock and of its locations on, raising
// the ephemeris stamp first.
class NamedBodySkyState : public BodySkyState, public LListener {
public:
    explicit NamedBodySkyState(double julianDay = 2451545.0) : BodySkyState(julianDay)
    {
        GetTimeFlow()->AddListener(this);
    }

    TSolarBody* FindBodyByName(std::string_view name) const override
    {
        for (TSolarBody* body : bodies) {
            if (body->GetRecord()->GetName() == name) {
                return body;
            }
        }
        return nullptr;
    }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged || message == kMsgLocationChanged) {
            ++stamp;
            BroadcastMessage(message, param);
        }
    }

    std::vector<TSolarBody*> bodies;
};

// The Sun with the Earth (4), Mars (6) and Jupiter (9) around it, each with
// a named record, in a sky at J2000.0.
class SurfaceSky : public ::testing::Test {
protected:
    static constexpr double kEarthRadius = 4.26352e-5;
    static constexpr double kMarsRadius = 2.2702e-5;

    SurfaceSky()
    {
        gHomeLocation = nullptr;
        sunRecord_.SetName("Sun");
        sunRecord_.SetRadius(kSunRadiusAu);
        auto* sun = new TSunBody(&sunRecord_, kSunId, 0, state_.GetTimeFlow(), &state_);
        state_.SetRootBody(sun);
        state_.bodies.push_back(sun);
        earth_ = &AddBody(4, "Earth", kEarthRadius);
        mars_ = &AddBody(6, "Mars", kMarsRadius);
        jupiter_ = &AddBody(9, "Jupiter", 4.7789e-4);
    }

    StandingBody& AddBody(std::int32_t id, std::string_view name, double radius)
    {
        records_.push_back(std::make_unique<TSolarBodyRecord>(id, kSunId));
        records_.back()->SetName(name);
        records_.back()->SetRadius(radius);
        auto* body = new StandingBody(records_.back().get(), &state_);
        body->SetParent(state_.GetRootBody());
        state_.bodies.push_back(body);
        return *body;
    }

    // A location of the sky, made its viewing location.
    TPlanetSurfaceLocation& Place(std::int32_t bodyId)
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, bodyId);
        TPlanetSurfaceLocation& result = *location;
        result.AddListener(&state_);
        state_.SetLocation(std::move(location));
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        return result;
    }

    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    TSolarBodyRecord sunRecord_{kSunId, 0};
    std::vector<std::unique_ptr<TSolarBodyRecord>> records_;
    NamedBodySkyState state_;
    StandingBody* earth_ = nullptr;
    StandingBody* mars_ = nullptr;
    StandingBody* jupiter_ = nullptr;
};
