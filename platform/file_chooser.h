#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class HostWindow;

// What the open or save dialog is asked. Texts are Windows-1252.
struct FileChooserRequest {
    bool save = false;
    // Empty: the dialog's own title.
    std::string title;
    // Empty: the dialog's own starting folder.
    std::filesystem::path initialFolder;
    // The name the save dialog starts with; empty for none.
    std::string proposedName;
    // One filter: its description as shown ("Orvanta Files (*.OVF)") and
    // its pattern ("*.ovf"), matched regardless of case.
    std::string filterDescription;
    std::string filterPattern;
    // The extension (".ovf") that a saved name typed without one receives.
    std::string defaultExtension;
    // The window the dialog belongs to; null for none.
    HostWindow* parent = nullptr;
};

// Runs one open or save dialog: false when the user cancelled, else true
// with the chosen file's full path.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual bool Choose(const FileChooserRequest& request, std::filesystem::path& chosen) = 0;
};

// The chooser in use: the Qt dialog unless a test installed another.
FileChooser& CurrentFileChooser();
// Installs a chooser (not owned); null restores the Qt dialog.
void SetFileChooser(FileChooser* chooser);

// Runs the current chooser. A save whose chosen name has no extension gets
// the request's default one.
bool ChooseFile(const FileChooserRequest& request, std::filesystem::path& chosen);

// A chooser that answers from a script, for tests: each call takes the next
// answer (a path, or a cancel) and keeps the request; with the script used
// up it cancels.
class ScriptedFileChooser : public FileChooser {
public:
    void AnswerWith(const std::filesystem::path& path) { answers_.push_back(path); }
    void AnswerCancel() { answers_.emplace_back(); }

    bool Choose(const FileChooserRequest& request, std::filesystem::path& chosen) override;

    const std::vector<FileChooserRequest>& Requests() const { return requests_; }
    std::size_t PendingAnswers() const { return answers_.size(); }

private:
    std::deque<std::filesystem::path> answers_;   // empty path: cancel
    std::vector<FileChooserRequest> requests_;
};

} // namespace platform
