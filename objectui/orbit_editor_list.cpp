/*
 * Keeps the list of open editors and answers the Planets palette's questions about them. The list
 * holds plain pointers and owns no editor; a null holder means none is open, which is all Exists
 * tests. Editors must therefore take themselves out before they are destroyed.
 */
#include "objectui/orbit_editor_list.h"

#include <algorithm>
#include <memory>

#include "objectui/orbit_editor.h"
#include "skyview/embedded_sky_view.h"

namespace {

std::unique_ptr<std::vector<TOrbitEditor*>>& OrbitEditorListHolder()
{
    static std::unique_ptr<std::vector<TOrbitEditor*>> list;
    return list;
}

} // namespace

namespace orbit_editor_list {

void Add(TOrbitEditor& editor)
{
    std::unique_ptr<std::vector<TOrbitEditor*>>& list = OrbitEditorListHolder();
    if (list == nullptr) {
        list = std::make_unique<std::vector<TOrbitEditor*>>();
    }
    list->push_back(&editor);
}

// Harmless for an editor already taken out: Close removes it and the destructor does so again.
void Remove(TOrbitEditor& editor)
{
    std::unique_ptr<std::vector<TOrbitEditor*>>& list = OrbitEditorListHolder();
    if (list == nullptr) {
        return;
    }
    std::erase(*list, &editor);
    if (list->empty()) {
        list.reset();
    }
}

TOrbitEditor* FindShowing(std::int32_t bodyId)
{
    for (TOrbitEditor* editor : OpenEditors()) {
        if (editor->GetBodyId() == bodyId) {
            return editor;
        }
    }
    return nullptr;
}

// Returns a copy, so a caller's loop survives editors joining or leaving, though not the deletion
// of an editor it has yet to visit.
std::vector<TOrbitEditor*> OpenEditors()
{
    const std::unique_ptr<std::vector<TOrbitEditor*>>& list = OrbitEditorListHolder();
    return list != nullptr ? *list : std::vector<TOrbitEditor*> {};
}

bool Exists()
{
    return OrbitEditorListHolder() != nullptr;
}

void CloseAll()
{
    // Each editor leaves the list as it goes, the last one taking the list.
    while (Exists()) {
        // The loop ends only because the destructor calls for removal: with two editors, the
        // second goes, then the first, and the holder becomes null.
        TOrbitEditor* editor = OrbitEditorListHolder()->back();
        editor->CancelForQuit();
        delete editor;
    }
}

} // namespace orbit_editor_list

void TOrbitEditorsService::OpenEditor(std::int32_t bodyId, bool makeNew, bool readOnly)
{
    TOrbitEditor::Open(bodyId, makeNew, readOnly);
}

bool TOrbitEditorsService::BringEditorForward(std::int32_t bodyId)
{
    TOrbitEditor* editor = orbit_editor_list::FindShowing(bodyId);
    if (editor == nullptr) {
        // False tells the caller that no editor shows this body.
        return false;
    }
    editor->Select();
    return true;
}

bool TOrbitEditorsService::IsAnyEditorOpen() const
{
    return orbit_editor_list::Exists();
}

bool TOrbitEditorsService::IsEditorSkyView(const TSkyView& view) const
{
    const std::vector<TOrbitEditor*> editors = orbit_editor_list::OpenEditors();
    return std::any_of(editors.begin(), editors.end(), [&view](const TOrbitEditor* editor) {
        return static_cast<const TSkyView*>(editor->GetSkyView()) == &view;
    });
}
