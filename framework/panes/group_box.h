#pragma once

#include <cstdint>

#include "framework/panes/static_text.h"

// A titled frame around other panes, drawn in the desktop style's look into
// the window's image (the panes inside stay visible). The frame's top edge
// lies half a text line of its text traits' font below the pane's top, where
// the title sits; without a title the box is raised by that half line, so
// that its top edge falls on the pane's top edge.
//
// Layout record: as a caption's (the text is the title).
class LGroupBox : public LStaticText {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("gbox");

    LGroupBox(const SPaneInfo& info, const LPascalString& title, std::int16_t textTraitsID);
    explicit LGroupBox(LStream& stream);

    void DrawSelf() override;
};
