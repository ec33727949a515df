/*
 * Checks how the event dispatcher passes events, menu updates and menu choices to the commander
 * chain. The fixture builds a plain commander as the application and puts a StatusTarget below it
 * on duty, so status questions and commands arrive at an object that records them. The menu tests
 * build a menu model, mirror it into real Qt menu bars, and compare the resulting actions after
 * UpdateMenus or after a menu opens. The update flag, the target, the default super commander and
 * the stack of dispatchers are shared by the whole process, so each test relies on finding them
 * reset.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/attachment.h"
#include "framework/commands/commander.h"
#include "framework/application/event_dispatcher.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "framework/windows/window_layering.h"
#include "platform/menu_model.h"
#include "platform/qt/menu_model_qt.h"
#include "platform/widget_application.h"
#include "tests/support/menu_items.h"

namespace {

using platform::Menu;
using platform::MenuItem;
using platform::MenuRef;
using menu_items::Plain;
using menu_items::Opening;
using menu_items::MenuOf;

// Answers status questions from a table and records the commands it gets,
// with their parameter and whether the update flag was raised.
class StatusTarget : public LCommander {
public:
    struct Status {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
    };
    struct Received {
        std::int32_t command;
        std::int32_t parameter;
        bool flagRaised;
    };

    explicit StatusTarget(LCommander* super) : LCommander(super) {}

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override
    {
        // Logged before the lookup, so questions that the table cannot answer are also seen.
        asked.push_back(command);
        const auto found = table.find(command);
        if (found == table.end()) {
            // A command without an entry gets the base class's answer; the menu test relies on
            // this leaving the item disabled.
            LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
            return;
        }
        enabled = found->second.enabled;
        usesMark = found->second.usesMark;
        mark = found->second.mark;
        name = found->second.name.c_str();
    }

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        // The parameter is read as a 32-bit integer, so a command sent here must come with a valid
        // pointer. The flag is read now because its state during the command is what the test is
        // after.
        received.push_back({command, *static_cast<std::int32_t*>(param), GetUpdateCommandStatus()});
        return true;
    }

    std::map<std::int32_t, Status> table;
    std::vector<std::int32_t> asked;
    std::vector<Received> received;
};

std::vector<QAction*> ActionsOf(const QWidget& widget)
{
    const QList<QAction*> actions = widget.actions();
    // Copies the list but not the actions, which stay the widget's own and must not be used after
    // it is gone.
    return {actions.begin(), actions.end()};
}

class EventDispatcherTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made; one for the whole suite is
    // enough.
    static void SetUpTestSuite() { platform::EnsureWidgetApplication(); }

    void SetUp() override
    {
        // Menus are numbered from a fixed start in each test, so the synthetic command numbers,
        // which contain the menu number, can be written out as constants.
        LMenu::ResetMenuIDCounter();
        gDefaultSuperCommander = nullptr;
        app_ = std::make_unique<LCommander>(nullptr);
        gApplication = app_.get();
        target_ = new StatusTarget(app_.get());
        LCommander::SwitchTarget(target_);
        // Cleared after the switch, so each test starts with the flag down whatever the switch did
        // to it.
        LCommander::SetUpdateCommandStatus(false);
    }

    void TearDown() override
    {
        // The chain is taken off duty while its commanders still exist.
        LCommander::SwitchTarget(nullptr);
        app_.reset();
        // Cleared together with the default super commander and the target, so that no global is
        // left pointing at the destroyed commander.
        gApplication = nullptr;
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetProgramMenuBar(nullptr);
        platform::FlushDeferredReleases();
    }

    std::unique_ptr<LCommander> app_;
    StatusTarget* target_ = nullptr;
};

// Construction makes a dispatcher current and remembers the one before; destruction makes that one
// current again. Nested scopes therefore have to end in reverse order, as they do here.
TEST_F(EventDispatcherTest, DispatchersStackInConstructionOrder)
{
    EXPECT_EQ(LEventDispatcher::GetCurrentDispatcher(), nullptr);
    {
        LEventDispatcher bottom;
        EXPECT_EQ(LEventDispatcher::GetCurrentDispatcher(), &bottom);
        EXPECT_EQ(bottom.GetPreviousDispatcher(), nullptr);
        {
            LEventDispatcher modal;
            EXPECT_EQ(LEventDispatcher::GetCurrentDispatcher(), &modal);
            EXPECT_EQ(modal.GetPreviousDispatcher(), &bottom);
        }
        EXPECT_EQ(LEventDispatcher::GetCurrentDispatcher(), &bottom);
    }
    EXPECT_EQ(LEventDispatcher::GetCurrentDispatcher(), nullptr);
}

// Notes its name when run; lets the host act or not.
class OrderAttachment : public LAttachment {
public:
    // With executeHost false the attachment runs but refuses the message, which ends the chain.
    OrderAttachment(std::vector<std::string>& log, std::string name, bool executeHost)
        : LAttachment(kMsgAttachAnyMessage, executeHost), log_(log), name_(std::move(name))
    {
    }

protected:
    void ExecuteSelf(std::int32_t, void*) override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(EventDispatcherTest, AttachmentsOfThePreviousDispatcherComeFirst)
{
    // Declared before the dispatchers, so it is destroyed after them and the attachments'
    // references stay valid.
    std::vector<std::string> log;
    LEventDispatcher bottom;
    LEventDispatcher modal;
    bottom.AddAttachment(new OrderAttachment(log, "application", true));
    modal.AddAttachment(new OrderAttachment(log, "dialog", true));
    EXPECT_TRUE(modal.ExecuteDispatcherAttachments(5, nullptr));
    EXPECT_EQ(log, (std::vector<std::string> {"application", "dialog"}));

    log.clear();
    // It runs after the other attachment of the same dispatcher. Its refusal keeps the dialog's
    // attachment from running, so "dialog" is missing from the log.
    bottom.AddAttachment(new OrderAttachment(log, "refusing", false));
    EXPECT_FALSE(modal.ExecuteDispatcherAttachments(5, nullptr));
    EXPECT_EQ(log, (std::vector<std::string> {"application", "refusing"}));
}

class CountingIdler : public LPeriodical {
public:
    void SpendTime(const platform::ToolboxEvent&) override { ++calls; }
    int calls = 0;
};

TEST_F(EventDispatcherTest, OSEventsIdleResumeAndSuspend)
{
    LEventDispatcher dispatcher;
    CountingIdler idler;
    idler.StartIdling();
    platform::ToolboxEvent event;
    event.kind = platform::kOSEvent;
    event.message = 0xFA000000;
    // This message gives the idlers time once. The count is still 1 at the end, so suspend and
    // resume give them none.
    dispatcher.HandleOSEvent(event);
    EXPECT_EQ(idler.calls, 1);

    // The suspend and resume messages differ only in the lowest bit.
    event.message = 0x01000000;   // suspend
    dispatcher.HandleOSEvent(event);
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
    EXPECT_FALSE(target_->IsOnDuty());

    // Lowered first, so that a raised flag afterwards can only come from the resume.
    LCommander::SetUpdateCommandStatus(false);
    event.message = 0x01000001;   // resume
    dispatcher.HandleOSEvent(event);
    EXPECT_EQ(LCommander::GetTarget(), target_);
    EXPECT_TRUE(target_->IsOnDuty());
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
    EXPECT_EQ(idler.calls, 1);
    // With no window to bring back, the suspended state still ends, so a
    // window shown afterwards can activate.
    EXPECT_FALSE(IsSuspended());
}

TEST_F(EventDispatcherTest, KeysGoToTheTargetAndMenuRequestsRaiseTheFlag)
{
    struct KeyTarget : LCommander {
        using LCommander::LCommander;
        bool HandleKeyPress(const platform::ToolboxEvent& event) override
        {
            // Only the message is kept, since it is what tells the two keys apart.
            keys.push_back(event.message);
            return true;
        }
        std::vector<std::uint32_t> keys;
    };
    auto* keys = new KeyTarget(app_.get());
    LCommander::SwitchTarget(keys);
    LEventDispatcher dispatcher;
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = 'q';
    event.modifiers = platform::kModifierAltCommand;   // a command key still reaches the target
    dispatcher.HandleKeyDown(event);
    event.message = 'r';
    // The same event is used again, so the command modifier is still set for the repeated key.
    dispatcher.HandleAutoKey(event);
    EXPECT_EQ(keys->keys, (std::vector<std::uint32_t> {'q', 'r'}));
    dispatcher.RequestMenuUpdate();
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
}

TEST_F(EventDispatcherTest, UpdateMenusFollowsTheTargetInEveryWindowsBar)
{
    // One item per rule: command 0 is disabled, 5 loses its mark, 6 gets a new text, -1 is asked
    // by its position, and -7 keeps the state it has.
    MenuRef edit = MenuOf({Plain("Inert", 0), Plain("Marked", 5, platform::kMenuItemChecked), Plain("Named", 6),
                           Plain("Synthetic", -1), Plain("Left", -7)});
    // "Odd" keeps its own state; being checked, it is not plain enabled.
    MenuRef dead = MenuOf({Plain("Off", 8), Plain("Odd", -9, platform::kMenuItemChecked), Plain("Lone", -1)});
    LMenuBarRegistry registry(MenuOf({Opening("Edit", edit), Opening("Dead", dead)}));
    // Two bars mirror one model, as two windows would, so an update of the model has to show in
    // both.
    std::unique_ptr<QMenuBar> first(platform::MakeMenuBarMirror(registry.GetMenuBar()));
    std::unique_ptr<QMenuBar> second(platform::MakeMenuBarMirror(registry.GetMenuBar()));
    // Uses a mark, but the mark is 0, so the item that starts out checked must become unchecked.
    target_->table[5] = {true, true, 0, ""};
    target_->table[6] = {true, false, 0, "Renamed"};
    // The number for menu 0, item 4 is -((0 << 16) + 4) = -4. Items count from 1 here, while the
    // action list below counts from 0.
    target_->table[-((0 << 16) + 4)] = {true, false, 0, ""};
    LEventDispatcher dispatcher;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        dispatcher.UpdateMenus();
        for (QMenuBar* bar : {first.get(), second.get()}) {
            const std::vector<QAction*> menus = ActionsOf(*bar);
            ASSERT_EQ(menus.size(), 2u);
            const std::vector<QAction*> items = ActionsOf(*menus[0]->menu());
            EXPECT_FALSE(items[0]->isEnabled());
            EXPECT_TRUE(items[1]->isEnabled());
            EXPECT_FALSE(items[1]->isChecked());
            EXPECT_EQ(items[2]->text(), QString("Renamed"));
            EXPECT_TRUE(items[3]->isEnabled());
            EXPECT_TRUE(items[4]->isEnabled());
            // No item in this menu is plainly enabled, and all three have to appear disabled,
            // including the one whose own state is kept.
            for (QAction* item : ActionsOf(*menus[1]->menu())) {
                EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
            }
        }
        // Puts the old text back, so the second pass only succeeds if the name is applied again.
        // The index is 2 because the model counts from 0.
        edit->SetText(2, "Named");   // the name replaces the text on every update
    }
    // The menus' own statuses were asked with their item-0 numbers.
    EXPECT_NE(std::find(target_->asked.begin(), target_->asked.end(), -(1 << 16)), target_->asked.end());

    // Choosing: the command, or the synthetic number, with a zero parameter
    // and the flag raised.
    const std::vector<QAction*> items = ActionsOf(*ActionsOf(*second)[0]->menu());
    // Lowered so that the raised flag seen with the first command must come from choosing the
    // item.
    LCommander::SetUpdateCommandStatus(false);
    items[1]->trigger();
    items[3]->trigger();
    // Triggering a disabled action does nothing in Qt, so only two commands arrive.
    items[0]->trigger();   // inert: nothing
    ASSERT_EQ(target_->received.size(), 2u);
    EXPECT_EQ(target_->received[0].command, 5);
    EXPECT_EQ(target_->received[1].command, -4);
    for (const StatusTarget::Received& received : target_->received) {
        EXPECT_EQ(received.parameter, 0);
        EXPECT_TRUE(received.flagRaised);
    }
}

TEST_F(EventDispatcherTest, OpeningAMenuUpdatesOnlyWhenTheFlagIsRaised)
{
    MenuRef file = MenuOf({Plain("Save", 3)});
    LMenuBarRegistry registry(MenuOf({Opening("File", file)}));
    std::unique_ptr<QMenuBar> bar(platform::MakeMenuBarMirror(registry.GetMenuBar()));
    QMenu* menu = ActionsOf(*bar)[0]->menu();
    LEventDispatcher dispatcher;
    // The signal is sent by hand, so the menu does not have to be shown on a screen.
    emit menu->aboutToShow();
    EXPECT_TRUE(target_->asked.empty());
    LCommander::SetUpdateCommandStatus(true);
    // Entered only now, so the item can become enabled only through the second opening.
    target_->table[3] = {true, false, 0, ""};
    emit menu->aboutToShow();
    EXPECT_NE(std::find(target_->asked.begin(), target_->asked.end(), 3), target_->asked.end());
    EXPECT_TRUE(ActionsOf(*menu)[0]->isEnabled());
    // The update lowers the flag again, so opening another menu straight away would not repeat the
    // work.
    EXPECT_FALSE(LCommander::GetUpdateCommandStatus());
}

} // namespace
