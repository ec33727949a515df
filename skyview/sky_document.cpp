/*
 * Carries one sky from opening to deferred deletion, and joins its state, its window and its file.
 * Both constructors build the state first and the window from it, then enter the document in a
 * shared list; Close takes it out again and sends the quit command once that list is empty. State
 * changes come back through ListenToMessage, which swaps the window when the viewing location
 * needs the other kind. Saving composes the whole document in memory before writing it out, and
 * reading checks the whole document before changing the sky. Failures become alerts chosen by
 * error code.
 */
#include "skyview/sky_document.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "astro/planet_database.h"
#include "astro/sky_messages.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/application/application.h"
#include "framework/application/doc_application.h"
#include "framework/core/pascal_string.h"
#include "framework/documents/document_folder.h"
#include "framework/documents/file_dialog.h"
#include "framework/io/bounded_stream.h"
#include "framework/io/file.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/alerts.h"
#include "framework/windows/window_layering.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"
#include "platform/error_codes.h"
#include "platform/input_events.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/options_file.h"
#include "skyview/sky_document_file.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_printing.h"
#include "skyview/standard_engine_dialogs.h"
#include "skyview/sky_window.h"
#include "skyview/space_flight_view.h"
#include "skyview/space_flight_window.h"

namespace {

// STR# 200: the program's name, then the title of the sky view's save dialog.
constexpr std::int16_t kProgramNameList = 200;
constexpr std::int16_t kProgramNameIndex = 1;
constexpr std::int16_t kSaveSkyViewTitleIndex = 2;
// An untitled window's title is the program's name, this and the
// document's own name.
constexpr std::string_view kTitleSeparator = " - ";
// STR# 10030: the failures of saving.
constexpr std::int16_t kDiskFullItem = 32;
constexpr std::int16_t kSaveErrorItem = 33;

// The document's own name in an untitled window's title: the title less the
// program's name and the separator it starts with.
LPascalString255 DocumentNameOfTitle(const LPascalString& title)
{
    const std::string prefix = std::string(LPascalString255(kProgramNameList, kProgramNameIndex).Text())
                               + std::string(kTitleSeparator);
    const std::string_view text = title.Text();
    // A title made of the prefix alone is returned whole, so that the document's own name does not
    // come out empty. A title without the prefix already is the name.
    if (!text.starts_with(prefix) || text.size() == prefix.size()) {
        return LPascalString255(title);
    }
    const std::string_view own = text.substr(prefix.size());
    return LPascalString255(own.data(), static_cast<std::int32_t>(own.size()));
}

std::vector<TSkyDocument*>& SkyDocumentList()
{
    static std::vector<TSkyDocument*> documents;
    return documents;
}

// Documents answer to the program's application, else the framework's.
LCommander* ApplicationCommander()
{
    LCommander* program = ProgramApplication();
    return program != nullptr ? program : gApplication;
}

// Call this only from inside a catch block: it rethrows the exception being handled to sort it by
// type, and with none in flight the bare throw would end the program. An exception that is no
// CodeException, such as std::bad_alloc, counts as kErrIo.
std::int32_t CodeOfCurrentException()
{
    try {
        throw;
    } catch (const platform::CodeException& failure) {
        return failure.Code();
    } catch (...) {
        return platform::kErrIo;
    }
}

bool SaveWarningsWanted()
{
    return LoadedPreferenceRecords().preferences.saveWarnings != 0;
}

LPascalString255 DisplayName(const platform::FileSpec& spec)
{
    return LPascalString255(spec.name.data(), static_cast<std::int32_t>(spec.name.size()));
}

// Gives a document's alert to the program's alerts.
void TellSkyDocumentAlert(const SkyDocumentAlert& alert)
{
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->SkyDocumentProblem(alert);
    }
}

} // namespace

SkyDocumentAlert ReadFailureAlert(std::int32_t code)
{
    return {kLayoutGenericNote, OptionsFileAlertItem(code)};
}

