#include <cstdio>

// Until the application shell exists the program says what this build holds
// and starts nothing.
int main()
{
    std::puts(
        "Orvanta: the program does not open its sky windows yet.\n"
        "This build contains the platform core, 8-bit text, length-prefixed strings,\n"
        "dynamic arrays, toolbox numerics, files, streams, the resource file and its\n"
        "compiler, the drawing layer, the object model, the astronomy core (time,\n"
        "frames, formatting, locations in space, projections), native windows with\n"
        "panes, views and drag and drop, the run loop, menus, undo, documents, the\n"
        "single-instance channel, controls and native controls, scrollers, dialog\n"
        "boxes, edit fields and alerts, tables and outline lists, printing with the\n"
        "print and page-setup dialogs, the program's own widgets (font and size\n"
        "popups, validating fields, sliders, colour control, icon and text buttons,\n"
        "clustered check boxes, index tabs), the solar-system bodies with their\n"
        "ephemerides and the planet data file, the pixel engine (offscreen images,\n"
        "the software blitter, star sprites and icons, pictures, the clipped pen,\n"
        "bevels and frame attachments), the sky grid and its grid lines, the\n"
        "sky-layer machinery (sky layers, layer types, option sets and selections),\n"
        "the background layer with its daylight sky and horizon glow, the on-screen\n"
        "information with its settings panel, the view hook, the screen regions,\n"
        "and the data folder (\"Orvanta Data\": the shipped files beside the\n"
        "program, the user's own and a second folder on a volume named Orvanta)\n"
        "with its grid-indexed, chunked catalogues, written by orvanta-databuild,\n"
        "among them the stars: the bright-star catalogue with SAO numbers, names\n"
        "and spectral types, and the faint stars in 48 region files of the Guide\n"
        "Star Catalog's numbering, both built from the xplanet and stellarium-data\n"
        "packages; the Sun, the Moon and the planets drawn in the sky as stars,\n"
        "discs and the Sun's halo, with their symbols, names and settings panels;\n"
        "the coordinate guides, the Milky Way and the Messier objects with their\n"
        "photographs, layers and settings panels; the constellations with their\n"
        "figures, boundaries and art, and the user's custom catalogues; planet\n"
        "discs with their maps, Saturn's rings and comet tails; orbits, trails,\n"
        "scenery sets and the horizon seen from a planet's surface;\n"
        "the sky state behind each sky (time, location, orientation, selection,\n"
        "layers and their options), the sky options, the options manager with its\n"
        "options files (.ovo) and Use Options menu, and undo and redo of every\n"
        "view change through the undoable view actions and their history;\n"
        "the sky view that draws a sky through its projection, with its field of\n"
        "view, zoom steps, centring, the observer's feet and the zenith marker;\n"
        "the event sounds with their channel pool, and movie recording to .mov\n"
        "files with its compression settings; the preferences file (\"OV Meridane\n"
        "Prefs\" in the user's configuration folder) with its preference records,\n"
        "the event sounds of the \"Standard\" and \"Classic\" sound sets, and the\n"
        "busy cursor that shows the wait cursor during long operations;\n"
        "the sky documents (.ovf files) and their sky windows, with the toolbar,\n"
        "the scroll bars, the location and time panes, dropping times, locations\n"
        "and files on a window, and printing the sky; tools/test.sh exercises them.");
    return 1;
}
