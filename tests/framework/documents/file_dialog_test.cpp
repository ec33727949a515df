/*
 * Drives LFileDialog with a scripted chooser in place of the dialog on the screen. A test queues
 * an answer or a cancel, asks for a file to open or save, then compares the request the chooser
 * recorded with the spec and name that came back. The resource file has to be open and the chooser
 * installed before a dialog is made, which the fixtures see to. The last fixture adds real
 * windows, to find out which of them the dialog takes as its parent.
 */
#include "framework/documents/file_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/io/file_types.h"
#include "framework/windows/window_layering.h"
#include "platform/code_exception.h"
#include "platform/file_chooser.h"
#include "platform/resource_manager.h"
#include "tests/support/scratch_folder.h"
#include "tests/framework/window_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::MakeFourCC;

// The program's resource file (for the file-filter list) and a scripted
// chooser in place of the dialog, for as long as the object lives.
class ScriptedDialogs {
public:
    ScriptedDialogs()
    {
        platform::FileSpec spec;
        platform::MakeFileSpec(fs::path(ORVANTA_BUILT_RESOURCE_FILE), spec);
        resources_ = platform::OpenResourceFile(spec, 1);
        // The chooser is installed by address, so this object has to outlive the dialogs run
        // through it and cannot be copied.
        platform::SetFileChooser(&chooser_);
    }
    ~ScriptedDialogs()
    {
        // The destructor body runs before the members go, so the global pointer is cleared while
        // chooser_ still exists.
        platform::SetFileChooser(nullptr);
        platform::CloseResourceFile(resources_);
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    platform::FileRef Resources() const { return resources_; }
    platform::ScriptedFileChooser& Chooser() { return chooser_; }

private:
    platform::FileRef resources_ = -1;
    platform::ScriptedFileChooser chooser_;
};

class FileDialogTest : public ::testing::Test {
protected:
    // The constructor of ScriptedDialogs reports no failure itself; a fatal assertion here keeps
    // the test body from running without the resource file.
    void SetUp() override { ASSERT_GT(dialogs_.Resources(), 0); }

    ScriptedDialogs dialogs_;
    // Refers into dialogs_, so it has to be declared after it: members are initialised in the
    // order of declaration.
    platform::ScriptedFileChooser& chooser_ = dialogs_.Chooser();
    ScratchFolder scratch_;
};

TEST_F(FileDialogTest, FilterAndExtensionFollowTheFileType)
{
    struct Case {
        platform::FourCC type;   // 0: the constructor's filter
        const char* description;
        const char* pattern;
        const char* extension;
    };
    // The PICT row expects the same filter as the row with type 0, which leaves the dialog as
    // constructed.
    const Case cases[] = {
        {0, "Orvanta Files (*.OVF)", "*.ovf", ".ovf"},
        {kFileTypeOptions, "Orvanta Option Files (*.OVO)", "*.ovo", ".ovo"},
        {MakeFourCC("MooV"), "Movie Files (*.MOV)", "*.mov", ".mov"},
        {kFileTypeData, "Orvanta Data File (*.SSD)", "*.ssd", ".ssd"},
        {kFileTypeDocument, "Orvanta Files (*.OVF)", "*.ovf", ".ovf"},
        {MakeFourCC("TEXT"), "HTML Pages (*.HTML)", "*.html", ".html"},
        {MakeFourCC("PICT"), "Orvanta Files (*.OVF)", "*.ovf", ".ovf"},
    };
    for (const Case& c : cases) {
        LFileDialog dialog;
        if (c.type != 0) {
            dialog.SetFilterForType(c.type);
        }
        // The answer has no extension, so the one in the result must come from the dialog: for
        // MooV, "Typed" comes back as "Typed.mov" in both the spec and the name.
        chooser_.AnswerWith(scratch_ / "Typed");
        platform::FileSpec spec;
        LPascalString255 name;
        ASSERT_TRUE(dialog.AskSaveFile(spec, name, LPascalString255("Sky")));
        const platform::FileChooserRequest& request = chooser_.Requests().back();
        EXPECT_EQ(request.filterDescription, c.description);
        EXPECT_EQ(request.filterPattern, c.pattern);
        EXPECT_EQ(spec.path, scratch_ / (std::string("Typed") + c.extension));
        EXPECT_EQ(std::string(name.Text()), std::string("Typed") + c.extension);
    }
}

TEST_F(FileDialogTest, RequestCarriesTitleFolderAndProposedName)
{
    struct Case {
        const char* title;
        const char* proposed;
        const char* expectedTitle;
        const char* expectedName;
    };
    // The limit lies between one and two characters: "S" and "X" reach the chooser as empty
    // strings, while "Ab" arrives unchanged.
    const Case cases[] = {
        {"Save options as:", "Evening.ovo", "Save options as:", "Evening.ovo"},
        {"S", "X", "", ""},
        {"", "", "", ""},
        {"Ab", "Ab", "Ab", "Ab"},
    };
    for (const Case& c : cases) {
        LFileDialog dialog;
        dialog.SetTitle(LPascalString255(c.title));
        chooser_.AnswerCancel();
        platform::FileSpec spec;
        // Starts out filled, so that the length of 0 below shows that the cancel emptied it.
        LPascalString255 name("stale");
        EXPECT_FALSE(dialog.AskSaveFile(spec, name, LPascalString255(c.proposed)));
        const platform::FileChooserRequest& request = chooser_.Requests().back();
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, c.expectedTitle);
        EXPECT_EQ(request.proposedName, c.expectedName);
        EXPECT_TRUE(request.initialFolder.empty());
        EXPECT_EQ(name.Length(), 0) << "a cancelled dialog empties the name";
        EXPECT_TRUE(spec.path.empty());
    }

