#pragma once

#include "framework/drawing/picture.h"
#include "platform/file_access.h"

class LStream;

// The legend of a custom catalogue in its settings panel: the picture of
// the layout's id (16000) taken from the catalogue's own resource file.
class TLegendPane : public LPicture {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("LegP");

    explicit TLegendPane(LStream& stream);

    // Takes the picture from the resource file, which stays the current one
    // while the pane draws.
    void SetResourceFile(platform::FileRef file);
    platform::FileRef ResourceFile() const { return resourceFile_; }

    void DrawSelf() override;

private:
    platform::FileRef resourceFile_ = 0;
};
