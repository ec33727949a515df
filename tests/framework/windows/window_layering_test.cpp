/*
 * Creates windows in the modal, palette and regular layers, then shows, selects, hides, closes or
 * suspends them and checks which end up in front, active and open to input. The fixture helpers
 * ask the host window system for place, visibility, input and activation, while the tests also ask
 * each LWindow for its own active state, so the two views are held against each other. Further
 * tests cover the command target, the search by title and two byte helpers. The last one feeds Qt
 * key and mouse events to a window and follows the modifier bits through the sequence.
 */
#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>

#include <algorithm>
#include <memory>

#include "framework/controls/edit_field.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window_layering.h"
#include "framework/windows/window_utilities.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// Layer numbers 0, 1 and 2 make a modal, a palette and a regular window. A new window starts
// hidden, so the order of the Show calls in a test is what builds its stack.
class WindowLayering : public WindowFixture {
protected:
    // Hands out a raw pointer that nothing here releases, so a test that needs the window gone has
    // to close or delete it itself.
    LWindow* Make(std::int16_t templateID, std::int16_t layer, std::uint32_t attributes = LWindow::kAttrEnabled)
    {
        auto* window = new LWindow(Info(templateID, layer, attributes));
        return window;
    }
    LWindow* Document() { return Make(kDocument, 2); }
    // The extra bits are added to kAttrEnabled, so passing a flag cannot switch the palette's
    // enabled state off.
    LWindow* Palette(std::uint32_t extra = 0) { return Make(kPalette, 1, LWindow::kAttrEnabled | extra); }
    LWindow* Modal() { return Make(kDialog, 0); }

    // Position in the stacking list, from 0 at the top; -1 when not listed.
    int Place(LWindow* window) const
    {
        // The index grows downwards: of two listed windows, the one with the larger place lies
        // lower.
        const std::vector<platform::HostWindow*> stack = system_.StackingList();
        const auto found = std::find(stack.begin(), stack.end(), window->GetHostWindow());
        return found == stack.end() ? -1 : static_cast<int>(found - stack.begin());
    }
    bool Visible(LWindow* window) const { return system_.IsVisible(window->GetHostWindow()); }
    bool Enabled(LWindow* window) const { return system_.IsInputEnabled(window->GetHostWindow()); }
    // The system reports a single active window, while several LWindows can be IsActive at once,
    // such as palettes beside the front document. A test may need both checks to tell these apart.
    LWindow* Active() const { return FindWindowByHandle(system_.ActiveWindow()); }
};

TEST_F(WindowLayering, SelectingARegularWindowPutsItBelowTheLowestPalette)
{
    LWindow* first = Document();
    LWindow* second = Document();
    LWindow* palette1 = Palette();
    LWindow* palette2 = Palette();
    first->Show();
    second->Show();
    palette1->Show();
    palette2->Show();
    ASSERT_EQ(FindFrontRegularWindow(), second);
    // The larger place belongs to the lower palette, so this one comparison puts both palettes
    // above the document.
    EXPECT_LT(std::max(Place(palette1), Place(palette2)), Place(second));

    first->Select();
    // Directly below, with nothing between: with the palettes at 0 and 1, the selected window must
    // be at 2, which leaves 3 for the other document.
    EXPECT_EQ(Place(first), std::max(Place(palette1), Place(palette2)) + 1);
    EXPECT_EQ(FindFrontRegularWindow(), first);
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    // Palettes share the active state with the front regular window, so the change from one
    // document to the other must not switch them off.
    EXPECT_TRUE(palette1->IsActive());
    EXPECT_TRUE(palette2->IsActive());
    EXPECT_TRUE(IsFrontOfLayer(first));
    EXPECT_FALSE(IsFrontOfLayer(second));
}

TEST_F(WindowLayering, HidingTheFrontRegularWindowActivatesTheNext)
{
    LWindow* back = Document();
    LWindow* middle = Document();
    LWindow* front = Document();
    back->Show();
    middle->Show();
    // The window shown last is in front, so the stack from the top is front, middle, back.
    front->Show();
    ASSERT_TRUE(front->IsActive());
    ASSERT_FALSE(middle->IsActive());

    back->Hide();   // a background window: no activation changes
    EXPECT_FALSE(Visible(back));
    EXPECT_TRUE(front->IsActive());
    EXPECT_FALSE(middle->IsActive());
    EXPECT_EQ(Active(), front);

    // This time the active window goes. The activation must land on middle, since back is already
    // hidden and cannot take it.
    front->Hide();
    EXPECT_TRUE(middle->IsActive());
    EXPECT_FALSE(front->IsActive());
    EXPECT_EQ(Active(), middle);
}

