// The orbit editor as a person sees it, offscreen over the built data
// folder, written as PNG pictures of its client area:
// - editor-info.png: a new body under the Sun, its first page;
// - editor-elements-comet.png: that body made a comet, the Pericentric pane
//   and the orbits preview;
// - editor-surface.png: a map pasted into the first picture, the surface
//   preview;
// - editor-two-line.png: a new satellite of the Earth with the ISS lines
//   read by "Set Elements";
// - editor-read-only.png: Mars, which ships with the program.
//
// Usage: orbit-editor-demo OUTPUT_FOLDER [DATA_FOLDER]

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "astro/body_ids.h"
#include "astro/planet_database.h"
#include "astro/scratch_picture_file.h"
#include "astro/solar_body_record.h"
#include "bench/orbit_editor_program.h"
#include "bench/sky_view_window.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/index_tab.h"
#include "objectui/element_pane.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_list.h"
#include "platform/clipboard_image.h"
#include "platform/deferred_destruction.h"
#include "platform/installed.h"
#include "platform/qt/bitmap_qt.h"
#include "platform/window_grab.h"

namespace {

const char* const kEditorDemoIssLineOne = "1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701";
const char* const kEditorDemoIssLineTwo = "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649";

template <typename T>
T& EditorDemoPane(LView& view, std::int32_t id)
{
    auto* pane = dynamic_cast<T*>(view.FindPaneByID(id));
    if (pane == nullptr) {
        std::fprintf(stderr, "the editor lacks a pane\n");
        std::exit(1);
    }
    return *pane;
}

void EditorDemoShowPage(TOrbitEditor& editor, std::int16_t page)
{
    EditorDemoPane<LAGAIndexTab>(editor, TOrbitEditor::kIndexTab).SelectTab(page);
}

// A value typed into a field of the element pane or of the editor, the
// preview then brought up to date as after the typing pause.
void EditorDemoType(TOrbitEditor& editor, LView& view, std::int32_t id, const char* text)
{
    LPane* field = nullptr;
    if (auto* slider = dynamic_cast<TEditableSlider*>(view.FindPaneByID(id))) {
        field = slider->GetField();
    } else {
        field = &EditorDemoPane<LEditField>(view, id);
    }
    field->SetDescriptor(LPascalString255(text));
    editor.PromptUpdate();
}

bool EditorDemoGrab(TOrbitEditor& editor, const std::filesystem::path& folder, const char* name)
{
    editor.UpdatePort();
    const std::filesystem::path path = folder / name;
    if (!platform::GrabWindowToPng(*editor.GetHostWindow(), path.string(), platform::GrabArea::ClientArea)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// A made-up world map, twice as wide as high: seas, land with its greens
// and browns, ice at the poles.
QImage EditorDemoMap()
{
    QImage map(512, 256, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        const double latitude = (0.5 - (y + 0.5) / map.height()) * 3.141592653589793;
        for (int x = 0; x < map.width(); ++x) {
            const double longitude = ((x + 0.5) / map.width()) * 2.0 * 3.141592653589793;
            const double land = std::sin(2.0 * longitude) * std::cos(3.0 * latitude) + 0.6 * std::sin(5.0 * longitude + 1.0)
                                + 0.4 * std::cos(7.0 * latitude + 2.0 * longitude);
            QColor colour;
            if (std::abs(latitude) > 1.3) {
                colour = QColor(235, 240, 245);
            } else if (land > 0.35) {
                colour = land > 1.0 ? QColor(140, 110, 70) : QColor(60, 130, 50);
            } else {
                colour = QColor(20, 50, 130 + static_cast<int>(40.0 * land));
            }
            map.setPixel(x, y, colour.rgb());
        }
    }
    return map;
}

std::int32_t EditorDemoIdNamed(const char* name)
{
    TSolarBodyRecord* root = platform::Installed<TPlanetDatabase>::Get().GetRoot();
    std::vector<TSolarBodyNode*> nodes;
    root->CollectSubtree(nodes);
    for (TSolarBodyNode* node : nodes) {
        if (auto* record = dynamic_cast<TSolarBodyRecord*>(node); record != nullptr && record->GetName() == name) {
            return record->GetId();
        }
    }
    std::fprintf(stderr, "the planet data has no %s\n", name);
    std::exit(1);
}

bool EditorDemoComet(const std::filesystem::path& folder)
{
    // As the Planets palette's Add makes it, under the Sun.
    TOrbitEditor& editor = *TOrbitEditor::Open(kSunId, true, false);
    EditorDemoType(editor, editor, TOrbitEditor::kNameField, "Demo Comet");
    EditorDemoPane<LControl>(editor, TOrbitEditor::kKindPopup).SetValue(kBodyComet);
    EditorDemoType(editor, editor, TOrbitEditor::kMagnitude, "11.5");
    bool written = EditorDemoGrab(editor, folder, "editor-info.png");

    EditorDemoShowPage(editor, TOrbitEditor::kElementsPage);
    if (TElementPane* pane = editor.GetElementPane(); pane != nullptr && editor.GetStyle() == kElementStylePericentric) {
        EditorDemoType(editor, *pane, kEccentricityPane, "0.6");
        EditorDemoType(editor, *pane, kPericentreDistancePane, "0.9");
        EditorDemoType(editor, *pane, kInclinationPane, "25");
        EditorDemoType(editor, *pane, kNodePane, "60");
        EditorDemoType(editor, *pane, kArgumentPane, "110");
    } else {
        std::fprintf(stderr, "the comet shows no Pericentric pane\n");
        written = false;
    }
    written = EditorDemoGrab(editor, folder, "editor-elements-comet.png") && written;

    if (!platform::PutImageOnClipboard(platform::BitmapFromQtImage(EditorDemoMap()))) {
        std::fprintf(stderr, "no clipboard for the map\n");
        written = false;
    }
    EditorDemoShowPage(editor, TOrbitEditor::kSurfacePage);
    editor.ListenToMessage(TOrbitEditor::kPasteFirst, nullptr);
    written = EditorDemoGrab(editor, folder, "editor-surface.png") && written;
    orbit_editor_list::CloseAll();
    platform::DestroyDeferredObjects();
    return written;
}

bool EditorDemoSatellite(const std::filesystem::path& folder)
{
    TOrbitEditor& editor = *TOrbitEditor::Open(kEarthId, true, false);
    EditorDemoType(editor, editor, TOrbitEditor::kNameField, "ISS");
    EditorDemoPane<LControl>(editor, TOrbitEditor::kKindPopup).SetValue(kBodyArtificialSatellite);
    EditorDemoShowPage(editor, TOrbitEditor::kElementsPage);
    EditorDemoPane<LControl>(editor, TOrbitEditor::kStylePopup).SetValue(kElementStyleTwoLine);
    TElementPane* pane = editor.GetElementPane();
    bool written = pane != nullptr && editor.GetStyle() == kElementStyleTwoLine;
    if (written) {
        EditorDemoPane<LEditField>(*pane, kLineOnePane).SetDescriptor(LPascalString255(kEditorDemoIssLineOne));
        EditorDemoPane<LEditField>(*pane, kLineTwoPane).SetDescriptor(LPascalString255(kEditorDemoIssLineTwo));
        static_cast<LListener&>(*pane).ListenToMessage(kSetElementsPane, nullptr);
    } else {
        std::fprintf(stderr, "the satellite shows no two-line pane\n");
    }
    written = EditorDemoGrab(editor, folder, "editor-two-line.png") && written;
    orbit_editor_list::CloseAll();
    platform::DestroyDeferredObjects();
    return written;
}

bool EditorDemoReadOnly(const std::filesystem::path& folder)
{
    TOrbitEditor& editor = *TOrbitEditor::Open(EditorDemoIdNamed("Mars"), false, true);
    const bool written = EditorDemoGrab(editor, folder, "editor-read-only.png");
    orbit_editor_list::CloseAll();
    platform::DestroyDeferredObjects();
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: orbit-editor-demo OUTPUT_FOLDER [DATA_FOLDER]\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path output = argv[1];
    const std::filesystem::path data = argc > 2 ? std::filesystem::path(argv[2])
                                                : std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER);
    std::filesystem::create_directories(output);
    return RunSceneBench(data, [&] {
        const SkyViewSceneProgram program(data);
        if (!program.IsRead()) {
            std::fprintf(stderr, "no planet data in %s\n", data.c_str());
            return 2;
        }
        const OrbitEditorProgram editorProgram;
        const bool comet = EditorDemoComet(output);
        const bool satellite = EditorDemoSatellite(output);
        const bool readOnly = EditorDemoReadOnly(output);
        CloseTempPictureFile();
        return comet && satellite && readOnly ? 0 : 1;
    });
}