    LFileDialog located;
    located.SetDefaultFile(0, 0, LPascalString255(scratch_.Path().c_str()));
    chooser_.AnswerCancel();
    platform::FileSpec spec;
    LPascalString255 name;
    EXPECT_FALSE(located.AskOpenFile(spec, name));
    EXPECT_FALSE(chooser_.Requests().back().save);
    EXPECT_EQ(chooser_.Requests().back().initialFolder, scratch_.Path());
}

TEST_F(FileDialogTest, LongChosenPathComesBackWhole)
{
    // Each round adds 61 characters, a separator and 60 letters, until the path has at least 300.
    // That is more than a Pascal string of 255 can hold, while each folder name alone stays short
    // enough for the file system. The whole path must therefore travel in the spec, and the name
    // carries just the last part.
    fs::path folder = scratch_.Path();
    while (folder.native().size() < 300) {
        folder /= std::string(60, 'd');
    }
    const fs::path file = scratch_.Write((folder / "Orion.ovf").lexically_relative(scratch_.Path()).string(), "sky");
    ASSERT_GT(file.native().size(), 255U);

    LFileDialog dialog;
    chooser_.AnswerWith(file);
    platform::FileSpec spec;
    LPascalString255 name;
    ASSERT_TRUE(dialog.AskOpenFile(spec, name));
    EXPECT_EQ(spec.path, file);
    EXPECT_EQ(std::string(name.Text()), "Orion.ovf");

    // The folder "missing" was not created. Saving into it throws, where a cancelled dialog would
    // answer false.
    chooser_.AnswerWith(folder / "missing" / "Orion.ovf");
    EXPECT_THROW(dialog.AskSaveFile(spec, name, LPascalString255("")), platform::CodeException);
}

// Windows over the stacking record beside the program's resource file, and
// the scripted chooser.
class FileDialogParentTest : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Held in an optional so that the resource file and chooser come up after the window
        // fixture; a plain member would be constructed before SetUp runs.
        dialogs_.emplace();
        ASSERT_GT(dialogs_->Resources(), 0);
    }
    void TearDown() override
    {
        // Taken down in the reverse order, while the window fixture is still in place.
        dialogs_.reset();
        WindowFixture::TearDown();
    }

    // The window the next dialog belongs to.
    platform::HostWindow* ParentOfNextDialog()
    {
        LFileDialog dialog;
        // A cancel is enough, since the request is recorded either way and its parent is all that
        // is wanted.
        dialogs_->Chooser().AnswerCancel();
        platform::FileSpec spec;
        LPascalString255 name;
        dialog.AskSaveFile(spec, name, LPascalString255("Sky"));
        return dialogs_->Chooser().Requests().back().parent;
    }

    std::optional<ScriptedDialogs> dialogs_;
};

TEST_F(FileDialogParentTest, DialogBelongsToTheModalWindowOrTheFrontDocumentNeverToAPalette)
{
    using window_test::kDocument;
    using window_test::kDialog;
    using window_test::kPalette;
    EXPECT_EQ(ParentOfNextDialog(), nullptr) << "no window: centred on the screen";

    auto* palette = new LWindow(Info(kPalette, 1));
    palette->Show();
    EXPECT_EQ(ParentOfNextDialog(), nullptr) << "a palette alone";

    auto* back = new LWindow(Info(kDocument, 2));
    auto* front = new LWindow(Info(kDocument, 2));
    back->Show();
    front->Show();
    // Makes the palette the active window while two documents are open, so taking the active
    // window as the parent would give the wrong answer. The document shown last is expected
    // instead.
    SetActiveWindow(palette);   // the user clicked it
    ASSERT_EQ(FindWindowByHandle(system_.ActiveWindow()), palette);
    EXPECT_EQ(ParentOfNextDialog(), front->GetHostWindow()) << "the active palette is passed over";

    auto* modal = new LWindow(Info(kDialog, 0));
    modal->Show();
    ASSERT_EQ(GetActiveModalWindow(), modal);
    EXPECT_EQ(ParentOfNextDialog(), modal->GetHostWindow());
}

} // namespace
