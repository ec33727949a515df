/*
 * Asks the installed chooser, or the Qt one when none is installed, for a path and finishes the
 * answer alike for both.
 */
#include "platform/file_chooser.h"

#include "platform/qt/file_chooser_qt.h"

namespace platform {

namespace {

FileChooser*& InstalledChooser()
{
    static FileChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FileChooser& CurrentFileChooser()
{
    if (InstalledChooser() != nullptr) {
        return *InstalledChooser();
    }
    static QtFileChooser qtChooser;
    return qtChooser;
}

void SetFileChooser(FileChooser* chooser)
{
    InstalledChooser() = chooser;
}

bool ChooseFile(const FileChooserRequest& request, std::filesystem::path& chosen)
{
    if (!CurrentFileChooser().Choose(request, chosen)) {
        chosen.clear();
        return false;
    }
    // The extension is appended as it stands, so it must bring its own dot: report with .txt gives
    // report.txt.
    if (request.save && !chosen.has_extension() && !request.defaultExtension.empty()) {
        chosen += request.defaultExtension;
    }
    return true;
}

bool ScriptedFileChooser::Choose(const FileChooserRequest& request, std::filesystem::path& chosen)
{
    // Requests are recorded even when no answer is left. An empty answer counts as cancelling.
    requests_.push_back(request);
    if (answers_.empty()) {
        return false;
    }
    chosen = answers_.front();
    answers_.pop_front();
    return !chosen.empty();
}

} // namespace platform
