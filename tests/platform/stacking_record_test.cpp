/*
 * Tests the record a window system keeps of which windows are visible, in what order they are
 * stacked and which one is active. Each test makes windows through the fixture, drives the record
 * with calls such as Show, Raise and PlaceBelow, and compares the whole stacking list, topmost
 * window first. The last test goes through the real event path instead, sending Qt activation
 * events to a window's frame widget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace {

using host_test::HostTest;
using platform::HostWindow;
using platform::WindowLayer;

class StackingRecordTest : public HostTest {
protected:
    // Returns a plain pointer while the fixture keeps ownership. The pointer stays good as the
    // vector grows, because growth moves the unique_ptrs and not the windows.
    HostWindow* Make(WindowLayer layer)
    {
        platform::HostWindowSpec spec = host_test::DocumentSpec();
        spec.layer = layer;
        windows.push_back(MakeWindow(spec));
        return windows.back().get();
    }

    // Being a member of the derived class, it is destroyed before the members of HostTest, so the
    // windows go first.
    std::vector<std::unique_ptr<HostWindow>> windows;
};

TEST_F(StackingRecordTest, StackingListOperations)
{
    HostWindow* a = Make(WindowLayer::Regular);
    HostWindow* b = Make(WindowLayer::Regular);
    HostWindow* palette = Make(WindowLayer::Floating);
    using List = std::vector<HostWindow*>;

    system.Show(a, true);
    EXPECT_EQ(system.ActiveWindow(), nullptr);   // until activation is requested or reported
    system.RequestActivation(a);
    system.Show(b, false);   // shown without activation, still on top
    EXPECT_EQ(system.StackingList(), (List {b, a}));
    EXPECT_EQ(system.ActiveWindow(), a);

    // Topmost windows form the upper band: later shown windows go below it.
    system.SetTopmost(palette, true);
    system.Show(palette, false);
    system.Show(Make(WindowLayer::Regular), false);
    HostWindow* c = windows.back().get();
    EXPECT_EQ(system.StackingList(), (List {palette, c, b, a}));

    // Raising goes to the top of the window's own band, so a ends up under palette.
    system.Raise(a);
    EXPECT_EQ(system.StackingList(), (List {palette, a, c, b}));
    // The window lands directly below the one named, not at the bottom of the list.
    system.PlaceBelow(b, palette);
    EXPECT_EQ(system.StackingList(), (List {palette, b, a, c}));
    system.PlaceBelow(b, b);   // below itself: nothing
    EXPECT_EQ(system.StackingList(), (List {palette, b, a, c}));

    // Clearing topmost moves the window to the top of the lower band, live.
    system.SetTopmost(palette, false);
    EXPECT_FALSE(system.IsTopmost(palette));
    EXPECT_TRUE(system.IsVisible(palette));
    // c can now pass palette, which shows that palette has really left the upper band.
    system.Raise(c);
    EXPECT_EQ(system.StackingList(), (List {c, palette, b, a}));

    // Hiding the active window leaves none active; the next one in the list does not take over.
    system.Hide(a);
    EXPECT_EQ(system.ActiveWindow(), nullptr);   // the active one was hidden
    EXPECT_FALSE(system.IsVisible(a));
    EXPECT_EQ(system.StackingList(), (List {c, palette, b}));
    // a has no place in the list while hidden, so neither call may put it back.
    system.Raise(a);   // hidden windows stay out of the list
    system.PlaceBelow(a, c);
    EXPECT_EQ(system.StackingList(), (List {c, palette, b}));

    system.SetInputEnabled(b, false);
    EXPECT_FALSE(system.IsInputEnabled(b));
    system.SetInputEnabled(b, true);
    EXPECT_TRUE(system.IsInputEnabled(b));
}

TEST_F(StackingRecordTest, UserActivationMovesAWindowToTheTopOfItsLayer)
{
    HostWindow* modal = Make(WindowLayer::Modal);
    HostWindow* palette = Make(WindowLayer::Floating);
    HostWindow* front = Make(WindowLayer::Regular);
    HostWindow* back = Make(WindowLayer::Regular);
    using List = std::vector<HostWindow*>;
    // Shown from the bottom layer up. The layers rank Modal, Floating, Regular, and front is above
    // back because it was shown later.
    system.Show(back, false);
    system.Show(front, false);
    system.Show(palette, false);
    system.Show(modal, false);
    system.RequestActivation(front);
    EXPECT_EQ(system.StackingList(), (List {modal, palette, front, back}));

    // The return value tells whether the report changed the active window.
    // HostReportsSystemActivationOnce relies on the same distinction to see one client call for
    // two events.
    EXPECT_FALSE(system.NoteSystemActivation(front));   // the recorded one: nothing new
    EXPECT_TRUE(system.NoteSystemActivation(back));
    EXPECT_EQ(system.ActiveWindow(), back);
    EXPECT_EQ(system.StackingList(), (List {modal, palette, back, front}));
    // The active window changes but the list does not, since palette is already at the top of its
    // layer.
    EXPECT_TRUE(system.NoteSystemActivation(palette));
    EXPECT_EQ(system.StackingList(), (List {modal, palette, back, front}));

    // Drops the window from the record while the window object itself still exists.
    system.Forget(back);
    EXPECT_EQ(system.StackingList(), (List {modal, palette, front}));
}

TEST_F(StackingRecordTest, HostReportsSystemActivationOnce)
{
    host_test::RecordingClient client;
    HostWindow* window = Make(WindowLayer::Regular);
    window->SetClient(&client);
    system.Show(window, false);
    // The event goes to the frame widget, where Qt would deliver it. sendEvent returns after the
    // event has been handled, so the client's count can be checked at once.
    QWidget* frame = platform::FrameWidgetOf(*window);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(frame, &activate);
    EXPECT_EQ(client.activations, 1);
    EXPECT_EQ(system.ActiveWindow(), window);
    QApplication::sendEvent(frame, &activate);   // already recorded: ignored
    EXPECT_EQ(client.activations, 1);
}

} // namespace