TEST_F(WindowLayering, HidingTheActivePaletteActivatesTheFrontRegularWindowNotAnotherPalette)
{
    LWindow* document = Document();
    LWindow* lower = Palette(LWindow::kAttrFloating);
    LWindow* upper = Palette(LWindow::kAttrFloating);
    document->Show();
    lower->Show();
    upper->Show();
    // Hiding a window moves the system's activation only if that window holds it, so the upper
    // palette is made active first and the assertion below confirms it.
    SetActiveWindow(upper);
    ASSERT_EQ(Active(), upper);

    upper->Hide();
    EXPECT_EQ(Active(), document);
    // The other palette was still on screen and could have been picked, which is what makes the
    // document's activation meaningful.
    EXPECT_TRUE(Visible(lower));
}

TEST_F(WindowLayering, ARegularWindowShownUnderAModalOneIsNotActivated)
{
    LWindow* document = Document();
    LWindow* palette = Palette();
    document->Show();
    palette->Show();
    // The modal window comes last, after the others are active, so the checks below see them lose
    // both their active state and their input.
    LWindow* modal = Modal();
    modal->Show();
    EXPECT_EQ(Place(modal), 0);
    EXPECT_TRUE(modal->IsActive());
    EXPECT_FALSE(document->IsActive());
    EXPECT_FALSE(palette->IsActive());
    EXPECT_FALSE(Enabled(document));
    EXPECT_FALSE(Enabled(palette));
    EXPECT_TRUE(IsModalInFront());
    EXPECT_EQ(GetActiveModalWindow(), modal);

    // Created after the modal window was shown, so it was not among the windows disabled at that
    // moment. Showing it must still leave the activation alone.
    LWindow* late = Document();
    late->Show();
    EXPECT_TRUE(Visible(late));
    // Being refused activation does not hold back the showing itself: the pane state is fully on,
    // not latent.
    EXPECT_EQ(late->GetVisibleState(), LPane::kStateOn);
    EXPECT_FALSE(late->IsActive());
    EXPECT_EQ(Active(), modal);
}

// The window manager activates whatever window the user clicks: one blocked
// by a modal window does not take the activation (the modal window comes
// back in front and active), and its controls take neither presses nor keys.
TEST_F(WindowLayering, AWindowBlockedByAModalOneRefusesActivationAndInput)
{
    LWindow* document = Document();
    SPaneInfo info;
    info.left = 10;
    info.top = 10;
    info.width = 120;
    info.height = 20;
    info.superView = document;
    auto* box = new LCheckBox(info, 1, 0, 0, 1, LPascalString255("Grid"), 0);
    info.top = 40;
    auto* field = new LEditField(info, LPascalString255(""), 0, 20, true, false, nullptr, document);
    document->FinishCreate();
    document->Show();
    platform::FrameWidgetOf(*document->GetHostWindow())->show();   // its controls on screen for real
    LWindow* modal = Modal();
    modal->Show();
    ASSERT_EQ(Active(), modal);
    ASSERT_FALSE(Enabled(document));

    // Sent straight to the frame widget, this event plays the part of the window manager
    // activating the blocked window.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(platform::FrameWidgetOf(*document->GetHostWindow()), &activate);
    EXPECT_FALSE(Enabled(document));
    EXPECT_FALSE(document->IsActive());
    EXPECT_EQ(Active(), modal);
    EXPECT_TRUE(modal->IsActive());
    EXPECT_EQ(Place(modal), 0);

    QWidget* boxWidget = platform::WidgetOf(*box->GetNativeControl());
    const QPointF inside(6, boxWidget->height() / 2);   // on the check mark
    // A click needs both halves. The button state passed with the release is already empty,
    // because Qt reports the buttons still held after the event.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent mouse(type, inside, boxWidget->mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(boxWidget, &mouse);
    }
    EXPECT_EQ(box->GetValue(), 0);
    // The key goes directly to the field's own widget, so the result does not depend on which
    // widget has the focus.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(platform::WidgetOf(*field->GetNativeField()), &key);
    LPascalString255 text;
    field->GetDescriptor(text);
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(Active(), modal);

    // The same click is repeated with the modal window gone. Its success shows that the first one
    // was stopped by the blocking and not by a wrong position or event.
    modal->Hide();
    ASSERT_TRUE(Enabled(document));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent mouse(type, inside, boxWidget->mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(boxWidget, &mouse);
    }
    EXPECT_EQ(box->GetValue(), 1) << "unblocked, the check box takes the click again";
}

