#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <vector>

#include "framework/controls/edit_field.h"
#include "framework/controls/native_buttons.h"
#include "framework/controls/scroll_bar.h"
#include "framework/commands/tab_group.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

// The target: keeps the characters of the keys that reach it.
class KeyTarget : public LCommander {
public:
    KeyTarget() : LCommander(nullptr) {}
    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        characters.push_back(event.message & 0xFF);
        return true;
    }
    std::vector<std::uint32_t> characters;
};

class TabTraversal : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        target_ = std::make_unique<KeyTarget>();
    }

    void TearDown() override
    {
        LCommander::SwitchTarget(nullptr);
        WindowFixture::TearDown();
        target_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window of the layer with, in this order: push button, scroll bar,
    // check box, disabled push button, radio button, hidden push button.
    LWindow* MakeWindow(std::int16_t layer)
    {
        auto* window = new LWindow(Info(layer == 0 ? window_test::kDialog : window_test::kDocument, layer));
        stopPanes_.clear();
        stopPanes_.push_back(new LPushButton(Frame(window, 0), 0, 0, 0, 0, LPascalString255("One"), 0, false));
        new LScrollBar(Frame(window, 1), 0, 0, 0, 10, nullptr);
        stopPanes_.push_back(new LCheckBox(Frame(window, 2), 0, 0, 0, 1, LPascalString255("Two"), 0));
        SPaneInfo disabled = Frame(window, 3);
        disabled.enabled = false;
        new LPushButton(disabled, 0, 0, 0, 0, LPascalString255("Off"), 0, false);
        stopPanes_.push_back(new LRadioButton(Frame(window, 4), 0, 0, 0, 1, LPascalString255("Three"), 0));
        SPaneInfo hidden = Frame(window, 5);
        hidden.visible = false;
        new LPushButton(hidden, 0, 0, 0, 0, LPascalString255("Hidden"), 0, false);
        window->FinishCreate();
        window->Show();
        stops_.clear();
        for (LNativeControl* control : stopPanes_) {
            stops_.push_back(platform::WidgetOf(*control->GetNativeControl()));
        }
        return window;
    }

    // Rows inside the 100-pixel-high window: a pane outside it keeps its
    // widget hidden.
    static SPaneInfo Frame(LView* window, std::int32_t row)
    {
        SPaneInfo info;
        info.width = 80;
        info.height = 14;
        info.left = 10;
        info.top = 2 + row * 16;
        info.superView = window;
        return info;
    }

    static QWidget* FocusOf(LWindow* window) { return platform::FrameWidgetOf(*window->GetHostWindow())->focusWidget(); }

    // Tab (Shift-Tab when backwards) to the widget with the focus, else to
    // the client area, as the window system sends it.
    static void PressTab(LWindow* window, bool backwards = false)
    {
        QWidget* receiver = FocusOf(window);
        if (receiver == nullptr) {
            receiver = platform::ClientWidgetOf(*window->GetHostWindow());
        }
        QKeyEvent press(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &press);
    }

    std::unique_ptr<KeyTarget> target_;
    std::vector<LNativeControl*> stopPanes_;
    std::vector<QWidget*> stops_;
};

TEST_F(TabTraversal, InAModalWindowTabVisitsTheControlsInCreationOrder)
{
    LWindow* dialog = MakeWindow(0);
    LCommander::SwitchTarget(target_.get());
    ASSERT_EQ(FocusOf(dialog), nullptr);

    std::vector<QWidget*> visited;
    for (int step = 0; step < 4; ++step) {
        PressTab(dialog);
        visited.push_back(FocusOf(dialog));
    }
    EXPECT_EQ(visited, (std::vector<QWidget*> {stops_[0], stops_[1], stops_[2], stops_[0]}))
            << "scroll bars, disabled and hidden controls are passed by; the end wraps";

    visited.clear();
    for (int step = 0; step < 2; ++step) {
        PressTab(dialog, true);
        visited.push_back(FocusOf(dialog));
    }
    EXPECT_EQ(visited, (std::vector<QWidget*> {stops_[2], stops_[1]}));
    EXPECT_TRUE(target_->characters.empty()) << "Tab never reaches the framework there";
}