// The four codes of a locked or busy file share one layout, whose item is 0 because
// ShowSkyDocumentAlert does not use it there. A full disk gives item 32, and a code not listed,
// kErrIo included, falls to item 33.
SkyDocumentAlert SaveFailureAlert(std::int32_t code)
{
    switch (code) {
    case platform::kErrFileBusy:
    case platform::kErrPermission:
    case platform::kErrWriteProtected:
    case platform::kErrWrongPermission:
        return {kReadOnlyFileWarningLayout, 0};
    case platform::kErrDiskFull:
        return {kLayoutGenericNote, kDiskFullItem};
    default:
        return {kLayoutGenericNote, kSaveErrorItem};
    }
}

void ShowSkyDocumentAlert(const SkyDocumentAlert& alert)
{
    if (alert.layoutID == kReadOnlyFileWarningLayout) {
        ShowReadOnlyFileWarning();
    } else {
        ShowNoteAlertWithButton(kProgramNotesList, alert.item, kKeepLayoutText, kKeepLayoutText);
    }
}

void TSkyDocument::RetiredWindows::DeleteAll()
{
    // The list is emptied before the first delete, so a call that comes in while a window is being
    // destroyed, or a later one, finds nothing to delete twice.
    std::vector<LWindow*> going;
    going.swap(windows);
    for (LWindow* window : going) {
        delete window;
    }
}

TSkyDocument::TSkyDocument(LCommander* super) : LFileDocument(super)
{
    // A constructor that throws does not get its own destructor run, so what was built is taken
    // down by hand. The document joins the list only after this block, which keeps half-built
    // documents out of it.
    try {
        skyState_ = std::make_unique<TSkyState>(this);
        StartState();
        MakeSkyWindow(std::nullopt);
    } catch (...) {
        Dismantle();
        throw;
    }
    JoinList();
    skyState_->SetChanged(false);
}

TSkyDocument::TSkyDocument(LCommander* super, const platform::FileSpec& spec) : LFileDocument(super)
{
    try {
        auto file = std::make_unique<LFile>(spec);
        std::unique_ptr<LHandleStream> bytes = ReadSkyDocumentBytes(*file);
        // Every read stops at the file's end instead of reading zeros.
        LBoundedStream stream(*bytes, bytes->GetLength());
        // The whole document is checked before the sky is read, so that a
        // document failing anywhere leaves the global option sets as they
        // were; the window reads the view state after the sky.
        skyState_ = std::make_unique<TSkyState>(this, TSkyState::ForReading {});
        const SkyDocumentCheck check = CheckSkyDocument(stream, *skyState_);
        stream.SetMarker(check.skyStateStart, platform::PositionMode::FromStart);
        skyState_->ReadNew(stream, check.head.version, check.sky);
        stream.SetMarker(check.viewStateStart, platform::PositionMode::FromStart);
        // The document starts listening only once the sky is read, and the window comes after that
        // because OpenWindow looks at the viewing location just read.
        StartState();
        OpenWindow(check.head.placement, stream, check.head.version);
        SetFile(std::move(file));
        SetHasFile(true);
        GetWindow()->SetDescriptor(DisplayName(spec));
        ShowWindow();
    } catch (...) {
        const std::int32_t code = CodeOfCurrentException();
        Dismantle();
        // Off duty no alert goes out and the caller gets the original exception. On duty the alert
        // goes out and a ToldCodeException with the same code takes its place, so a caller can
        // tell that the failure was already reported.
        if (!IsProgramApplicationOnDuty()) {
            throw;
        }
        TellSkyDocumentAlert(ReadFailureAlert(code));
        throw platform::ToldCodeException(code);
    }
    JoinList();
    skyState_->SetChanged(false);
}

TSkyDocument::~TSkyDocument()
{
    LeaveList();
    Dismantle();
}

void TSkyDocument::StartState()
{
    skyState_->SetSuperCommander(this);
    skyState_->AddListener(this);
}

void TSkyDocument::Dismantle()
{
    // The order matters: the windows were built on a reference to the state and must be gone
    // before it is. The window is detached before it is deleted, so GetWindow answers null while
    // it is being destroyed. A half-built document works too, as a null window or state is passed
    // over.
    retired_->DeleteAll();
    LWindow* window = GetWindow();
    SetWindow(nullptr);
    delete window;
    skyState_.reset();
}

