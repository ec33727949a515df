#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/sky_application.h"
#include "astro/core/constants.h"
#include "astro/reference_frames.h"
#include "astro/solar_body.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "astro/ports/sky_state.h"

// The application the engine reads its preferences from, installed for the
// life of the object with the shell's defaults; no sound player is
// installed, so no sounds play.
class BenchSkyApplication : public TSkyApplicationInterface {
public:
    BenchSkyApplication() { platform::Installed<TSkyApplicationInterface>::Install(this); }
    BenchSkyApplication(const BenchSkyApplication&) = delete;
    BenchSkyApplication& operator=(const BenchSkyApplication&) = delete;
    ~BenchSkyApplication() override { platform::Installed<TSkyApplicationInterface>::Install(nullptr); }
};

// The smallest sky a benchmark needs: a time flow, an observer in space,
// the reference frames, an ephemeris stamp the caller raises and the body
// tree it owns.
class BenchSkyState : public TSkyStateInterface {
public:
    explicit BenchSkyState(double julianDay = kJulianDayJ2000) : timeFlow_(std::make_unique<TTimeFlow>())
    {
        timeFlow_->SetJulianDay(julianDay, false);
        location_ = std::make_unique<TSpaceLocation>(this);
        frames_ = std::make_unique<TReferenceFrames>(this);
    }
    BenchSkyState(const BenchSkyState&) = delete;
    BenchSkyState& operator=(const BenchSkyState&) = delete;
    ~BenchSkyState() override { delete root_; }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { return stamp; }
    TSolarBody* FindBody(std::int32_t id) const override { return root_ != nullptr ? root_->FindBody(id) : nullptr; }
    TSolarBody* GetRootBody() const override { return root_; }
    void SetRootBody(TSolarBody* root) override { root_ = root; }

    std::uint32_t stamp = 1;

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TViewingLocation> location_;
    std::unique_ptr<TReferenceFrames> frames_;
    TSolarBody* root_ = nullptr;
};
