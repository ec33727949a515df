#pragma once

#include <cstdint>

#include "framework/panes/view.h"
#include "platform/pictures.h"

// A view that shows a picture at its image's top-left, the size of its
// frame. The pane's user constant chooses the kind: kUserConScaledPicture
// draws the 'PICT' resource of the id scaled into that rectangle (through
// an offscreen image; nothing without one); any other value copies the
// bitmap resource of the id unscaled, cut at the rectangle, with its top
// at the top or, for kUserConBottomAligned, its bottom at the bottom.
class LPicture : public LView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("pict");
    static constexpr std::int32_t kUserConScaledPicture = 101;
    static constexpr std::int32_t kUserConBottomAligned = 2;

    LPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int16_t pictureID);
    // The pane and view records, then the picture id (2 bytes).
    explicit LPicture(LStream& stream);

    std::int16_t GetPictureID() const { return pictureID_; }
    // Stores the id, then LoadPicture.
    virtual void SetPictureID(std::int16_t pictureID);
    // The frame does not refresh whole on resizing. When the 'PICT' resource
    // of the id holds its whole head with a frame that is not inverted, the
    // image takes the frame's size (without refreshing); otherwise the image
    // size stays. The decoded picture is kept for drawing.
    virtual void LoadPicture();

    void DrawSelf() override;

private:
    void DrawScaledPicture();
    void DrawBitmap();

    std::int16_t pictureID_ = 0;
    platform::PictureOwner picture_;
};
