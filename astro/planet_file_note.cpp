/*
 * Hands the note's list and index to whichever poster is installed.
 */
#include "astro/planet_file_note.h"

#include "astro/ports/note_poster.h"

void PostPlanetFileNote()
{
    if (TNotePoster* poster = platform::Installed<TNotePoster>::Find()) {
        poster->PostNote(kProgramNotesList, kPlanetFileNoteIndex);
    }
}
