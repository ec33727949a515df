#include "objectui/finder.h"

#include "app/palette_placements.h"
#include "astro/ports/preference_records.h"
#include "framework/application/application.h"
#include "framework/ports/application_shell.h"
#include "objectui/find_dialog.h"
#include "palettes/dialog_support.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

std::unique_ptr<TFinder>& TFinder::Held()
{
    static std::unique_ptr<TFinder> finder;
    return finder;
}

TFinder& TFinder::Instance()
{
    if (Held() == nullptr) {
        Held().reset(new TFinder());
    }
    return *Held();
}

TFinder* TFinder::ExistingInstance()
{
    return Held().get();
}

void TFinder::DeleteInstance()
{
    Held().reset();
}

void TFinder::MatchFindDialogPanBox(bool pan)
{
    if (const TFinder* finder = ExistingInstance(); finder != nullptr && finder->dialog_ != nullptr) {
        finder->dialog_->SetPanBoxQuietly(pan);
    }
}

TFinder::~TFinder()
{
    delete dialog_;
}

TFindDialog& TFinder::GetFindDialog()
{
    if (dialog_ == nullptr) {
        LCommander* super = ProgramApplication();
        dialog_ = TFindDialog::Build(super != nullptr ? super : gApplication);
        if (const WindowPlacement* placement = DialogPlacement(kObjectDialogPlacementId)) {
            dialog_->DoSetPosition({placement->top, placement->left});
        }
    }
    return *dialog_;
}

void TFinder::TakeFlagsFromPreferences()
{
    const PreferencesBlock& preferences = LoadedPreferenceRecords().preferences;
    magnify_ = preferences.magnifyFoundObjects != 0;
    pan_ = preferences.panToFoundObjects != 0;
}

void TFinder::OpenDialog(TSkyView& view)
{
    viewSerial_ = view.GetSerial();
    pluginRetry_ = false;
    ClearPlugInPosition();
    TFindDialog& dialog = GetFindDialog();
    TakeFlagsFromPreferences();
    dialog.ShowFlags(magnify_, pan_);
    if (const WindowPlacement* placement = DialogPlacement(kObjectDialogPlacementId)) {
        dialog.DoSetPosition({placement->top, placement->left});
    }
    dialog.Open();
}

void TFinder::FindAgain(TSkyView& view)
{
    again_ = true;
    Search(view);
}

bool TFinder::FindAgainDisabled(const TSkyView& view) const
{
    return exhausted_ || view.GetSerial() != viewSerial_;
}

void TFinder::FindFromStart(TSkyView& view)
{
    viewSerial_ = view.GetSerial();
    exhausted_ = false;
    again_ = false;
    walk_.Restart(view.GetSkyStateObject().GetLayersByOrder());
    Search(view);
}

void TFinder::MakeSearchText(LPascalString& text)
{
    TrimLeadingBlanks(text);
    TrimTrailingBlanks(text);
    text.ToUpper();
}

TSkyView* TFinder::DialogSearchView() const
{
    if (auto* view = dynamic_cast<TSkyView*>(FindSkyViewBySerial(viewSerial_))) {
        return view;
    }
    return ActiveSkyView();
}

void TFinder::FindTypedText(const LPascalString& typed, std::int16_t kind)
{
    text_ = typed;
    MakeSearchText(text_);
    kind_ = kind;
    TSkyView* view = text_.Length() > 0 ? DialogSearchView() : nullptr;
    if (view == nullptr) {
        HideFindDialog();
        return;
    }
    TakeFlagsFromPreferences();
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->ResetFind();
    }
    FindFromStart(*view);
}

void TFinder::SearchForName(TSkyView& view, const LPascalString& name, bool again, const FindOptions* options)
{
    // Put back however the search ends.
    struct Restore {
        TFinder& finder;
        LPascalString255 text;
        std::int16_t kind;
        ~Restore()
        {
            finder.text_ = text;
            finder.kind_ = kind;
            finder.ownFlags_ = false;
        }
    } restore {*this, text_, kind_};
    kind_ = kAllKindsItem;
    text_ = name;
    text_.ToUpper();
    if (options != nullptr) {
        ownFlags_ = true;
        pan_ = options->pan;
        magnify_ = options->magnify;
    }
    if (again) {
        FindAgain(view);
    } else {
        FindFromStart(view);
    }
}

bool TFinder::NameMatches(const LPascalString& name) const
{
    LPascalString255 candidate(name);
    candidate.SetCompareFunction(PascalStringCompareBytes);
    return candidate.Find(text_.TextPtr(), text_.Length()) > 0;
}

void TFinder::SpinSearchIcon()
{
    if (dialog_ != nullptr) {
        dialog_->SpinSearchIcon();
    }
}

void TFinder::HideFindDialog()
{
    if (dialog_ != nullptr) {
        dialog_->Hide();
    }
}
