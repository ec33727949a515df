#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/attachment.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/commands/undoable_action.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"

namespace {

// A commander that obeys one command, answers its status, and writes its
// hooks into the log as "name:hook ".
class TestCommander : public LCommander {
public:
    TestCommander(std::string name, std::string& log, LCommander* superCommander)
        : LCommander(superCommander), name_(std::move(name)), log_(log)
    {
    }

    std::int32_t command = 0;
    bool allowsTargetChange = true;
    bool quits = true;

    bool ObeyCommand(std::int32_t number, void* param) override
    {
        if (command != 0 && number == command) {
            Write("obey" + std::to_string(number));
            return true;
        }
        return LCommander::ObeyCommand(number, param);
    }

    void FindCommandStatus(std::int32_t number, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override
    {
        if (command != 0 && number == command) {
            enabled = true;
            usesMark = true;
            mark = '*';
            return;
        }
        LCommander::FindCommandStatus(number, enabled, usesMark, mark, name);
    }

    bool AttemptQuitSelf(platform::FourCC) override
    {
        Write("quit");
        return quits;
    }

    bool AllowTargetChange(LCommander* newTarget) override
    {
        return allowsTargetChange && LCommander::AllowTargetChange(newTarget);
    }

    void BecomeTarget() override { Write("become"); }
    void StopBeingTarget() override { Write("stop"); }

private:
    void Write(const std::string& what) { log_ += name_ + ":" + what + " "; }

    std::string name_;
    std::string& log_;
};

// Writes "redo ", "commit " and "deleted ", and throws the codes it is given.
class TestAction : public LUndoableAction {
public:
    TestAction(std::string& log, std::int32_t redoError = 0, std::int32_t commitError = 0)
        : LUndoableAction(150, 1), log_(log), redoError_(redoError), commitError_(commitError)
    {
    }
    ~TestAction() override { log_ += "deleted "; }

    void Redo() override
    {
        log_ += "redo ";
        platform::ThrowIfError(redoError_);
    }
    void Commit() override
    {
        log_ += "commit ";
        platform::ThrowIfError(commitError_);
    }

protected:
    void RedoSelf() override {}
    void UndoSelf() override {}

private:
    std::string& log_;
    std::int32_t redoError_;
    std::int32_t commitError_;
};

// An attachment that answers a fixed flag for its message and, for posted
// actions, keeps the action.
class KeepingAttachment : public LAttachment {
public:
    KeepingAttachment(std::int32_t message, bool executeHost) : LAttachment(message, executeHost) {}

    std::unique_ptr<LUndoableAction> kept;
    std::int32_t statusCommand = 0;

protected:
    void ExecuteSelf(std::int32_t message, void* param) override
    {
        if (message == kMsgAttachPostAction) {
            kept.reset(static_cast<LUndoableAction*>(param));
        } else if (message == kMsgAttachCommandStatus) {
            auto* status = static_cast<SCommandStatus*>(param);
            statusCommand = status->command;
            *status->enabled = true;
        }
    }
};

// The code a call throws, or 0.
std::int32_t CodeThrownBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::CodeException& exception) {
        return exception.Code();
    }
    return 0;
}

// app
//   A
//     a1
//       a2
//     a3
//   B
//     b1
struct Tree {
    Tree()
    {
        gDefaultSuperCommander = nullptr;
        app = new TestCommander("app", log, nullptr);
        A = new TestCommander("A", log, app);
        a1 = new TestCommander("a1", log, A);
        a2 = new TestCommander("a2", log, a1);
        a3 = new TestCommander("a3", log, A);
        B = new TestCommander("B", log, app);
        b1 = new TestCommander("b1", log, B);
    }
    ~Tree()
    {
        delete app;
        EXPECT_EQ(gTarget, nullptr);
        EXPECT_EQ(gDefaultSuperCommander, nullptr);
    }

    // The duty states of app, A, a1, a2, a3, B, b1.
    std::string Duty() const
    {
        std::string states;
        for (const LCommander* commander : {app, A, a1, a2, a3, B, b1}) {
            states += static_cast<char>('0' + commander->GetDutyState());
        }
        return states;
    }

    std::string TakeLog()
    {
        std::string taken;
        taken.swap(log);
        return taken;
    }

    std::string log;
    TestCommander* app;
    TestCommander* A;
    TestCommander* a1;
    TestCommander* a2;
    TestCommander* a3;
    TestCommander* B;
    TestCommander* b1;
};

struct Scenario {
    const char* name;
    std::function<void(Tree& tree)> run;
};