void TSkyDocument::JoinList()
{
    SkyDocumentList().push_back(this);
    ++gDocumentsCreated;
}

void TSkyDocument::LeaveList()
{
    std::vector<TSkyDocument*>& documents = SkyDocumentList();
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
}

const std::vector<TSkyDocument*>& TSkyDocument::SkyDocuments()
{
    return SkyDocumentList();
}

std::int32_t TSkyDocument::DocumentsCreated()
{
    return gDocumentsCreated;
}

TSkyView* TSkyDocument::GetSkyView() const
{
    LWindow* window = GetWindow();
    if (auto* sky = dynamic_cast<TSkyWindow*>(window)) {
        return sky->GetSkyView();
    }
    if (auto* flight = dynamic_cast<TSpaceFlightWindow*>(window)) {
        return flight->GetFlightView();
    }
    return nullptr;
}

// Windows.

void TSkyDocument::AdoptWindow(LWindow& window)
{
    window.SetSuperCommander(skyState_.get());
    SetWindow(&window);
}

void TSkyDocument::ShowWindow()
{
    LWindow* window = GetWindow();
    window->Show();
    window->ResizeFrameBy(0, 0, true);
}

// Used for a new document and for a swap back from space flight; an opened file goes through
// OpenWindow. The screen mode comes from the saved preferences, not from the window being
// replaced.
void TSkyDocument::MakeSkyWindow(const std::optional<LPascalString255>& title)
{
    auto* window = new TSkyWindow(MakeSkyWindowInfo(), *skyState_, this);
    AdoptWindow(*window);
    const auto mode = static_cast<std::int16_t>(LoadedPreferenceRecords().savedState.screenMode);
    if (title) {
        window->SetDescriptor(*title);
    } else {
        window->SetUntitledName();
    }
    window->SetScreenMode(mode);
    window->Show();
    // A mode other than the normal one is applied once more after Show. Setting the marker value
    // first makes the second call a change instead of a repeat of the current mode.
    if (mode != TSkyDocumentWindow::kNormalScreen) {
        window->SetScreenMode(TSkyDocumentWindow::kScreenModeMarker);
        window->SetScreenMode(mode);
    }
    window->ResizeFrameBy(0, 0, true);
}

void TSkyDocument::MakeSpaceFlightWindow(const LPascalString255& title)
{
    auto* window = new TSpaceFlightWindow(MakeSpaceFlightWindowInfo(), *skyState_);
    AdoptWindow(*window);
    window->SetDescriptor(title);
    ShowWindow();
}

LPascalString255 TSkyDocument::SwappedWindowTitle() const
{
    if (HasFile() && GetFile() != nullptr) {
        return DisplayName(GetFile()->Specifier());
    }
    // An untitled document keeps its full title, program name included, so a swap does not give it
    // a new untitled name.
    LPascalString255 title;
    GetWindow()->GetDescriptor(title);
    return title;
}

void TSkyDocument::OpenWindow(const std::optional<WindowPlacement>& placement, LStream& viewState,
                              std::int32_t version)
{
    // Needs the state already read and the stream at the start of the view state. A sky window
    // takes the placement and reads the view state in its constructor. A space-flight window
    // leaves the placement unused and reads after being adopted, so that Dismantle deletes it if
    // the read throws.
    const TViewingLocation* location = skyState_->GetViewingLocation();
    if (location != nullptr && location->GetKind() == TSpaceFlightLocation::kKind) {
        auto* window = new TSpaceFlightWindow(MakeSpaceFlightWindowInfo(), *skyState_);
        AdoptWindow(*window);
        window->GetFlightView()->ReadViewState(viewState, version);
        return;
    }
    auto* window = new TSkyWindow(MakeSkyWindowInfo(), *skyState_, this, placement, viewState, version);
    AdoptWindow(*window);
}

