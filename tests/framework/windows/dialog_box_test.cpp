/*
 * Tests how a dialog box answers Return, Escape, button clicks and close requests, and when it and
 * its buttons are destroyed. The DialogBox tests put two logging buttons in a dialog whose
 * super-commander, Owner, records what reaches it, and then drive it by keys, widget clicks or
 * direct messages. A button's result goes as a message to the dialog, which keeps it, closes
 * itself or passes a negative one up as a command. Closing only queues the destruction, so the
 * tests call DestroyDeferredObjects to play the end of a pass. The last test uses a dialog read
 * from a layout file and kept by a handler.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/windows/dialog_box.h"
#include "framework/windows/dialog_handler.h"
#include "framework/controls/native_buttons.h"
#include "framework/commands/tab_group.h"
#include "platform/deferred_destruction.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

constexpr std::uint32_t kReturn = 13;
constexpr std::uint32_t kEscape = 0x351B;
// Shares its low byte, 0x1B, with kEscape and differs in the byte above, 0x47 against 0x35. A
// dialog that looked at the low byte alone would take this key for Escape.
constexpr std::uint32_t kClear = 0x471B;

platform::ToolboxEvent Key(std::uint32_t message)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = message;
    return event;
}

// The dialog's super-commander: keeps the keys and commands that reach it,
// with the (dialog, value) record of negative commands read while it is
// valid, and allows or refuses the dialog's removal.
class Owner : public LCommander {
public:
    Owner() : LCommander(nullptr) {}

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        // Every key is taken, so a key the dialog passes up comes back as handled.
        keys.push_back(event.message);
        return true;
    }

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        commands.push_back(command);
        // Only a negative command is taken to carry an SDialogResponse, so param is left alone for
        // the others. The value is copied here because messageParam is just a pointer to it.
        if (command < 0) {
            const auto* response = static_cast<SDialogResponse*>(param);
            responses.push_back({response->dialogBox, *static_cast<std::int32_t*>(response->messageParam)});
        }
        return true;
    }

    bool AllowSubCommanderRemoval(LCommander*) override { return allowRemoval; }

    bool allowRemoval = true;
    std::vector<std::uint32_t> keys;
    std::vector<std::int32_t> commands;
    std::vector<std::pair<LDialogBox*, std::int32_t>> responses;
};

// The order in which buttons gained and lost the default look, shared by
// every button of a test.
using LookLog = std::vector<std::pair<std::int32_t, bool>>;

// A push button that counts its destruction, logs its default look and
// records the ticks of its pressed look and of its result.
class TestButton : public LPushButton {
public:
    TestButton(LView* dialog, std::int32_t paneID, std::int32_t message, LookLog* log = nullptr, int* destroyed = nullptr)
        : LPushButton(Info(dialog, paneID), message, 0, 0, 0, LPascalString255("Button"), 0, false),
          log_(log), destroyed_(destroyed)
    {
    }
    ~TestButton() override
    {
        if (destroyed_ != nullptr) {
            ++*destroyed_;
        }
    }

    void SetDefault(bool isDefault, bool refresh) override
    {
        // The comparison must come before the base class call, which changes what IsDefault()
        // returns. Setting the look a button already has is therefore not logged.
        if (log_ != nullptr && isDefault != IsDefault()) {
            log_->push_back({GetPaneID(), isDefault});
        }
        LPushButton::SetDefault(isDefault, refresh);
    }
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        // The base class goes first, so the tick is read once the look has changed. currInside
        // selects the field: true for the pressed look, false for the normal one.
        LPushButton::HotSpotAction(hotSpot, currInside, prevInside);
        (currInside ? pressedAt : releasedAt) = platform::Ticks();
    }
    void HotSpotResult(std::int16_t hotSpot) override
    {
        // Tick and count are taken before the base class runs, so whatever the result sets off,
        // even closing the dialog, comes after them.
        resultAt = platform::Ticks();
        ++results;
        LPushButton::HotSpotResult(hotSpot);
    }

    QPushButton* Widget() const { return static_cast<QPushButton*>(platform::WidgetOf(*GetNativeControl())); }

    std::uint32_t pressedAt = 0;
    std::uint32_t releasedAt = 0;
    std::uint32_t resultAt = 0;
    int results = 0;

private:
    static SPaneInfo Info(LView* dialog, std::int32_t paneID)
    {
        SPaneInfo info;
        info.paneID = paneID;
        info.width = 72;
        info.height = 20;
        // The last digit of the id picks the column: 900 starts at 10 and 901 at 90, which leaves
        // 8 between buttons 72 wide.
        info.left = 10 + (paneID % 10) * 80;
        info.top = 70;
        info.superView = dialog;
        return info;
    }

    LookLog* log_;
    int* destroyed_;
};

// A dialog that counts its destruction.
class CountedDialog : public LDialogBox {
public:
    CountedDialog(LCommander* super, int* destroyed, std::uint32_t attributes = kAttrModal | kAttrEnabled)
        : LDialogBox(window_test::kDialog, attributes, super), destroyed_(destroyed)
    {
    }
    // Unlike TestButton, this needs a counter that is not null and that outlives the dialog.
    ~CountedDialog() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Gives each test an owner and a fresh modal dialog without buttons, under a clock that the test
// controls. dialog_, ok_ and cancel_ are plain pointers: the dialog goes when it is deleted,
// closed or left over in the window list, and its buttons go with it. The counters belong to the
// fixture, so they can still be read after the objects are gone.
class DialogBox : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ticks_ = 0;
        // Time advances by one on each read instead of with the real clock, so code that waits for
        // some ticks ends after that many reads.
        platform::SetTickSourceForTesting([this] { return ticks_++; });
        owner_ = std::make_unique<Owner>();
        dialog_ = new CountedDialog(owner_.get(), &dialogsDestroyed_);
    }

    void TearDown() override
    {
        // Closed dialogs still in the queue go first, then those left in the window list, and only
        // then the owner, which is their super-commander. The tick source captures this fixture
        // and must be replaced before it goes. Widgets that Qt was asked to delete later are
        // flushed last.
        platform::DestroyDeferredObjects();
        WindowFixture::TearDown();
        owner_.reset();
        platform::SetTickSourceForTesting({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // OK (900) and Cancel (901), the dialog made and shown.
    void MakeButtons(std::int32_t defaultID, std::int32_t cancelID, std::int32_t okMessage = 900,
                     std::int32_t cancelMessage = 901)
    {
        // The buttons attach themselves to the current dialog_, so a test that wants another
        // dialog must replace it before this call. looks_ and buttonsDestroyed_ are not reset here
        // and add up over several calls.
        ok_ = new TestButton(dialog_, 900, okMessage, &looks_, &buttonsDestroyed_);
        cancel_ = new TestButton(dialog_, 901, cancelMessage, &looks_, &buttonsDestroyed_);
        dialog_->SetDefaultButton(defaultID);
        dialog_->SetCancelButton(cancelID);
        dialog_->FinishCreate();
        dialog_->Show();
    }

    std::uint32_t ticks_ = 0;
    std::unique_ptr<Owner> owner_;
    CountedDialog* dialog_ = nullptr;
    TestButton* ok_ = nullptr;
    TestButton* cancel_ = nullptr;
    LookLog looks_;
    int dialogsDestroyed_ = 0;
    int buttonsDestroyed_ = 0;
};

TEST_F(DialogBox, ReturnAndEscapePressTheirButtonsOrDoNothing)
{
    struct Case {
        const char* name;
        std::int32_t defaultID;
        std::int32_t cancelID;
        std::uint32_t key;
        bool handled;
        int okResults;
        int cancelResults;
        std::size_t keysPassedUp;
    };
    // The -1 rows set no button, and the 555 rows name a pane that does not exist. In both, Return
    // and Escape come back unhandled and are not passed up either, although the owner would have
    // taken them. 'a' counts as handled because the owner accepts it.
    const Case cases[] = {
        {"Return with a default", 900, 901, kReturn, true, 1, 0, 0},
        {"Return without a default", -1, 901, kReturn, false, 0, 0, 0},
        {"Return, default names no pane", 555, 901, kReturn, false, 0, 0, 0},
        {"Escape with a cancel", 900, 901, kEscape, true, 0, 1, 0},
        {"Escape without a cancel", 900, -1, kEscape, false, 0, 0, 0},
        {"Escape, cancel names no pane", 900, 555, kEscape, false, 0, 0, 0},
        {"Clear is not Escape", 900, 901, kClear, false, 0, 0, 0},
        {"another key goes up", 900, 901, 'a', true, 0, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each row needs new buttons with their counts at zero, and the old ones go with their
        // dialog. The owner stays for all rows, so its keys are cleared by hand.
        delete dialog_;
        owner_->keys.clear();
        dialog_ = new CountedDialog(owner_.get(), &dialogsDestroyed_);
        MakeButtons(test.defaultID, test.cancelID);
        EXPECT_EQ(dialog_->HandleKeyPress(Key(test.key)), test.handled);
        EXPECT_EQ(ok_->results, test.okResults);
        EXPECT_EQ(cancel_->results, test.cancelResults);
        EXPECT_EQ(owner_->keys.size(), test.keysPassedUp);
    }
}

TEST_F(DialogBox, ReturnShowsThePressedLookForEightTicksThenActs)
{
    MakeButtons(900, 901);
    ASSERT_TRUE(dialog_->HandleKeyPress(Key(kReturn)));
    // The clock moves by one per read, so the difference counts the reads between the two looks.
    // Without a wait in between it would be about 1.
    EXPECT_GE(ok_->releasedAt - ok_->pressedAt, LControl::kSimulatedClickTicks);
    EXPECT_GE(ok_->resultAt, ok_->releasedAt) << "the result comes after the normal look is back";
    EXPECT_FALSE(ok_->Widget()->isDown());
}

// Takes the default id through 900, 900 again, 901 and 777. The shared log is empty before each of
// the later steps, so each expectation shows the effect of one call.
TEST_F(DialogBox, TheDefaultLookMovesFromTheOldButtonToTheNewOne)
{
    MakeButtons(900, -1);
    EXPECT_EQ(looks_, (LookLog {{900, true}}));
    EXPECT_TRUE(ok_->Widget()->isDefault());
    EXPECT_TRUE(dialog_->IsListeningTo(ok_));

    looks_.clear();
    dialog_->SetDefaultButton(900);
    EXPECT_TRUE(looks_.empty()) << "the same id again changes nothing";

    dialog_->SetDefaultButton(901);
    EXPECT_EQ(looks_, (LookLog {{900, false}, {901, true}})) << "the old button loses the look first";
    EXPECT_FALSE(ok_->Widget()->isDefault());
    EXPECT_TRUE(cancel_->Widget()->isDefault());
    EXPECT_TRUE(dialog_->IsListeningTo(cancel_));
    EXPECT_TRUE(dialog_->IsListeningTo(ok_)) << "the old default still reports to the dialog";

    looks_.clear();
    dialog_->SetDefaultButton(777);
    EXPECT_EQ(looks_, (LookLog {{901, false}})) << "an id naming no pane gives the look to nobody";
    EXPECT_FALSE(dialog_->HandleKeyPress(Key(kReturn)));
}

TEST_F(DialogBox, ShowingTheDialogFocusesItsDefaultButton)
{
    // The ids are crossed on purpose: 901, the button made second, is the default. Focus that
    // simply followed the order of creation would land on ok_ and fail the test.
    MakeButtons(901, 900);
    EXPECT_EQ(platform::FrameWidgetOf(*dialog_->GetHostWindow())->focusWidget(), cancel_->Widget());
}

TEST_F(DialogBox, ANegativeMessageBecomesACommandForTheSuperCommander)
{
    MakeButtons(900, 901, 900, -3005);
    cancel_->SetValue(0);
    // Clicking the widgets goes round the key handling: cancel_ sends -3005 with its value 0, and
    // ok_ sends 900. Only the first may show up in the owner's commands.
    cancel_->Widget()->click();
    ok_->Widget()->click();
    EXPECT_EQ(owner_->commands, (std::vector<std::int32_t> {-3005})) << "positive messages stay in the dialog";
    ASSERT_EQ(owner_->responses.size(), 1u);
    EXPECT_EQ(owner_->responses[0].first, dialog_);
    EXPECT_EQ(owner_->responses[0].second, 0) << "the control's value comes with the dialog";

    // This dialog has no buttons, so the message is handed to it directly. It is never closed here
    // and is left for the fixture to delete from the window list.
    auto* orphan = new CountedDialog(nullptr, &dialogsDestroyed_);
    std::int32_t value = 4;
    orphan->ListenToMessage(-3005, &value);
    EXPECT_EQ(owner_->commands.size(), 1u) << "without a super-commander nothing happens";
}

TEST_F(DialogBox, TheCloseMessageClosesUnlessTheSuperCommanderRefuses)
{
    MakeButtons(900, 901, LDialogBox::kCmdClose);
    // The dialog is made the target so that the test can see where the target goes when the dialog
    // closes.
    LCommander::SwitchTarget(dialog_);

    // A refusal has to leave no trace: the dialog stays visible and listed, and nothing is queued.
    // The same click can then succeed once the owner agrees.
    owner_->allowRemoval = false;
    ok_->Widget()->click();
    EXPECT_TRUE(dialog_->IsVisible());
    EXPECT_EQ(LWindow::GetWindowList().Count(), 1);
    EXPECT_EQ(platform::DeferredDestructionCount(), 0u);

    owner_->allowRemoval = true;
    ok_->Widget()->click();
    EXPECT_EQ(dialogsDestroyed_, 0) << "destroyed at the end of the pass";
    // All but the destruction has happened by now: the window is hidden and unlisted, the link to
    // the owner is cut on both sides, and the target has moved up to the owner. dialog_ may still
    // be read until the queue is run.
    EXPECT_FALSE(dialog_->IsVisible());
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
    EXPECT_EQ(dialog_->GetSuperCommander(), nullptr);
    EXPECT_EQ(owner_->GetSubCommanders().Count(), 0);
    EXPECT_EQ(LCommander::GetTarget(), owner_.get());
    EXPECT_TRUE(owner_->IsOnDuty());

    platform::DestroyDeferredObjects();
    EXPECT_EQ(dialogsDestroyed_, 1);
    EXPECT_EQ(buttonsDestroyed_, 2);
}

TEST_F(DialogBox, ClosedByItsOwnButtonTheDialogAndButtonLiveToTheEndOfThePass)
{
    MakeButtons(900, 901, LDialogBox::kCmdClose);
    // A QPointer turns null when its widget is destroyed, so the end of the test can ask about the
    // widget without touching freed memory.
    const QPointer<QPushButton> widget = ok_->Widget();

    // The close message is sent from inside the dialog's own key handling, with the button's code
    // still on the stack. Destroying either at once would pull the objects from under the running
    // calls.
    EXPECT_TRUE(dialog_->HandleKeyPress(Key(kReturn)));
    EXPECT_EQ(dialogsDestroyed_, 0);
    EXPECT_EQ(buttonsDestroyed_, 0);
    // A second close in the same pass (the widget's own click) changes
    // nothing: the dialog is destroyed once.
    widget->click();
    EXPECT_EQ(platform::DeferredDestructionCount(), 1u);

    platform::DestroyDeferredObjects();
    EXPECT_EQ(dialogsDestroyed_, 1);
    EXPECT_EQ(buttonsDestroyed_, 2);
    EXPECT_TRUE(widget.isNull()) << "the widget goes with the end of the pass";
}

TEST_F(DialogBox, InAModelessDialogReturnAndEscapeComeUpTheChainFromTheFocusedButton)
{
    delete dialog_;
    // The dialog from SetUp is modal, so it is replaced by one with kAttrRegular in place of
    // kAttrModal before the buttons are made.
    dialog_ = new CountedDialog(owner_.get(), &dialogsDestroyed_, LWindow::kAttrRegular | LWindow::kAttrEnabled);
    MakeButtons(900, 901);
    LCommander::SwitchTarget(dialog_);
    ASSERT_EQ(platform::FrameWidgetOf(*dialog_->GetHostWindow())->focusWidget(), ok_->Widget());

    // The events go to the focused widget, not to the dialog's HandleKeyPress, so the keys have to
    // find their own way up. sendEvent returns after delivery, so the results can be read right
    // after the loop.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(ok_->Widget(), &press);
    }
    EXPECT_EQ(ok_->results, 1);
    EXPECT_GE(ok_->releasedAt - ok_->pressedAt, LControl::kSimulatedClickTicks)
            << "the dialog pressed its default button, not the widget by itself";
    EXPECT_EQ(cancel_->results, 1);
    EXPECT_TRUE(owner_->keys.empty());
    // The target is given up before the fixture deletes the window that holds it.
    LCommander::SwitchTarget(nullptr);
}

// A handler that also keeps every message it hears.
class RecordingHandler : public LDialogHandler {
public:
    using LDialogHandler::LDialogHandler;
    void ListenToMessage(std::int32_t message, void* param) override
    {
        // The message is noted before the base class acts on it, so the record follows the order
        // of arrival.
        heard.push_back(message);
        LDialogHandler::ListenToMessage(message, param);
    }
    std::vector<std::int32_t> heard;
};

// Adds a file of stored layouts and the creators for the dialog, tab group and button classes
// found in them. The classes must be registered before a handler reads a layout. On the way out
// the dialogs go first and the file is closed after them.
class DialogLayout : public DialogBox {
protected:
    void SetUp() override
    {
        DialogBox::SetUp();
        RegisterClassCreator(LDialogBox::kClassID, CreateFromStream<LDialogBox>);
        RegisterClassCreator(LTabGroup::kClassID, CreateFromStream<LTabGroup>);
        RegisterClassCreator(LPushButton::kClassID, CreateFromStream<LPushButton>);
        ASSERT_TRUE(layouts_.Open(ORVANTA_TEST_LAYOUTS_FILE));
    }
    void TearDown() override
    {
        DialogBox::TearDown();
        layouts_.Close();
    }

    alert_fixtures::OpenedResourceFile layouts_;
};

TEST_F(DialogLayout, AnAlertLayoutAnswersThroughItsKeysAndItsCloseBox)
{
    RecordingHandler handler(2200, owner_.get());
    auto* dialog = dynamic_cast<LDialogBox*>(handler.GetDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDefaultButtonID(), 900);
    EXPECT_EQ(dialog->GetCancelButtonID(), 901);
    EXPECT_NE(dynamic_cast<LTabGroup*>(dialog->GetLatentSub()), nullptr) << "the tab group waits for the focus";
    auto* ok = dynamic_cast<LPushButton*>(dialog->FindPaneByID(900));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsDefault());
    dialog->Show();

    EXPECT_TRUE(dialog->HandleKeyPress(Key(kReturn)));
    EXPECT_TRUE(dialog->HandleKeyPress(Key(kEscape)));
    // Exactly two entries are expected: a button reporting both directly and through the dialog
    // would give four.
    EXPECT_EQ(handler.heard, (std::vector<std::int32_t> {900, 901})) << "one message per key, through the 'RidL' link";

    dialog->AttemptClose();
    EXPECT_FALSE(dialog->IsVisible()) << "the handler keeps the dialog, hidden";
    // Two windows are listed: the handler's dialog, now hidden, and the one that the base fixture
    // made and this test does not use.
    EXPECT_EQ(LWindow::GetWindowList().Count(), 2);
    EXPECT_EQ(platform::DeferredDestructionCount(), 0u);
}

} // namespace
