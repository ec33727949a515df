#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>

#include <memory>
#include <vector>

#include "framework/core/listener.h"
#include "framework/commands/key_classification.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window_layering.h"
#include "platform/accelerators.h"
#include "platform/qt/host_window_qt.h"
#include "platform/menu_model.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// The root of the commanders: answers the status of 111 and 3003 and keeps
// the commands that reach it.
class KeyRoutingApplication : public LCommander {
public:
    KeyRoutingApplication() : LCommander(nullptr) {}

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override
    {
        enabled = command == 3003 || (command == 111 && undoEnabled);
        usesMark = false;
        static_cast<void>(mark), static_cast<void>(name);
    }

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        commands.push_back(command);
        parameters.push_back(*static_cast<std::int32_t*>(param));
        return true;
    }

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        keys.push_back(event.message);
        return true;
    }

    bool undoEnabled = true;
    std::vector<std::int32_t> commands;
    std::vector<std::int32_t> parameters;
    std::vector<std::uint32_t> keys;
};

// A window that keeps the keys given to its own HandleKeyPress.
class RecordingWindow : public LWindow {
public:
    using LWindow::LWindow;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        keys.push_back(event.message);
        return true;
    }
    std::vector<std::uint32_t> keys;
};

// A window that takes Control+Z as its own key and keeps the keys given to
// it.
class ChordClaimingWindow : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    bool ClaimsKeyChord(const platform::ToolboxEvent& event) const override
    {
        return IsControlLetterChord(event, platform::KeyName::kZ);
    }
};

// Keeps the messages of the controls it listens to.
class MessageRecorder : public LListener {
public:
    void ListenToMessage(std::int32_t message, void*) override { messages.push_back(message); }
    std::vector<std::int32_t> messages;
};

class KeyRouting : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        app_ = std::make_unique<KeyRoutingApplication>();
        gApplication = app_.get();
        gDefaultSuperCommander = app_.get();
        registry_ = std::make_unique<LMenuBarRegistry>(platform::Menu::Create());
        platform::SetAcceleratorTable({{111, "Ctrl+Z"}, {3003, "F3"}});
    }

    void TearDown() override
    {
        registry_.reset();
        platform::SetAcceleratorTable({});
        platform::SetProgramMenuBar(nullptr);
        LCommander::SetTarget(nullptr);
        WindowFixture::TearDown();
        app_.reset();
        gApplication = nullptr;
    }

    // Sends a key press to the widget as the window system would.
    static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(widget, &press);
    }

    static QWidget* ClientOf(LWindow* window) { return platform::ClientWidgetOf(*window->GetHostWindow()); }

    std::unique_ptr<KeyRoutingApplication> app_;
    std::unique_ptr<LMenuBarRegistry> registry_;
};

TEST_F(KeyRouting, AcceleratorsAndDialogKeysByWindow)
{
    auto* document = new LWindow(Info(kDocument, 2));
    auto* palette = new LWindow(Info(kPalette, 1));
    document->Show();
    palette->Show();
    LCommander::SwitchTarget(document);
    // Qt's own dialogs (file chooser, colour picker) are windows of their
    // own, even when one of ours is their parent.
    QFileDialog chooser(platform::FrameWidgetOf(*document->GetHostWindow()));
    chooser.setOption(QFileDialog::DontUseNativeDialog);

    Press(ClientOf(document), Qt::Key_Z, Qt::ControlModifier);
    Press(ClientOf(palette), Qt::Key_Z, Qt::ControlModifier);
    Press(&chooser, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app_->commands, (std::vector<std::int32_t> {111, 111}));
    EXPECT_EQ(app_->parameters, (std::vector<std::int32_t> {0, 0}));
    EXPECT_TRUE(app_->keys.empty());

    // A disabled command takes the key and does nothing.
    app_->undoEnabled = false;
    Press(ClientOf(document), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app_->commands.size(), 2u);
    EXPECT_TRUE(app_->keys.empty());

    // Without a modal window, Return is an ordinary key for the target.
    Press(ClientOf(document), Qt::Key_Return);
    ASSERT_EQ(app_->keys.size(), 1u);
    EXPECT_EQ(app_->keys[0] & 0xFF, 13u);
}