TEST_F(WindowLayering, HidingASecondModalWindowBringsBackOnlyTheFirst)
{
    LWindow* document = Document();
    LWindow* palette = Palette();
    document->Show();
    palette->Show();
    LWindow* first = Modal();
    first->Show();
    LWindow* second = Modal();
    second->Show();
    // A modal window is blocked like the others once a second one opens above it.
    EXPECT_FALSE(Enabled(first));
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());

    second->Hide();
    EXPECT_TRUE(Enabled(first));
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(Active(), first);
    // The first modal window is still up, so the windows under both must stay disabled after the
    // second is hidden.
    EXPECT_FALSE(Enabled(document));
    EXPECT_FALSE(Enabled(palette));
    EXPECT_FALSE(document->IsActive());

    first->Hide();
    EXPECT_TRUE(Enabled(document));
    EXPECT_TRUE(Enabled(palette));
    // Being blocked must not cost the palette its place above regular windows once it is enabled
    // again.
    EXPECT_TRUE(system_.IsTopmost(palette->GetHostWindow()));
    EXPECT_TRUE(document->IsActive());
    EXPECT_TRUE(palette->IsActive());
}

TEST_F(WindowLayering, ClosingAModalWindowReEnablesTheOthers)
{
    LWindow* document = Document();
    document->Show();
    LWindow* modal = Make(kDialog, 0, LWindow::kAttrEnabled | LWindow::kAttrCloseBox);
    modal->Show();
    ASSERT_FALSE(Enabled(document));
    // The close command deletes the modal window, so its pointer must not be used after this call;
    // the list count of 1 is the remaining document.
    modal->ObeyCommand(LCommander::kCmdClose, nullptr);
    EXPECT_EQ(LWindow::GetWindowList().Count(), 1);
    EXPECT_TRUE(Enabled(document));
    EXPECT_TRUE(document->IsActive());
}

TEST_F(WindowLayering, SuspendHidesHideOnSuspendPalettesAndResumeShowsThemWithoutRefresh)
{
    LWindow* document = Document();
    LWindow* hiding = Palette(LWindow::kAttrHideOnSuspend);
    LWindow* staying = Palette();
    document->Show();
    hiding->Show();
    staying->Show();
    // Painting now clears the area still waiting for an update, so anything found invalid at the
    // end must come from the resume.
    hiding->GetHostWindow()->RunPaintCycle();

    SuspendWindows();
    EXPECT_TRUE(IsSuspended());
    EXPECT_FALSE(Visible(hiding));
    // The latent state records that the palette was on before the suspend, which sets it apart
    // from one that was hidden on purpose.
    EXPECT_EQ(hiding->GetVisibleState(), LPane::kStateLatent);
    EXPECT_TRUE(Visible(staying));
    EXPECT_FALSE(staying->IsActive());
    EXPECT_FALSE(document->IsActive());
    // While suspended, even the topmost document does not count as the front of its layer.
    EXPECT_FALSE(IsFrontOfLayer(document));

    ResumeWindows();
    EXPECT_FALSE(IsSuspended());
    EXPECT_TRUE(Visible(hiding));
    EXPECT_EQ(hiding->GetVisibleState(), LPane::kStateOn);
    EXPECT_TRUE(hiding->IsActive());
    EXPECT_TRUE(staying->IsActive());
    EXPECT_TRUE(document->IsActive());
    platform::RegionHandle invalid = platform::NewRegion();
    hiding->GetHostWindow()->CopyInvalidRegion(invalid);
    // An empty region means the palette came back without asking for a repaint. The region is
    // disposed of after the check, and since EXPECT does not return on failure, that happens
    // either way.
    EXPECT_TRUE(platform::IsRegionEmpty(invalid));
    platform::DisposeRegion(invalid);
}

TEST_F(WindowLayering, DisablingForASystemDialogAndActivatingAgain)
{
    LWindow* document = Document();
    LWindow* palette = Palette();
    document->Show();
    palette->Show();
    // Null names no window to spare, so both windows are disabled, as when a dialog that is no
    // LWindow is up.
    DisableOtherWindows(nullptr);
    EXPECT_FALSE(Enabled(document));
    EXPECT_FALSE(Enabled(palette));
    EXPECT_FALSE(document->IsActive());
    EXPECT_FALSE(palette->IsActive());
    // With no modal window of the program's own in front, this call enables and activates the
    // ordinary windows again.
    ActivateTopModalWindow();
    EXPECT_TRUE(Enabled(document));
    EXPECT_TRUE(Enabled(palette));
    EXPECT_TRUE(system_.IsTopmost(palette->GetHostWindow()));
    EXPECT_TRUE(document->IsActive());
    EXPECT_TRUE(palette->IsActive());
}

// The run loop makes the application the target when it starts; a window
// that was active before keeps its active state, and activating it again
// (the program coming to the front) must give it back the target.
TEST_F(WindowLayering, ActivatingAnActiveWindowGivesItBackTheTarget)
{
    LCommander root(nullptr);
    gDefaultSuperCommander = &root;
    LWindow* document = Make(kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrTargetable);
    document->Show();
    ASSERT_TRUE(document->IsActive());
    ASSERT_EQ(LCommander::GetTarget(), document);

    // Moves the target away without touching the window's active state. An Activate that returned
    // early for an active window would leave the target on root.
    LCommander::SwitchTarget(&root);
    ASSERT_TRUE(document->IsActive());
    document->Activate();
    EXPECT_EQ(LCommander::GetTarget(), document);
    // Deleted by hand while root, a local object set as the default super commander, still exists.
    delete document;
}