const std::vector<Scenario> kScenarios = {
    {"the first target puts its chain on duty and raises the status flag",
     [](Tree& t) {
         LCommander::SetUpdateCommandStatus(false);
         EXPECT_TRUE(LCommander::SwitchTarget(t.a2));
         EXPECT_EQ(t.Duty(), "2222000");
         EXPECT_TRUE(t.a2->IsTarget());
         EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
         EXPECT_EQ(t.TakeLog(), "a2:become ");
     }},
    {"switching within one window keeps the window on duty",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a1);
         t.TakeLog();
         EXPECT_TRUE(LCommander::SwitchTarget(t.a3));
         EXPECT_EQ(t.Duty(), "2200200");
         EXPECT_EQ(t.TakeLog(), "a1:stop a3:become ");
         EXPECT_TRUE(LCommander::SwitchTarget(t.a2));
         EXPECT_EQ(t.Duty(), "2222000");
         EXPECT_TRUE(LCommander::SwitchTarget(t.a1));
         EXPECT_EQ(t.Duty(), "2220000");
     }},
    {"switching across windows leaves the old inner chain latent; RestoreTarget finds it",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a2);
         LCommander::SwitchTarget(t.b1);
         EXPECT_EQ(t.Duty(), "2011022");
         EXPECT_EQ(t.A->GetLatentSub(), t.a1);
         t.TakeLog();
         t.A->RestoreTarget();
         EXPECT_EQ(gTarget, t.a2);
         EXPECT_EQ(t.Duty(), "2222001");
         EXPECT_EQ(t.TakeLog(), "b1:stop a2:become ");
     }},
    {"making nothing the target leaves a latent way back from the root",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a2);
         EXPECT_TRUE(LCommander::SwitchTarget(nullptr));
         EXPECT_EQ(gTarget, nullptr);
         EXPECT_EQ(t.Duty(), "0111000");
         t.app->RestoreTarget();
         EXPECT_EQ(gTarget, t.a2);
         EXPECT_EQ(t.Duty(), "2222000");
     }},
    {"SetLatentSub redirects the way back of an inactive window",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a2);
         LCommander::SwitchTarget(t.b1);
         t.A->SetLatentSub(t.a3);
         EXPECT_EQ(t.A->GetLatentSub(), t.a3);
         t.A->RestoreTarget();
         EXPECT_EQ(gTarget, t.a3);
         t.B->SetLatentSub(t.b1);
         EXPECT_EQ(t.B->GetDutyState(), LCommander::kDutyOff);
     }},
    {"the nearest on-duty commander refuses the change: nothing changes",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a1);
         t.A->allowsTargetChange = false;
         t.TakeLog();
         EXPECT_FALSE(LCommander::SwitchTarget(t.a3));
         EXPECT_EQ(gTarget, t.a1);
         EXPECT_EQ(t.Duty(), "2220000");
         EXPECT_EQ(t.TakeLog(), "");
         EXPECT_TRUE(LCommander::SwitchTarget(t.b1));
     }},
    {"an unhandled command answers false and an unanswered status question disabled and unmarked",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a2);
         EXPECT_FALSE(t.a2->ProcessCommand(5000, nullptr));
         bool enabled = true;
         bool usesMark = true;
         std::uint16_t mark = 'x';
         LPascalString255 name("Keep");
         t.a2->ProcessCommandStatus(5000, enabled, usesMark, mark, name);
         EXPECT_FALSE(enabled);
         EXPECT_FALSE(usesMark);
         EXPECT_EQ(mark, 'x');
         EXPECT_EQ(name, LPascalString255("Keep"));
     }},
    {"a command and its status travel up to the commander that handles them",
     [](Tree& t) {
         t.A->command = 300;
         t.TakeLog();
         EXPECT_TRUE(t.a2->ProcessCommand(300, nullptr));
         EXPECT_EQ(t.TakeLog(), "A:obey300 ");
         bool enabled = false;
         bool usesMark = false;
         std::uint16_t mark = 0;
         LPascalString255 name;
         t.a2->ProcessCommandStatus(300, enabled, usesMark, mark, name);
         EXPECT_TRUE(enabled);
         EXPECT_EQ(mark, '*');
     }},
    {"an attachment refusing the host's action: ProcessCommand answers true without ObeyCommand",
     [](Tree& t) {
         t.a2->command = 300;
         t.a2->AddAttachment(new KeepingAttachment(300, false));
         t.TakeLog();
         EXPECT_TRUE(t.a2->ProcessCommand(300, nullptr));
         EXPECT_EQ(t.TakeLog(), "");
     }},
    {"status attachments see the command and may answer for the host",
     [](Tree& t) {
         auto* attachment = new KeepingAttachment(kMsgAttachCommandStatus, false);
         t.A->AddAttachment(attachment);
         bool enabled = false;
         bool usesMark = true;
         std::uint16_t mark = 0;
         LPascalString255 name;
         t.a2->ProcessCommandStatus(777, enabled, usesMark, mark, name);
         EXPECT_TRUE(enabled);
         EXPECT_TRUE(usesMark);
         EXPECT_EQ(attachment->statusCommand, 777);
     }},
    {"keys travel up and stop at an attachment that refuses the host's action",
     [](Tree& t) {
         platform::ToolboxEvent key;
         key.message = 'k';
         EXPECT_FALSE(t.a2->ProcessKeyPress(key));
         t.A->AddAttachment(new KeepingAttachment(kMsgAttachKeyPress, false));
         EXPECT_TRUE(t.a2->ProcessKeyPress(key));
     }},
    {"synthetic command numbers",
     [](Tree&) {
         std::int16_t menu = 0;
         std::int16_t item = 0;
         EXPECT_TRUE(LCommander::IsSyntheticCommand(-((700 << 16) | 3), menu, item));
         EXPECT_EQ(menu, 700);
         EXPECT_EQ(item, 3);
         EXPECT_FALSE(LCommander::IsSyntheticCommand(-5, menu, item));
         EXPECT_EQ(menu, 0);
         EXPECT_EQ(item, 5);
         EXPECT_FALSE(LCommander::IsSyntheticCommand(5, menu, item));
         EXPECT_FALSE(LCommander::IsSyntheticCommand(INT32_MIN, menu, item));
     }},
    {"AttemptQuit stops at the first refusal",
     [](Tree& t) {
         t.a1->quits = false;
         t.TakeLog();
         EXPECT_FALSE(t.app->AttemptQuit(platform::MakeFourCC("ask ")));
         EXPECT_EQ(t.TakeLog(), "a2:quit a1:quit ");
         t.a1->quits = true;
         EXPECT_TRUE(t.app->AttemptQuit(platform::MakeFourCC("ask ")));
         EXPECT_EQ(t.TakeLog(), "a2:quit a1:quit a3:quit A:quit b1:quit B:quit app:quit ");
     }},
    {"deleting the target moves the target to its super-commander",
     [](Tree& t) {
         LCommander::SwitchTarget(t.a2);
         t.TakeLog();
         delete t.a2;
         t.a2 = nullptr;
         EXPECT_EQ(gTarget, t.a1);
         EXPECT_TRUE(t.a1->IsOnDuty());
         EXPECT_EQ(t.a1->GetSubCommanders().Count(), 0);
         EXPECT_EQ(t.TakeLog(), "a1:become ");
         delete t.A;
         EXPECT_EQ(gTarget, t.app);
         EXPECT_EQ(t.app->GetSubCommanders().Count(), 1);
         EXPECT_EQ(t.TakeLog(), "a1:stop app:become ");
     }},
    {"deleting a target set without the duty chain leaves no dangling target",
     [](Tree& t) {
         LCommander::SetTarget(t.b1);
         delete t.b1;
         EXPECT_EQ(gTarget, t.B);
         LCommander::SwitchTarget(nullptr);
     }},
    {"the default super-commander is the commander built last",
     [](Tree& t) {
         gDefaultSuperCommander = t.B;
         auto* joined = new TestCommander("c", t.log, gDefaultSuperCommander);
         auto* next = new LCommander;
         EXPECT_EQ(joined->GetSuperCommander(), t.B);
         EXPECT_EQ(next->GetSuperCommander(), joined);
         EXPECT_EQ(gDefaultSuperCommander, next);
         gApplication = t.app;
         delete joined;
         EXPECT_EQ(gDefaultSuperCommander, nullptr);
     }},
    {"a posted action that nothing keeps is carried out at the root and deleted",
     [](Tree& t) {
         t.TakeLog();
         t.a2->PostAction(new TestAction(t.log));
         EXPECT_EQ(t.TakeLog(), "redo commit deleted ");
         t.a2->PostAction(nullptr);
     }},
    {"the root rethrows every error code after deleting the action",
     [](Tree& t) {
         t.TakeLog();
         EXPECT_EQ(CodeThrownBy([&] { t.a2->PostAction(new TestAction(t.log, platform::kErrOutOfMemory)); }), -108);
         EXPECT_EQ(t.TakeLog(), "redo deleted ");
         EXPECT_EQ(CodeThrownBy([&] { t.a2->PostAction(new TestAction(t.log, 0, 0x00010000)); }), 0x00010000);
         EXPECT_EQ(t.TakeLog(), "redo commit deleted ");
     }},
    {"an attachment that keeps a posted action stops it on its way up",
     [](Tree& t) {
         auto* keeper = new KeepingAttachment(kMsgAttachPostAction, false);
         t.A->AddAttachment(keeper);
         t.TakeLog();
         auto* action = new TestAction(t.log);
         t.a2->PostAction(action);
         EXPECT_EQ(keeper->kept.get(), action);
         EXPECT_EQ(t.TakeLog(), "");
     }},
};

TEST(Commander, ScenarioTable)
{
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        Tree tree;
        scenario.run(tree);
    }
    EXPECT_EQ(gApplication, nullptr);
}

} // namespace