// The active window that claims a chord gets it as a key before the
// accelerator table; other windows, and other chords, leave it to the
// table.
TEST_F(KeyRouting, TheActiveWindowClaimsItsChordsBeforeTheAccelerators)
{
    auto* document = new RecordingWindow(Info(kDocument, 2));
    auto* claiming = new ChordClaimingWindow(Info(kDocument, 2));
    document->Show();
    claiming->Show();
    system_.RequestActivation(claiming->GetHostWindow());
    ASSERT_EQ(GetActiveWindow(), claiming);
    LCommander::SwitchTarget(claiming);

    Press(ClientOf(claiming), Qt::Key_Z, Qt::ControlModifier);
    Press(ClientOf(claiming), Qt::Key_F3);
    EXPECT_EQ(app_->commands, (std::vector<std::int32_t> {3003}));
    ASSERT_EQ(claiming->keys.size(), 1u);
    EXPECT_EQ(claiming->keys[0] & 0xFF, 26u) << "Control+Z's control code";

    system_.RequestActivation(document->GetHostWindow());
    LCommander::SwitchTarget(document);
    Press(ClientOf(document), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app_->commands, (std::vector<std::int32_t> {3003, 111}));
    EXPECT_TRUE(document->keys.empty());
}

TEST_F(KeyRouting, TheActiveModalWindowTakesReturnAndEscape)
{
    auto* document = new LWindow(Info(kDocument, 2));
    document->Show();
    LCommander::SwitchTarget(document);
    auto* modal = new RecordingWindow(Info(kDialog, 0));
    modal->Show();
    system_.RequestActivation(modal->GetHostWindow());
    ASSERT_EQ(GetActiveModalWindow(), modal);

    Press(ClientOf(modal), Qt::Key_Return);
    Press(ClientOf(modal), Qt::Key_Enter, Qt::KeypadModifier);
    Press(ClientOf(modal), Qt::Key_Escape);
    Press(ClientOf(modal), Qt::Key_F3);
    EXPECT_EQ(modal->keys, (std::vector<std::uint32_t> {13, 13, 0x351B}));
    EXPECT_EQ(app_->commands, (std::vector<std::int32_t> {3003}));
    EXPECT_TRUE(app_->keys.empty());
}

// The dialog manager presses the push button that has the keyboard focus;
// only otherwise does the window hear Return and press its default button.
TEST_F(KeyRouting, ReturnInAModalWindowPressesTheFocusedPushButton)
{
    const auto frame = [](LView* window, std::int16_t top) {
        SPaneInfo info;
        info.left = 10;
        info.top = top;
        info.width = 80;
        info.height = 20;
        info.superView = window;
        return info;
    };
    const auto widget = [](LNativeControl* control) { return platform::WidgetOf(*control->GetNativeControl()); };
    MessageRecorder recorder;

    // In a window that is not modal, Return stays a key for the target.
    auto* document = new RecordingWindow(Info(kDocument, 2));
    auto* apply = new LPushButton(frame(document, 10), 904, 0, 0, 0, LPascalString255("Apply"), 0, false);
    apply->AddListener(&recorder);
    document->FinishCreate();
    document->Show();
    LCommander::SwitchTarget(document);
    widget(apply)->setFocus(Qt::MouseFocusReason);
    Press(widget(apply), Qt::Key_Return);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(document->keys.size(), 1u);
    EXPECT_EQ(document->keys[0] & 0xFF, 13u);

    auto* modal = new RecordingWindow(Info(kDialog, 0));
    auto* save = new LPushButton(frame(modal, 10), 900, 0, 0, 0, LPascalString255("Save"), 0, true);
    auto* dontSave = new LPushButton(frame(modal, 40), 902, 0, 0, 0, LPascalString255("Don't Save"), 0, false);
    auto* remember = new LCheckBox(frame(modal, 70), 903, 0, 0, 1, LPascalString255("Remember"), 0);
    save->AddListener(&recorder);
    dontSave->AddListener(&recorder);
    modal->FinishCreate();
    modal->Show();
    system_.RequestActivation(modal->GetHostWindow());
    ASSERT_EQ(GetActiveModalWindow(), modal);

    struct Case {
        LNativeControl* focus;
        Qt::Key key;
        std::vector<std::int32_t> messages;
        std::vector<std::uint32_t> windowKeys;
    };
    const std::vector<Case> cases {
        {dontSave, Qt::Key_Return, {902}, {}},
        {dontSave, Qt::Key_Enter, {902}, {}},
        {save, Qt::Key_Return, {900}, {}},
        {remember, Qt::Key_Return, {}, {13}},   // not a push button: the window presses its default button
        {dontSave, Qt::Key_Escape, {}, {0x351B}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.key));
        recorder.messages.clear();
        modal->keys.clear();
        widget(each.focus)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(platform::FrameWidgetOf(*modal->GetHostWindow())->focusWidget(), widget(each.focus));
        Press(widget(each.focus), each.key, each.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(recorder.messages, each.messages);
        EXPECT_EQ(modal->keys, each.windowKeys);
    }
}

} // namespace