void TSkyDocument::RetireWindow()
{
    LWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    // The swap starts inside a broadcast, so code of the old window may still be on the call
    // stack. It is therefore hidden and detached now and deleted later.
    window->Hide();
    static_cast<TSkyDocumentWindow*>(window)->LeaveWindowMenu();
    SetWindow(nullptr);
    retired_->windows.push_back(window);
    // The callback holds a share of the list instead of the document, which may be deleted first.
    // In that case Dismantle has already emptied the list and the callback does nothing.
    platform::DeferDestruction([retired = retired_] { retired->DeleteAll(); });
}

void TSkyDocument::ListenToMessage(std::int32_t message, void*)
{
    if (message != kMsgViewingLocationChanged || GetWindow() == nullptr) {
        return;
    }
    const TViewingLocation* location = skyState_->GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    const std::uint32_t kind = GetWindow()->KindCode();
    // Taken before RetireWindow, because SwappedWindowTitle may read the title from the window
    // that RetireWindow lets go.
    const LPascalString255 title = SwappedWindowTitle();
    switch (location->GetKind()) {
    case TSpaceFlightLocation::kKind:
        if (kind != TSkyDocumentWindow::kSpaceFlightWindowKind) {
            RetireWindow();
            MakeSpaceFlightWindow(title);
        }
        break;
    // Surface and space locations share the sky window. Going from one to the other keeps the
    // window, while going from either to a space-flight location replaces it.
    case kSurfaceLocationKind:
    case TSpaceLocation::kKind:
        if (kind != TSkyDocumentWindow::kSkyWindowKind) {
            RetireWindow();
            MakeSkyWindow(title);
        }
        break;
    default:
        break;
    }
}

WindowPlacement TSkyDocument::CurrentPlacement() const
{
    WindowPlacement placement;
    auto* window = dynamic_cast<TSkyDocumentWindow*>(GetWindow());
    if (window == nullptr) {
        return placement;
    }
    const platform::ToolboxRect bounds = window->GetBounds();
    placement.top = bounds.top;
    placement.left = bounds.left;
    placement.bottom = bounds.bottom;
    placement.right = bounds.right;
    placement.shown = 1;
    platform::ToolboxRect standard;
    // Only the answer of CalcStandardBounds is used; the rectangle it is given is dropped.
    placement.state = window->CalcStandardBounds(standard) ? 1 : 0;
    return placement;
}

// Saving.

bool TSkyDocument::WriteToFile(LFile& file)
{
    try {
        TSkyView* view = GetSkyView();
        if (view == nullptr) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        // Composed in memory first, so a failure while composing leaves the file unopened and its
        // contents as they were.
        LHandleStream stream;
        WriteSkyDocument(stream, CurrentPlacement(), *skyState_, *view);
        file.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::ReadWrite));
        try {
            platform::Handle data = stream.GetDataHandle();
            file.WriteDataFork(*data, stream.GetLength());
        } catch (...) {
            // The fork is closed on the failed path too. The inner catch keeps a second error from
            // replacing the first, which the throw below passes to the outer handler for the one
            // alert.
            try {
                file.CloseDataFork();
            } catch (...) {
                // The write's own failure is the one reported.
            }
            throw;
        }
        // An error on this close counts as a failed save as well: it goes to the outer handler,
        // which reports it and answers false.
        file.CloseDataFork();
        return true;
    } catch (...) {
        TellSkyDocumentAlert(SaveFailureAlert(CodeOfCurrentException()));
        return false;
    }
}

bool TSkyDocument::Save()
{
    LFile* file = GetFile();
    if (file == nullptr || !HasFile()) {
        platform::FileSpec spec;
        return AskSaveAs(spec, true);
    }
    if (!WriteToFile(*file)) {
        return false;
    }
    SetModified(false);
    return true;
}

void TSkyDocument::DoSave()
{
    Save();
}

std::unique_ptr<LFile> TSkyDocument::WriteToOtherFile(const platform::FileSpec& spec)
{
    std::error_code error;
    // Asked before anything is created, since afterwards a file made here could not be told from
    // one already there. The answer decides both whether to create the file and whether to remove
    // it after a failed write.
    const bool existed = std::filesystem::exists(spec.path, error);
    auto file = std::make_unique<LFile>(spec);
    if (!existed) {
        try {
            file->CreateNewDataFile(kProgramCreator, kSkyDocumentType, 0);
        } catch (...) {
            TellSkyDocumentAlert(SaveFailureAlert(CodeOfCurrentException()));
            return nullptr;
        }
    }
    if (!WriteToFile(*file)) {
        file.reset();
        if (!existed) {
            std::filesystem::remove(spec.path, error);
        }
        return nullptr;
    }
    return file;
}

