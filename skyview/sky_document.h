#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "astro/ports/preference_records.h"
#include "framework/core/listener.h"
#include "framework/documents/file_document.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "skydata/ports/program_alerts.h"

class LFileDialog;
class LPascalString255;
class LStream;
class LWindow;
class TSkyState;
class TSkyView;

// The commands a sky document obeys besides the framework's document ones.
inline constexpr std::int32_t kCmdSaveCopyAs = 118;
inline constexpr std::int32_t kCmdChartView = 4010;

// The alert of a document that could not be opened or read: the note of
// the file in use, an older or newer version, or any other error.
SkyDocumentAlert ReadFailureAlert(std::int32_t code);
// The alert of a save that failed: the file locked or in use (layout 3057),
// the disk full, or any other error.
SkyDocumentAlert SaveFailureAlert(std::int32_t code);

// Shows a sky document's alert as the program does.
void ShowSkyDocumentAlert(const SkyDocumentAlert& alert);

// One sky: its state, its one window (a sky window, or a space-flight window
// while the viewing location is a point in space) and, once saved, its file.
// It saves and reads the sky document file, asks to save on closing and
// quitting, and prints its view. Closing the last sky document quits.
class TSkyDocument : public LFileDocument, public LListener {
public:
    // A new, untitled sky in a new sky window.
    explicit TSkyDocument(LCommander* super);
    // The sky of the file in a sky window at the file's placement. A file
    // that cannot be opened shows its note (while the application is on
    // duty) and throws its code; nothing of the document is left.
    TSkyDocument(LCommander* super, const platform::FileSpec& spec);
    ~TSkyDocument() override;

    TSkyState& GetSkyState() { return *skyState_; }
    // The sky view showing the state in the document's window; null when
    // the window has none.
    TSkyView* GetSkyView() const;

    // Reads the sky state and the first view state of the file into this
    // document (Revert, a dropped document). Every check runs on a scratch
    // pass first: on failure the note shows, the answer is false and
    // nothing of the document has changed.
    virtual bool ReadFromFile(const platform::FileSpec& spec);
    // Writes the document into another file and leaves its own file, title
    // and changed state as they were; true when saved. A failure is
    // reported.
    virtual bool SaveCopyAs(const platform::FileSpec& spec, platform::FourCC fileType);
    // Prints the sky view, fitted to the page.
    virtual void Print();

    // Writes the document to its file (an untitled one through the Save As
    // dialog); true when saved. A failure is reported once and the document
    // stays modified.
    bool Save();

    // LDocument.
    void DoSave() override;
    void DoSaveAs(const platform::FileSpec& spec, platform::FourCC fileType) override;
    void DoRevert() override;
    void DoPrint() override;
    bool AskSaveAs(platform::FileSpec& spec, bool recordIt) override;
    // The file's name once saved; before, the document's own name in its
    // untitled window's title ("untitled1" in "Orvanta - untitled1").
    void GetDescriptor(LPascalString& name) const override;
    void Close() override;
    bool IsModified() const override;
    void SetModified(bool modified) override;
    bool ObeyCommand(std::int32_t command, void* param) override;
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;

    // On a replaced viewing location, swaps the window for the kind of the
    // new location.
    void ListenToMessage(std::int32_t message, void* param) override;

    // Every open sky document, oldest first.
    static const std::vector<TSkyDocument*>& SkyDocuments();
    // How many sky documents were made or opened; never lowered.
    static std::int32_t DocumentsCreated();

protected:
    // Closing and quitting ask only while the save-warnings preference is
    // on, and act on whether the save succeeded.
    bool AsksToSaveBeforeClosing() const override;
    bool SaveNow() override { return Save(); }

private:
    // Windows replaced by a swap, deleted at the end of the pass or with the
    // document, whichever comes first.
    struct RetiredWindows {
        std::vector<LWindow*> windows;
        void DeleteAll();
    };

    // The document becomes the state's super-commander and listener.
    void StartState();
    // The name a save dialog proposes: the descriptor, with the dialog's
    // extension while the document has no file.
    LPascalString255 ProposedFileName(const LFileDialog& dialog) const;
    // Writes the document into the file: true when saved, else the failure
    // reported once.
    bool WriteToFile(LFile& file);
    // Saves into another file, created when missing and removed again when
    // this save created it and failed; the file object is handed back on
    // success.
    std::unique_ptr<LFile> WriteToOtherFile(const platform::FileSpec& spec);
    // The window for a location on a body (an untitled name when no title
    // is given), or for a point in space, made, named and shown.
    void MakeSkyWindow(const std::optional<LPascalString255>& title);
    void MakeSpaceFlightWindow(const LPascalString255& title);
    // The title a swapped-in window keeps: the file's name when the
    // document has a file, else the current window's title.
    LPascalString255 SwappedWindowTitle() const;
    // The window of an opened document, reading the first view state.
    void OpenWindow(const std::optional<WindowPlacement>& placement, LStream& viewState, std::int32_t version);
    // The window joins the state's commander chain and becomes the
    // document's.
    void AdoptWindow(LWindow& window);
    // Shows the window and lays it out.
    void ShowWindow();
    // Hides the window, lets it go and deletes it at the end of the pass.
    void RetireWindow();
    // The window's content rectangle, shown, and whether it has its
    // standard size.
    WindowPlacement CurrentPlacement() const;
    // Into the sky-document list, counted; out of it.
    void JoinList();
    void LeaveList();
    // Deletes the windows, then the state.
    void Dismantle();

    std::unique_ptr<TSkyState> skyState_;
    std::shared_ptr<RetiredWindows> retired_ = std::make_shared<RetiredWindows>();
    bool closing_ = false;
};
