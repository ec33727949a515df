#include "astro/planet_file_note.h"

void PostPlanetFileNote()
{
    if (gNotePoster != nullptr) {
        gNotePoster(kPlanetFileNoteList, kPlanetFileNoteIndex);
    }
}
