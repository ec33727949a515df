#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "framework/core/pascal_string.h"
#include "objectui/finder_layer_walk.h"
#include "skydata/ports/finder.h"

class TFindDialog;
class TSkyObjectSelection;
class TSkyView;

// The pan and magnify choices a plug-in's find request gives for its own
// search in place of the preferences.
struct FindOptions {
    bool pan = true;
    bool magnify = true;
};

// The program's one finder: it searches the sky of a sky view for an
// object whose name contains the typed text (or whose catalogue number
// matches it), asking the sky's layers one at a time in drawing order, and
// locks the view on what it finds as one undoable step. It drives the Find
// dialog, the Find Again command, and the plug-ins' find service. When no
// layer finds anything, the plug-ins are asked once for another name to
// search for, or for a sky position.
//
// The searched view is kept by its serial, never by its address, so a view
// made later at the same place inherits nothing. The finder and its dialog
// live from their first use to DeleteInstance at the end of the run.
class TFinder final : public TFinderInterface {
public:
    // The finder, made on first use.
    static TFinder& Instance();
    // The finder when it has been made; null otherwise.
    static TFinder* ExistingInstance();
    // Deletes the Find dialog, then the finder.
    static void DeleteInstance();
    // Sets the shown "Pan to found objects" box of the Find dialog, when the
    // dialog exists, without broadcasting: the pan flag was changed
    // elsewhere.
    static void MatchFindDialogPanBox(bool pan);

    TFinder(const TFinder&) = delete;
    TFinder& operator=(const TFinder&) = delete;
    ~TFinder() override;

    // The Find dialog, built on first use.
    TFindDialog& GetFindDialog();

    // Opens the Find dialog for the view, at the dialog placement, with the
    // text of the previous search selected.
    void OpenDialog(TSkyView& view);
    // Continues the last search in the view.
    void FindAgain(TSkyView& view);
    // True unless the view is the one searched last and the last search
    // found something.
    bool FindAgainDisabled(const TSkyView& view) const;
    // Restarts every layer's walk and searches.
    void FindFromStart(TSkyView& view);
    // The dialog's "Find": the typed text, trimmed and upper-cased, and the
    // kind item become the search, which restarts in the view searched last
    // (the active sky view when that one has closed). An empty text, or no
    // view at all, only hides the dialog.
    void FindTypedText(const LPascalString& typed, std::int16_t kind);
    // The plug-ins' find service: searches any kind for the name, upper-cased,
    // from the start or continued; the options, when given, take the place
    // of the pan and magnify preferences. The finder's text and kind are put
    // back afterwards.
    void SearchForName(TSkyView& view, const LPascalString& name, bool again, const FindOptions* options);

    // The sky position a plug-in gives with its answer; all zero for none.
    void SetPlugInPosition(const FixedVector3& position) { plugInPosition_ = position; }
    void ClearPlugInPosition() { plugInPosition_ = {}; }
    const FixedVector3& PlugInPosition() const { return plugInPosition_; }

    // The last hit's position in the walked layer list.
    std::int32_t GetLastLayerPosition() const { return walk_.GetLastLayerPosition(); }

    // TFinderInterface
    const LPascalString& GetSearchText() const override { return text_; }
    std::int16_t GetKindItem() const override { return kind_; }
    bool NameMatches(const LPascalString& name) const override;
    void SpinSearchIcon() override;

    // The text as typed text becomes a search text: leading and trailing
    // blanks removed, upper-cased.
    static void MakeSearchText(LPascalString& text);

private:
    TFinder() = default;

    // One search in the view, from where the walk stands.
    void Search(TSkyView& view);
    // Nothing was found: the plug-ins may supply another name, for a
    // second pass from the start; answers whether that pass ran.
    bool SearchPlugInName(TSkyView& view);
    // The plug-ins' position as a bare sky position; null without one.
    std::unique_ptr<TSkyObjectSelection> PlugInPositionObject() const;
    // Nothing was found: the sound and the note.
    void ReportNothingFound();
    // Locks the view on the found object as one undoable step; a bare
    // position empties the sky's selection.
    void LockOnFound(TSkyView& view, std::unique_ptr<TSkyObjectSelection> found, bool bare);
    // The view the dialog's search goes to; null when there is none.
    TSkyView* DialogSearchView() const;
    void HideFindDialog();
    // The two preferences into the pan and magnify flags.
    void TakeFlagsFromPreferences();

    static std::unique_ptr<TFinder>& Held();

    TFindDialog* dialog_ = nullptr;
    bool magnify_ = true;
    bool pan_ = true;
    std::uint32_t viewSerial_ = 0;
    LPascalString255 text_;
    std::int16_t kind_ = kAllKindsItem;
    bool again_ = false;
    bool exhausted_ = true;
    bool pluginRetry_ = false;
    // Set while a plug-in's request runs with its own pan and magnify.
    bool ownFlags_ = false;
    TFinderLayerWalk walk_;
    FixedVector3 plugInPosition_ {};
};
