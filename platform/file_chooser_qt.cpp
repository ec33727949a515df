/*
 * Runs the open or save dialog with Qt's own widget dialog and hands back the chosen path. Choose
 * sets the dialog up from the request, leaving Qt's defaults wherever a field is empty, and
 * touches the result only when a file was accepted.
 */
#include "platform/file_chooser_qt.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "platform/host_window_qt.h"
#include "platform/text_encoding_qt.h"
#include "platform/widget_application.h"

namespace platform {

// Avoids showing the pattern twice. With "*.ovf", the description "Texts (*.OVF)" stays as it is,
// "Texts" becomes "Texts (*.ovf)", and an empty one becomes "(*.ovf)". Qt reads the pattern from
// the brackets.
QString NameFilterOf(const FileChooserRequest& request)
{
    if (request.filterPattern.empty()) {
        return {};
    }
    const QString description = QtText(request.filterDescription);
    const QString bracketed = QStringLiteral("(") + QtText(request.filterPattern) + QStringLiteral(")");
    if (description.trimmed().endsWith(bracketed, Qt::CaseInsensitive)) {
        return description.trimmed();
    }
    return description.isEmpty() ? bracketed : description + QStringLiteral(" ") + bracketed;
}

bool QtFileChooser::Choose(const FileChooserRequest& request, std::filesystem::path& chosen)
{
    // No widget can be made before the application object exists, so this comes first.
    EnsureWidgetApplication();
    QWidget* parent = request.parent != nullptr ? FrameWidgetOf(*request.parent) : nullptr;
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.title.empty()) {
        dialog.setWindowTitle(QtText(request.title));
    }
    // Patterns match regardless of case: ORION.OVF shows under "*.ovf".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    const QString nameFilter = NameFilterOf(request);
    if (!nameFilter.isEmpty()) {
        dialog.setNameFilter(nameFilter);
    }
    if (request.save && !request.defaultExtension.empty()) {
        QString suffix = QtText(request.defaultExtension);
        // Only one leading dot is dropped: ".ovf" is passed on as "ovf".
        if (suffix.startsWith(QLatin1Char('.'))) {
            suffix.remove(0, 1);
        }
        dialog.setDefaultSuffix(suffix);
    }
    if (!request.initialFolder.empty()) {
        dialog.setDirectory(QFile::decodeName(request.initialFolder.c_str()));
    }
    if (request.save && !request.proposedName.empty()) {
        dialog.selectFile(QtText(request.proposedName));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return false;
    }
    // encodeName turns the text back into file system bytes, the reverse of decodeName above.
    chosen = std::filesystem::path(QFile::encodeName(files.first()).toStdString());
    return true;
}

} // namespace platform