void TSkyDocument::DoSaveAs(const platform::FileSpec& spec, platform::FourCC)
{
    std::unique_ptr<LFile> file = WriteToOtherFile(spec);
    // On failure the document keeps its own file, title and changed state. The alert has already
    // gone out, and as nothing is returned, AskSaveAs judges the outcome by what it finds in the
    // document.
    if (file == nullptr) {
        return;
    }
    SetFile(std::move(file));
    SetHasFile(true);
    if (LWindow* window = GetWindow()) {
        window->SetDescriptor(DisplayName(spec));
    }
    SetModified(false);
}

bool TSkyDocument::SaveCopyAs(const platform::FileSpec& spec, platform::FourCC)
{
    return WriteToOtherFile(spec) != nullptr;
}

void TSkyDocument::GetDescriptor(LPascalString& name) const
{
    LFileDocument::GetDescriptor(name);
    if (!HasFile()) {
        name = DocumentNameOfTitle(name);
    }
}

LPascalString255 TSkyDocument::ProposedFileName(const LFileDialog& dialog) const
{
    LPascalString255 proposed;
    GetDescriptor(proposed);
    if (!HasFile()) {
        proposed.Append(dialog.Extension().data(), static_cast<std::int32_t>(dialog.Extension().size()));
    }
    return proposed;
}

bool TSkyDocument::AskSaveAs(platform::FileSpec& spec, bool)
{
    LFileDialog dialog;
    dialog.SetTitle(LPascalString255(kProgramNameList, kSaveSkyViewTitleIndex));
    dialog.SetFilterForType(kSkyDocumentType);
    dialog.SetStartFolder(DocumentFolder());
    const LPascalString255 proposed = ProposedFileName(dialog);
    LPascalString255 chosenName;
    platform::FileSpec chosen;
    if (!dialog.AskSaveFile(chosen, chosenName, proposed)) {
        return false;
    }
    spec = chosen;
    DoSaveAs(spec, kAnyFileType);
    // DoSaveAs returns nothing, so success is read from what it left behind. If a document of file
    // A fails to write to file B, its file is still A, IsSameFile is false and so is the answer.
    return HasFile() && platform::IsSameFile(GetFile()->Specifier(), spec) && !IsModified();
}

// Reading.

bool TSkyDocument::ReadFromFile(const platform::FileSpec& spec)
{
    try {
        LFile file(spec);
        std::unique_ptr<LHandleStream> bytes = ReadSkyDocumentBytes(file);
        LBoundedStream stream(*bytes, bytes->GetLength());
        const SkyDocumentCheck check = CheckSkyDocument(stream, *skyState_);
        // Tested before the sky is touched, so a missing view makes the read fail with the
        // document unchanged.
        if (GetSkyView() == nullptr) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        stream.SetMarker(check.skyStateStart, platform::PositionMode::FromStart);
        skyState_->ReadChecked(stream, check.head.version, check.sky);
        // A new kind of location may have brought another window.
        stream.SetMarker(check.viewStateStart, platform::PositionMode::FromStart);
        GetSkyView()->ReadViewState(stream, check.head.version);
        return true;
    } catch (...) {
        const std::int32_t code = CodeOfCurrentException();
        if (IsProgramApplicationOnDuty()) {
            TellSkyDocumentAlert(ReadFailureAlert(code));
        }
        return false;
    }
}

void TSkyDocument::DoRevert()
{
    LFile* file = GetFile();
    if (file != nullptr && ReadFromFile(file->Specifier())) {
        SetModified(false);
    }
}

// Closing and quitting.

bool TSkyDocument::IsModified() const
{
    // Two marks count, the framework's own and the state's. Either is enough, which is why
    // SetModified has to clear both.
    return LFileDocument::IsModified() || (skyState_ != nullptr && skyState_->IsChanged());
}

