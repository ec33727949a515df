#pragma once

#include <array>
#include <cstdint>

// What one of the rise, highest-point and set panes shows: the time of its
// event, or a text in its place.
enum class RiseSetPaneMode : std::uint8_t {
    kTime = 0,
    kNotApplicable = 1,   // "Not applicable"
    kCircumpolar = 2,     // "Circumpolar"
    kUnknown = 3,         // "Unknown"
    kNotFound = 4,        // "------"
};

// A pane's mode and whether it takes clicks (only a shown time does).
struct RiseSetPaneState {
    RiseSetPaneMode mode = RiseSetPaneMode::kUnknown;
    bool enabled = false;

    bool operator==(const RiseSetPaneState&) const = default;
};

// The three panes, rise, highest point and set, for a search's result code;
// a code the search does not give shows "Unknown" in all three, as a search
// that failed does.
using RiseSetPaneStates = std::array<RiseSetPaneState, 3>;
RiseSetPaneStates RiseSetPaneStatesFor(std::uint8_t status);
// "Unknown" in all three panes.
RiseSetPaneStates UnknownRiseSetPaneStates();