TEST_F(TabTraversal, ElsewhereTabGoesToTheTargetAndTheFocusStays)
{
    LWindow* document = MakeWindow(2);
    LCommander::SwitchTarget(target_.get());

    PressTab(document);
    EXPECT_EQ(FocusOf(document), nullptr);
    stops_[1]->setFocus(Qt::MouseFocusReason);   // a click gave the check box the focus
    PressTab(document);
    PressTab(document, true);
    EXPECT_EQ(FocusOf(document), stops_[1]);
    EXPECT_EQ(target_->characters, (std::vector<std::uint32_t> {9, 9, 9}));
}

TEST_F(TabTraversal, AFocusedControlThatGoesAwayHandsTheFocusToTheClientArea)
{
    for (const std::int16_t layer : {0, 2}) {
        SCOPED_TRACE(layer);
        LWindow* window = MakeWindow(layer);
        LCommander::SwitchTarget(target_.get());
        target_->characters.clear();
        stops_[0]->setFocus(Qt::MouseFocusReason);
        stopPanes_[0]->Disable();
        EXPECT_EQ(FocusOf(window), platform::ClientWidgetOf(*window->GetHostWindow()))
                << "keys keep reaching the framework, which decides the target";
        PressTab(window);
        if (layer == 0) {
            EXPECT_EQ(FocusOf(window), stops_[1]) << "Tab goes on from the client area to the first tab stop";
            EXPECT_TRUE(target_->characters.empty());
        } else {
            EXPECT_EQ(target_->characters, (std::vector<std::uint32_t> {9}));
        }
        delete window;
    }
}

TEST_F(TabTraversal, FieldsAndButtonsInAModalDialogTheTabGroupElsewhere)
{
    for (const std::int16_t layer : {0, 2}) {
        SCOPED_TRACE(layer);
        auto* window = new LWindow(Info(layer == 0 ? window_test::kDialog : window_test::kDocument, layer));
        auto* group = new LTabGroup(window);
        const auto field = [&](std::int32_t row) {
            auto* made = new LEditField(Frame(window, row), LPascalString255("text"), 0, 20, true, false, nullptr, group);
            made->FinishCreate();
            return made;
        };
        LEditField* first = field(0);
        auto* button = new LPushButton(Frame(window, 1), 0, 0, 0, 0, LPascalString255("Go"), 0, false);
        button->FinishCreate();
        LEditField* second = field(2);
        window->Show();
        QWidget* frame = platform::FrameWidgetOf(*window->GetHostWindow());
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        LCommander::SwitchTarget(first);
        const QWidget* firstWidget = platform::WidgetOf(*first->GetNativeField());
        const QWidget* secondWidget = platform::WidgetOf(*second->GetNativeField());
        ASSERT_EQ(QApplication::focusWidget(), firstWidget);

        std::vector<const QWidget*> focus;
        std::vector<LCommander*> targets;
        for (int step = 0; step < 3; ++step) {
            PressTab(window);
            focus.push_back(QApplication::focusWidget());
            targets.push_back(LCommander::GetTarget());
        }
        if (layer == 0) {
            EXPECT_EQ(focus, (std::vector<const QWidget*> {platform::WidgetOf(*button->GetNativeControl()),
                                                            secondWidget, firstWidget}));
            EXPECT_EQ(targets, (std::vector<LCommander*> {first, second, first})) << "the target follows into fields";
        } else {
            EXPECT_EQ(focus, (std::vector<const QWidget*> {secondWidget, firstWidget, secondWidget}))
                    << "the tab group passes the button by";
            EXPECT_EQ(targets, (std::vector<LCommander*> {second, first, second}));
        }
        LCommander::SwitchTarget(nullptr);
        delete window;
    }
}

} // namespace
