/*
 * The first two groups check the chooser's rules without a window: a scripted chooser plays back
 * prepared answers, and the name filter is compared as text. The last group opens the real Qt
 * dialog. Choose blocks until that dialog closes, so a timer-driven helper has to be started
 * beforehand and does the user's part from inside the dialog's event loop. Both sides meet in the
 * list of names the dialog showed and in the path it returned.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/qt/file_chooser_qt.h"
#include "platform/widget_application.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileChooserRequest;

class FileChooserTest : public ::testing::Test {
protected:
    // The chooser in use is held by pointer to a member of this fixture, so TearDown must reset it
    // to null before the fixture goes.
    void SetUp() override { platform::SetFileChooser(&scripted_); }
    void TearDown() override { platform::SetFileChooser(nullptr); }

    platform::ScriptedFileChooser scripted_;
};

TEST_F(FileChooserTest, SavedNameWithoutExtensionGetsTheDefaultOne)
{
    FileChooserRequest save;
    save.save = true;
    save.defaultExtension = ".ovf";
    // The copy differs from the save request in one flag and keeps the default extension, so the
    // case using it shows that opening leaves a name alone.
    FileChooserRequest open = save;
    open.save = false;

    struct Case {
        const FileChooserRequest* request;
        const char* answer;   // null: cancel
        bool result;
        const char* chosen;
    };
    // The default extension goes on when the answer has none, so "/tmp/Orion" becomes
    // "/tmp/Orion.ovf". An extension already there stays, even a different one such as ".txt".
    const Case cases[] = {
        {&save, "/tmp/Orion", true, "/tmp/Orion.ovf"},
        {&save, "/tmp/Orion.ovf", true, "/tmp/Orion.ovf"},
        {&save, "/tmp/Orion.txt", true, "/tmp/Orion.txt"},
        {&open, "/tmp/Orion", true, "/tmp/Orion"},
        {&save, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        if (c.answer != nullptr) {
            scripted_.AnswerWith(c.answer);
        } else {
            scripted_.AnswerCancel();
        }
        // The path starts with something in it, so the cancel case shows that the result is
        // emptied and not left as it was.
        fs::path chosen = "/left/over";
        EXPECT_EQ(platform::ChooseFile(*c.request, chosen), c.result) << (c.answer ? c.answer : "cancel");
        EXPECT_EQ(chosen, fs::path(c.chosen));
    }
    fs::path chosen;
    EXPECT_FALSE(platform::ChooseFile(save, chosen)) << "an exhausted script cancels";
    // Five cases and the call on the exhausted script make 6; cancelled requests are recorded too.
    EXPECT_EQ(scripted_.Requests().size(), 6U);
}

TEST(FileChooserFilterTest, NameFilterShowsTheDescriptionAsGiven)
{
    struct Case {
        const char* description;
        const char* pattern;
        const char* filter;
    };
    // The first description already holds the pattern in capitals and stays as it is. "Movie
    // Files" lacks it and gets " (*.mov)" added. An empty description leaves the bracketed pattern
    // alone, and an empty pattern adds nothing.
    const Case cases[] = {
        {"Orvanta Files (*.OVF)", "*.ovf", "Orvanta Files (*.OVF)"},
        {"Movie Files", "*.mov", "Movie Files (*.mov)"},
        {"", "*.ssd", "(*.ssd)"},
        {"Anything", "", ""},
    };
    for (const Case& c : cases) {
        FileChooserRequest request;
        request.filterDescription = c.description;
        request.filterPattern = c.pattern;
        EXPECT_EQ(platform::NameFilterOf(request).toStdString(), c.filter);
    }
}

// Drives the Qt dialog once it is up: waits until its listing shows the
// awaited file, notes the names listed, picks a file (or keeps the name the
// dialog holds) and accepts.
class DialogDriver {
public:
    // The caller's vector is held by reference, so it has to outlive the driver.
    DialogDriver(QString awaited, QString pick, std::vector<std::string>& listed)
        : awaited_(std::move(awaited)), pick_(std::move(pick)), listed_(listed)
    {
    }

    // Call this before Choose, which does not return until the dialog closes. The timer then fires
    // inside the dialog's own event loop.
    void Start() { QTimer::singleShot(20, &context_, [this] { Poll(); }); }

private:
    // One step of the drive, repeated every 20 ms by a new single-shot timer: find the visible
    // dialog, wait for the awaited file, type the name and accept.
    void Poll()
    {
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible()) {
                dialog = found;
            }
        }
        // No visible dialog after an accept means it has closed and the work is done. Before the
        // first accept it means the dialog is not up yet, so polling goes on.
        if (dialog == nullptr && accepted_) {
            return;
        }
        // After 250 polls, 5 seconds or a little more, the dialogs are rejected. Choose then
        // returns false and the test fails instead of hanging.
        if (++polls_ > 250) {
            RejectAll();
            return;
        }
        // "listView" and "fileNameEdit" are object names inside Qt's own dialog. A native system
        // dialog has no such children, and the driver would then poll until it gives up.
        auto* view = dialog != nullptr ? dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")) : nullptr;
        if (view == nullptr || !Lists(*view)) {
            QTimer::singleShot(20, &context_, [this] { Poll(); });
            return;
        }
        // The name is typed into the name field (selectFile leaves a field
        // that has the focus alone).
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // An empty pick keeps the name the dialog proposes, which is what the save test is about.
        if (!pick_.isEmpty() && nameField != nullptr) {
            nameField->setText(pick_);
        }
        // QFileDialog makes its accept protected while QDialog's is public. The cast allows the
        // call, and as accept is virtual the file dialog's version still runs.
        static_cast<QDialog*>(dialog)->accept();
        accepted_ = true;
        // The dialog may refuse while its listing is still settling; try
        // again until it closes.
        QTimer::singleShot(20, &context_, [this] { Poll(); });
    }

    // Qt fills the listing in the background, so it may be empty or partial at first. The names
    // are handed to the caller only once the awaited file is among them.
    bool Lists(const QAbstractItemView& view)
    {
        std::vector<std::string> names;
        const QAbstractItemModel* model = view.model();
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
            names.push_back(model->index(row, 0, view.rootIndex()).data().toString().toStdString());
        }
        for (const std::string& name : names) {
            if (QString::fromStdString(name) == awaited_) {
                listed_ = names;
                return true;
            }
        }
        return false;
    }

    static void RejectAll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
                static_cast<QDialog*>(dialog)->reject();
            }
        }
    }

    QString awaited_;
    QString pick_;
    std::vector<std::string>& listed_;
    int polls_ = 0;
    bool accepted_ = false;
    // Timers still pending when the driver goes are dropped with it.
    QObject context_;
};

TEST(QtFileChooserTest, OpenDialogListsFilesOfTheFilterRegardlessOfCase)
{
    platform::EnsureWidgetApplication();
    ScratchFolder folder;
    const fs::path orion = folder.Write("ORION.OVF", "sky");
    // This file does not match the filter, so it must be missing from the names listed.
    folder.Write("notes.txt", "text");

    FileChooserRequest request;
    request.title = "Open a sky";
    request.initialFolder = folder.Path();
    request.filterDescription = "Orvanta Files (*.OVF)";
    request.filterPattern = "*.ovf";

    std::vector<std::string> listed;
    DialogDriver driver(QStringLiteral("ORION.OVF"), QStringLiteral("ORION.OVF"), listed);
    driver.Start();
    fs::path chosen;
    platform::QtFileChooser chooser;
    ASSERT_TRUE(chooser.Choose(request, chosen));
    // Both paths are resolved first, so a link in the temporary folder's path or another spelling
    // does not matter.
    EXPECT_EQ(fs::canonical(chosen), fs::canonical(orion));
    EXPECT_EQ(listed, std::vector<std::string>{"ORION.OVF"});
}

TEST(QtFileChooserTest, SaveDialogAddsTheFiltersExtension)
{
    platform::EnsureWidgetApplication();
    ScratchFolder folder;
    // The save dialog needs a listed file for the driver to wait for. Its name differs from the
    // proposed one, so nothing is overwritten.
    folder.Write("Other.ovf", "sky");

    FileChooserRequest request;
    request.save = true;
    request.initialFolder = folder.Path();
    request.proposedName = "Orion";
    request.filterDescription = "Orvanta Files (*.OVF)";
    request.filterPattern = "*.ovf";
    request.defaultExtension = ".ovf";

    std::vector<std::string> listed;
    DialogDriver driver(QStringLiteral("Other.ovf"), QString(), listed);
    driver.Start();
    fs::path chosen;
    platform::QtFileChooser chooser;
    ASSERT_TRUE(chooser.Choose(request, chosen));
    EXPECT_EQ(chosen.filename(), "Orion.ovf");
    // Only the folder is resolved, because canonical throws for a path that does not exist and
    // nothing here writes Orion.ovf.
    EXPECT_EQ(fs::canonical(chosen.parent_path()), fs::canonical(folder.Path()));
}

} // namespace