TEST_F(WindowLayering, FindWindowByTitleSearchesOnlyOurDocumentsThenDialogs)
{
    // The dialog and the palette get the same title, so the search has to choose between them.
    // None of the windows is shown, so being hidden does not keep a window from being found.
    AddTemplate({kDialog, {200, 200, 300, 400}, 5, 0, "Find", 0});
    AddTemplate({kPalette, {50, 700, 250, 850}, 2065, 0, "Find", 0});
    LWindow* document = Document();
    LWindow* dialog = Modal();
    Palette();
    const LPascalString255 find("Find");
    EXPECT_EQ(FindWindowByTitle(find.RawString()), dialog->GetToolboxPort());
    // The lower case text finds the same dialog, so letter case does not count.
    const LPascalString255 lower("find");
    EXPECT_EQ(FindWindowByTitle(lower.RawString()), dialog->GetToolboxPort());
    LPascalString255 title("Find");
    // With this title the document matches too and wins over the dialog, which shows that regular
    // windows are searched first.
    document->SetDescriptor(title);
    EXPECT_EQ(FindWindowByTitle(find.RawString()), document->GetToolboxPort());
    const LPascalString255 missing("Nowhere");
    EXPECT_EQ(FindWindowByTitle(missing.RawString()), nullptr);
}

TEST(WindowUtilities, AppendPascalTextAndTestBitInBytes)
{
    // The first byte is the length. The limit of 8 includes it, which leaves 7 characters: the 3
    // present and the first 4 of the 6 offered.
    unsigned char text[8] = {3, 'a', 'b', 'c'};
    const unsigned char more[] = {6, 'd', 'e', 'f', 'g', 'h', 'i'};
    AppendPascalText(text, more, 8);
    EXPECT_EQ(text[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), 7), "abcdefg");
    // The text is already full, so a second append must change nothing.
    AppendPascalText(text, more, 8);
    EXPECT_EQ(text[0], 7);

    // Bits count from the lowest bit of the first byte. Bit 15 is the top bit of the second byte,
    // set in 0x80, and bit 8 is its lowest bit, which is clear.
    const unsigned char bytes[] = {0x01, 0x80};
    EXPECT_TRUE(TestBitInBytes(0, bytes));
    EXPECT_FALSE(TestBitInBytes(1, bytes));
    EXPECT_TRUE(TestBitInBytes(15, bytes));
    EXPECT_FALSE(TestBitInBytes(8, bytes));
}

class ModifierState : public WindowFixture {
protected:
    // Pending events are delivered before the Qt input devices are deleted, since an event may
    // still refer to a device. The fixture's own cleanup runs last.
    void TearDown() override
    {
        platform::ReleaseAllInput();
        QCoreApplication::sendPostedEvents();
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
        WindowFixture::TearDown();
    }
};

TEST_F(ModifierState, BitsFollowTheHeldKeysAndButton)
{
    LWindow* window = new LWindow(Info(kDocument, 2, 0));
    QWidget* client = platform::ClientWidgetOf(*window->GetHostWindow());
    // Input state is shared by the whole process, so the test starts by dropping whatever is
    // recorded as held.
    platform::ReleaseAllInput();
    EXPECT_EQ(GetModifierState(), 0);
    struct Step {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t expected;
    };
    // The steps build on one another, so their order matters. Shift gives 0x0200, Control adds
    // 0x1000 and Alt adds 0x0900, which makes 0x1B00. Releasing Shift leaves 0x1900, and Caps Lock
    // adds 0x0400 for 0x1D00. Qt has no modifier flag for Caps Lock, so that bit has to come from
    // the key itself.
    const Step steps[] = {
        {QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 0x0200},
        {QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, 0x1200},
        {QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0x1B00},
        {QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier, 0x1900},
        {QEvent::KeyPress, Qt::Key_CapsLock, Qt::ControlModifier | Qt::AltModifier, 0x1D00},
    };
    for (const Step& step : steps) {
        QKeyEvent event(step.type, step.key, step.modifiers);
        QCoreApplication::sendEvent(client, &event);
        EXPECT_EQ(GetModifierState(), step.expected) << step.key;
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(105, 105), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(client, &press);
    // The held button adds 0x0080 to the 0x1D00 left by the keys, and its release takes away just
    // that bit.
    EXPECT_EQ(GetModifierState(), 0x1D80);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(105, 105), Qt::LeftButton, Qt::NoButton,
                        Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(client, &release);
    EXPECT_EQ(GetModifierState(), 0x1D00);
}

} // namespace