void TSkyDocument::SetModified(bool modified)
{
    if (!modified && skyState_ != nullptr) {
        skyState_->SetChanged(false);
    }
    LFileDocument::SetModified(modified);
}

bool TSkyDocument::AsksToSaveBeforeClosing() const
{
    return SaveWarningsWanted() && IsModified();
}

void TSkyDocument::Close()
{
    // Deletion is deferred, so Close can be called again on a document already closing; such a
    // call does nothing. The mark is set only after the super-commander agrees, which lets a
    // refused close be tried again.
    if (closing_) {
        return;
    }
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->AllowSubCommanderRemoval(this)) {
        return;
    }
    closing_ = true;
    // Done now instead of in the destructor, because the test for the last document below needs
    // the list without this one.
    LeaveList();
    if (LWindow* window = GetWindow()) {
        window->Hide();
    }
    // Out of the commander chain at once, so that a quit in this pass does
    // not reach a document already on its way out; the duty goes back to
    // the super-commander first.
    if (IsOnDuty() && super != nullptr) {
        LCommander::SwitchTarget(super);
    }
    SetSuperCommander(nullptr);
    platform::DeferDelete(this);
    // With two documents open, closing the first leaves one in the list and nothing more happens;
    // closing the second empties it and sends the quit command.
    if (SkyDocumentList().empty()) {
        if (LCommander* application = ApplicationCommander()) {
            application->ProcessCommand(LApplication::kCmdQuit, nullptr);
        }
    }
}

// Commands.

void TSkyDocument::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                     LPascalString255& name)
{
    // While a modal window is up, every command that reaches this point is disabled, those of the
    // base class included.
    if (GetActiveModalWindow() != nullptr) {
        enabled = false;
        return;
    }
    switch (command) {
    case kCmdSave:
    case kCmdSaveCopyAs:
    case LDocApplication::kCmdPageSetup:
        enabled = true;
        return;
    case kCmdChartView:
        enabled = true;
        usesMark = true;
        mark = skyState_->IsChartView() ? LWindow::kCheckMark : 0;
        return;
    default:
        LFileDocument::FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
}

bool TSkyDocument::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case LDocApplication::kCmdPageSetup:
        AskPageSetup();
        return true;
    case kCmdPrint:
    case kCmdPrintOne:
        Print();
        return true;
    case kCmdSave:
        Save();
        return true;
    // Unlike AskSaveAs this ends in SaveCopyAs, so the document keeps its file, title and changed
    // state. Cancelling the dialog still counts as obeying the command.
    case kCmdSaveCopyAs: {
        LFileDialog dialog;
        dialog.SetFilterForType(kSkyDocumentType);
        dialog.SetStartFolder(DocumentFolder());
        const LPascalString255 proposed = ProposedFileName(dialog);
        LPascalString255 chosenName;
        platform::FileSpec chosen;
        if (dialog.AskSaveFile(chosen, chosenName, proposed)) {
            SaveCopyAs(chosen, kAnyFileType);
        }
        return true;
    }
    case kCmdChartView: {
        TSkyOptions& options = skyState_->GetSkyOptions();
        // The option is switched and the time flow stopped before the broadcast, so listeners find
        // both changes already made.
        options.chartView = !options.chartView;
        skyState_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        skyState_->BroadcastChanged();
        RefreshTogglerPalette();
        return true;
    }
    default:
        return LFileDocument::ObeyCommand(command, param);
    }
}

void TSkyDocument::DoPrint()
{
    Print();
}

// Printing.

void TSkyDocument::Print()
{
    // Shift is sampled before anything else, so the key's state when printing starts decides, not
    // its state at a later step.
    const bool fillPage = platform::IsShiftKeyDown();
    LWindow* window = GetWindow();
    TSkyView* view = GetSkyView();
    if (window == nullptr || view == nullptr) {
        return;
    }
    LPascalString255 name;
    GetDescriptor(name);
    PrintSkyView(*window, *view, *skyState_, name.Text(), fillPage);
}
