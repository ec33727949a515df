#pragma once

#include <cstdint>
#include <vector>

#include "palettes/ports/orbit_editors.h"

class TOrbitEditor;

// The program's open orbit editors, oldest first. The list exists only
// while at least one editor is open: it is made with the first and goes
// with the last.
namespace orbit_editor_list {

void Add(TOrbitEditor& editor);
// Takes the editor out; the list goes with its last editor.
void Remove(TOrbitEditor& editor);
// The open editor of the body; null for none.
TOrbitEditor* FindShowing(std::int32_t bodyId);
// The open editors, oldest first; empty while none is open.
std::vector<TOrbitEditor*> OpenEditors();
// Whether the list exists.
bool Exists();
// Closes every open editor as Cancel does, newest first, and deletes it:
// the end of the run, before the planet database and its skies go.
void CloseAll();

} // namespace orbit_editor_list

// The open editors as the Planets palette reaches them.
class TOrbitEditorsService : public TOrbitEditorsInterface {
public:
    void OpenEditor(std::int32_t bodyId, bool makeNew, bool readOnly) override;
    bool BringEditorForward(std::int32_t bodyId) override;
    bool IsAnyEditorOpen() const override;
    bool IsEditorSkyView(const TSkyView& view) const override;
};
