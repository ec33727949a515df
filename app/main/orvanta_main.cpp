#include <cstdio>

// Until the application shell exists the program says what this build holds
// and starts nothing.
int main()
{
    std::puts(
        "Orvanta: the sky windows are not built yet.\n"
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
        "ephemerides and the planet data file, the sky-layer machinery (sky\n"
        "layers, layer types, option sets and selections), and the data folder\n"
        "(\"Orvanta Data\": the shipped files beside the program, the user's own\n"
        "and a second folder on a volume named Orvanta) with its grid-indexed,\n"
        "chunked catalogues, written by orvanta-databuild; tools/test.sh exercises\n"
        "them.");
    return 1;
}
