#pragma once

#include "platform/bitmap.h"

namespace platform {

// Puts the image on the system clipboard as an opaque picture, in place of
// whatever the clipboard held; false (and nothing changed) when the program
// has no clipboard or the image is empty.
bool PutImageOnClipboard(const Bitmap& image);

// The picture the clipboard holds now, opaque; empty when it holds none or
// there is no clipboard.
Bitmap ClipboardImage();

// Test seam: while set, the program behaves as one without a clipboard.
void SetClipboardMissingForTesting(bool missing);

} // namespace platform
