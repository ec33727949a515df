#pragma once

#include <cstdint>

namespace platform {
class Bitmap;
}

// The scratch picture file: pictures pasted for a body wait there until a
// save copies them into a user planet file. It is made on first need as a
// private file of this run of the program, kept open and removed when the
// program ends. Answers its resource file number (also gScratchPictureFile),
// or -1 when it cannot be made; no picture can be pasted then.
std::int32_t OpenTempPictureFile();

// Takes 'PICT' id out of the scratch picture file and writes the file; no
// change when the file is not open or does not hold it.
void RemoveScratchPicture(std::int16_t id);

// Puts the image into the scratch picture file as 'PICT' id (a picture of
// the image's size, no name), in place of any picture of that id there,
// and writes the file, opening it first when needed. False, with the file
// as it was, when it cannot be opened or written or the image is empty.
bool StoreScratchPicture(std::int16_t id, const platform::Bitmap& image);

// Closes and removes the scratch picture file, with the pictures still in
// it; nothing when it is not open. The program's end, once the quit
// question has saved what the user kept.
void CloseTempPictureFile();
