/*
 * Builds a Qt file dialog from a request, runs it modally and turns the selected name back into a
 * path. Request texts pass through QtText, while folder and result use Qt's file name encoding.
 * When the request has a parent window, an event filter places the dialog over it at the moment it
 * is shown.
 */
#include "platform/qt/file_chooser_qt.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QScreen>

#include <algorithm>
#include <optional>

#include "platform/qt/host_window_qt.h"
#include "platform/qt/text_encoding_qt.h"
#include "platform/widget_application.h"

namespace platform {

namespace {

// Places a dialog, as it is shown, with its frame centred on its parent
// window's frame and kept inside the parent's screen. The dialog's own frame
// is not known before it is mapped; it is taken to be like the parent's.
class CentreOnParent final : public QObject {
public:
    explicit CentreOnParent(HostWindow& parent) : parent_(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow()) {
            Place(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Place(QWidget& dialog) const
    {
        const DeviceRect frame = parent_.FrameRectOnScreen();
        const FrameMargins margins = parent_.Margins();
        // The parent's margins stand in for the dialog's. A dialog 400 wide with margins of 4 on
        // both sides counts as 408; over a frame from 100 to 1100 its left edge is (1200 - 408) /
        // 2 = 396, and its client area starts at 400.
        const int width = dialog.width() + margins.left + margins.right;
        const int height = dialog.height() + margins.top + margins.bottom;
        int left = (frame.left + frame.right - width) / 2;
        int top = (frame.top + frame.bottom - height) / 2;
        if (const QScreen* screen = FrameWidgetOf(parent_)->screen()) {
            const QRect area = screen->availableGeometry();
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp does not allow. A dialog larger than the screen area therefore starts at
            // its left or top edge.
            left = std::clamp(left, area.left(), std::max(area.left(), area.left() + area.width() - width));
            top = std::clamp(top, area.top(), std::max(area.top(), area.top() + area.height() - height));
        }
        // The geometry of a top-level widget is that of its client area.
        dialog.setGeometry(left + margins.left, top + margins.top, dialog.width(), dialog.height());
    }

    HostWindow& parent_;
};

} // namespace

QString NameFilterOf(const FileChooserRequest& request)
{
    if (request.filterPattern.empty()) {
        return {};
    }
    const QString description = QtText(request.filterDescription);
    const QString bracketed = QStringLiteral("(") + QtText(request.filterPattern) + QStringLiteral(")");
    // With the pattern *.png, "Pictures (*.PNG)" stays as it is, "Pictures" becomes "Pictures
    // (*.png)", and an empty description gives "(*.png)".
    if (description.trimmed().endsWith(bracketed, Qt::CaseInsensitive)) {
        return description.trimmed();
    }
    return description.isEmpty() ? bracketed : description + QStringLiteral(" ") + bracketed;
}

bool QtFileChooser::Choose(const FileChooserRequest& request, std::filesystem::path& chosen)
{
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
        // Giving the suffix to the dialog makes its overwrite question concern the completed name.
        // ChooseFile adds the extension only when the path comes back without one. Here the
        // leading dot is dropped: ".txt" becomes "txt".
        QString suffix = QtText(request.defaultExtension);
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
    // Stays empty without a parent. A QObject cannot be copied or moved, so emplace builds it in
    // place. Declared after the dialog, it is destroyed first, and Qt then drops it from the
    // dialog's filters.
    std::optional<CentreOnParent> centring;
    if (request.parent != nullptr) {
        dialog.installEventFilter(&centring.emplace(*request.parent));
    }
    // On cancelling, the caller's path is left untouched here; ChooseFile clears it.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return false;
    }
    // The reverse of the decodeName used for the folder, so names keep the bytes the file system
    // knows them by.
    chosen = std::filesystem::path(QFile::encodeName(files.first()).toStdString());
    return true;
}

} // namespace platform
