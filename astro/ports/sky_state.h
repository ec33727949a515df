#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"

class LWindow;
class TSolarBody;
class TTimeFlow;
class TPlanetDisplayFlags;
class TViewingLocation;
class TReferenceFrames;

// The owner of one sky's clock, viewing location and reference frames. It
// broadcasts the orientation commands and the location and time messages
// the frames and locations listen to.
class TSkyStateInterface : public LBroadcaster {
public:
    virtual TTimeFlow* GetTimeFlow() const = 0;
    virtual TViewingLocation* GetViewingLocation() const = 0;
    virtual TReferenceFrames* GetReferenceFrames() const = 0;

    // The ephemeris stamp: a counter raised before the state rebroadcasts
    // a change of location, time or daylight saving, which the bodies keep
    // their results by.
    virtual std::uint32_t GetEphemerisStamp() const = 0;
    // The body with that id in the state's body tree; null when there is
    // none or no tree.
    virtual TSolarBody* FindBody(std::int32_t /*id*/) const { return nullptr; }
    // The body of the state's tree whose record has that name; null when
    // there is none or no tree.
    virtual TSolarBody* FindBodyByName(std::string_view /*name*/) const { return nullptr; }
    // The window of the state's sky view; null when it has none.
    virtual LWindow* GetSkyWindow() const { return nullptr; }
    // The root of the state's body tree (the Sun); the root body clears it
    // when it goes.
    virtual TSolarBody* GetRootBody() const { return nullptr; }
    virtual void SetRootBody(TSolarBody* /*root*/) {}
    // The planet display options of the state's planets layer; null without
    // a layer.
    virtual const TPlanetDisplayFlags* GetPlanetOptions() const { return nullptr; }
};

// What the reader of a sky's document or option stream hands the objects it
// creates from the stream: the sky state that owns them, null for objects
// that belong to no sky.
class TSkyReadContext : public LReadContext {
public:
    explicit TSkyReadContext(TSkyStateInterface* state) : skyState(state) {}

    TSkyStateInterface* const skyState;
};

// The sky state of a reader's context; null for a context that is not a
// sky's.
inline TSkyStateInterface* SkyStateOf(const LReadContext& context)
{
    const auto* sky = dynamic_cast<const TSkyReadContext*>(&context);
    return sky != nullptr ? sky->skyState : nullptr;
}
