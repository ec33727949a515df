/*
 * Pastes, copies and clears a body's pictures by clicking the editor's buttons on the user comet,
 * then checks the working record, the button states, and the counts of warnings and beeps. Both
 * tests keep one order: change the clipboard, bring the editor to the front again, and only then
 * read or click a paste button. The clipboard is shared by the whole application, so each test
 * sets its contents itself. Save is never clicked.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "astro/solar_body_record.h"
#include "framework/drawing/picture.h"
#include "platform/bitmap.h"
#include "platform/clipboard_image.h"
#include "platform/qt/bitmap_qt.h"
#include "tests/objectui/orbit_editor_fixture.h"

namespace {

class OrbitEditorPicturesTest : public OrbitEditorFixture {
protected:
    OrbitEditorPicturesTest()
    {
        SetPasteWarningForTesting([this] { ++warnings_; });
    }
    // The flag is not a member of the fixture, so it is reset here too, in case a test ends early
    // while the clipboard is still set as missing.
    ~OrbitEditorPicturesTest() override { platform::SetClipboardMissingForTesting(false); }

    static void PutOnClipboard(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(200, 120, 40));
        ASSERT_TRUE(platform::PutImageOnClipboard(platform::BitmapFromQtImage(image)));
    }
    bool HasFirstPicture(TOrbitEditor& editor) const
    {
        // The editor's first picture sits at the record's second picture offset, and its second at
        // the third.
        return OrbitEditorPictureExists(*editor.GetWorkingRecord(), kSecondPictureOffset);
    }
    // The editor comes to the front again, as after a copy elsewhere.
    static void Reactivate(TOrbitEditor& editor)
    {
        editor.Deactivate();
        editor.Activate();
    }
    static bool Enabled(TOrbitEditor& editor, std::int32_t id)
    {
        return PaneOf(editor, id).GetEnabledState() == LPane::kStateOn;
    }

    int warnings_ = 0;
};

TEST_F(OrbitEditorPicturesTest, PastedPicturesMustBeTwentyFiveToFifteenHundredPixelsBothWays)
{
    TOrbitEditor& editor = OpenComet();
    struct PasteCase {
        int width;
        int height;
        bool accepted;
    };
    // The first pair fails on width alone, 24 being one under 25; the second breaks both limits,
    // 1501 over and 10 under, yet counts one warning. The last two sit exactly on the limits,
    // which are accepted.
    const PasteCase cases[] = {{24, 100, false}, {1501, 10, false}, {25, 25, true}, {1500, 1500, true}};
    for (const PasteCase& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.width) + " x " + std::to_string(entry.height));
        // Without this, the picture accepted at 25 x 25 could still be there for the 1500 x 1500
        // pass and hide a failed paste.
        Click(editor, TOrbitEditor::kClearFirst);
        const int warned = warnings_;
        PutOnClipboard(entry.width, entry.height);
        Reactivate(editor);
        Click(editor, TOrbitEditor::kPasteFirst);
        EXPECT_EQ(warnings_ - warned, entry.accepted ? 0 : 1);
        EXPECT_EQ(HasFirstPicture(editor), entry.accepted);
        if (entry.accepted) {
            EXPECT_TRUE(editor.GetWorkingRecord()->ArePicturesChanged());
            EXPECT_TRUE(Enabled(editor, TOrbitEditor::kCopyFirst));
            EXPECT_TRUE(Enabled(editor, TOrbitEditor::kClearFirst));
        }
    }
    EXPECT_FALSE(comet_->ArePicturesChanged()) << "the database record waits for Save";
    Click(editor, TOrbitEditor::kClearFirst);
    EXPECT_FALSE(HasFirstPicture(editor));
}


TEST_F(OrbitEditorPicturesTest, CopyClearAndTheButtonsFollowThePictures)
{
    TOrbitEditor& editor = OpenComet();
    QGuiApplication::clipboard()->clear();
    Reactivate(editor);
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kPasteFirst));
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kPasteSecond));
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kCopySecond));
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kClearSecond));

    PutOnClipboard(60, 30);
    Reactivate(editor);
    EXPECT_TRUE(Enabled(editor, TOrbitEditor::kPasteFirst));
    EXPECT_TRUE(Enabled(editor, TOrbitEditor::kPasteSecond));
    Click(editor, TOrbitEditor::kPasteSecond);
    EXPECT_TRUE(Enabled(editor, TOrbitEditor::kCopySecond));

    // Copy puts the picture back on the clipboard as it is.
    QGuiApplication::clipboard()->clear();
    // With the clipboard just emptied, the 60 x 30 image read back must come from this click and
    // not from the test's own earlier copy.
    Click(editor, TOrbitEditor::kCopySecond);
    const QImage copied = platform::QtImageOf(platform::ClipboardImage()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(60, 30));
    EXPECT_EQ(copied.pixel(10, 10), qRgb(200, 120, 40));
    EXPECT_EQ(beeps_, 0);
    platform::SetClipboardMissingForTesting(true);
    // The same click that copied without a beep now beeps once, as only the clipboard has changed.
    Click(editor, TOrbitEditor::kCopySecond);
    EXPECT_EQ(beeps_, 1);
    platform::SetClipboardMissingForTesting(false);

    // A cleared picture counts as absent.
    Click(editor, TOrbitEditor::kClearSecond);
    EXPECT_FALSE(OrbitEditorPictureExists(*editor.GetWorkingRecord(), kThirdPictureOffset));
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kCopySecond));
    EXPECT_FALSE(Enabled(editor, TOrbitEditor::kClearSecond));
    EXPECT_EQ(PaneOf<LPicture>(editor, TOrbitEditor::kSecondPicture).GetPictureID(), 0x7FFF);
}

} // namespace
