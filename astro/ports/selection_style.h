#pragma once

#include "platform/installed.h"
#include "platform/rgb_colour.h"

inline constexpr TRGBColour kDefaultSelectionColour{0xDDDD, 0, 0};

// What a selected constellation shows in the selection colour, as the
// constellation tool window sets it.
struct SelectedConstellationParts {
    bool name = true;
    bool boundary = false;
    bool figure = false;
    bool picture = true;

    bool operator==(const SelectedConstellationParts&) const = default;
};

// How selected objects are drawn. The shell keeps it with its preferences,
// the constellation tool window edits it, and the layers and views that draw
// a selection read it.
class TSelectionStyle {
public:
    static constexpr const char* kServiceName = "selection style";

    virtual ~TSelectionStyle() = default;

    // The colour in which selected objects' labels are drawn.
    TRGBColour selectionColour = kDefaultSelectionColour;
    // The parts of a selected constellation drawn in the selection colour.
    SelectedConstellationParts selectedConstellationParts;
};

// The installed selection style's colour; the default while none is
// installed.
inline TRGBColour CurrentSelectionColour()
{
    const TSelectionStyle* style = platform::Installed<TSelectionStyle>::Find();
    return style != nullptr ? style->selectionColour : kDefaultSelectionColour;
}

// The installed selection style's constellation parts; the defaults while
// none is installed.
inline SelectedConstellationParts CurrentSelectedConstellationParts()
{
    const TSelectionStyle* style = platform::Installed<TSelectionStyle>::Find();
    return style != nullptr ? style->selectedConstellationParts : SelectedConstellationParts{};
}
