/*
 * Checks the undo history through a log that its actions write to, so that the order of redo,
 * undo, commit and delete can be compared as text. The history keeps its actions in one list, and
 * GetCurrent counts those at the front that are done: undo takes the last of them, redo the first
 * after them, and a successful post drops what lies beyond. The menu texts are read along the way,
 * since they name the actions that undo and redo would take next. Later tests hang the history on
 * a commander as an attachment and check how its storage is reserved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "skyview/view_action.h"
#include "tests/support/code_of.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// An action that writes what happens to it into a shared log and fails
// when told to.
class UndoLogAction : public LUndoableAction {
public:
    // The index picks the action's name from the string list: 2 reads as Scroll, 19 as Time
    // Change. With done left true, posting does not run the redo. The log is kept by reference and
    // must outlive the action, whose destructor still writes to it.
    UndoLogAction(std::vector<std::string>& log, std::string name, std::int16_t index, bool done = true)
        : LUndoableAction(kViewActionRedoStrings, index, done), log_(log), name_(std::move(name))
    {
    }
    ~UndoLogAction() override { log_.push_back("delete " + name_); }

    void Commit() override { log_.push_back("commit " + name_); }

    bool failRedo = false;
    bool failUndo = false;

protected:
    void RedoSelf() override
    {
        // Throws before the log entry is written, so a failed redo leaves no "redo" line.
        if (failRedo) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        log_.push_back("redo " + name_);
    }
    void UndoSelf() override
    {
        if (failUndo) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        log_.push_back("undo " + name_);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

struct UndoMenuTexts {
    std::string undo;
    bool undoEnabled = false;
    std::string redo;
    bool redoEnabled = false;
};

// Asks for both menu texts and checks on the way that each is the matching global text plus a tab
// and its shortcut. Both queries share one name buffer, so the undo text is copied out before the
// redo query overwrites it.
UndoMenuTexts UndoTextsOf(TUndoHistory& history)
{
    UndoMenuTexts texts;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    SCommandStatus undo{&texts.undoEnabled, &usesMark, &mark, &name, LCommander::kCmdUndo};
    history.FindUndoStatus(undo);
    texts.undo = std::string(name.Text());
    EXPECT_EQ(std::string(gUndoText.Text()) + "\tCtrl+Z", texts.undo);
    SCommandStatus redo{&texts.redoEnabled, &usesMark, &mark, &name, kCmdRedo};
    history.FindRedoStatus(redo);
    texts.redo = std::string(name.Text());
    EXPECT_EQ(std::string(gRedoText.Text()) + "\tCtrl+R", texts.redo);
    return texts;
}

class UndoHistoryTest : public ::testing::Test {
protected:
    // The returned pointer is only borrowed: it dangles once the history deletes the action, as a
    // later post or Clear can do.
    UndoLogAction* Post(const std::string& name, std::int16_t index)
    {
        auto action = std::make_unique<UndoLogAction>(log, name, index);
        UndoLogAction* raw = action.get();
        history.PostAction(std::move(action));
        return raw;
    }

    // Members are destroyed in reverse order, so the history goes first and its actions can still
    // write to the log as they are deleted.
    ProgramResources resources;
    std::vector<std::string> log;
    TUndoHistory history;
};

TEST_F(UndoHistoryTest, MenuTextsFollowPostsUndosAndRedos)
{
    UndoMenuTexts texts = UndoTextsOf(history);
    EXPECT_EQ("Can't Undo\tCtrl+Z", texts.undo);
    EXPECT_EQ("Can't Redo\tCtrl+R", texts.redo);
    EXPECT_FALSE(texts.undoEnabled);
    EXPECT_FALSE(texts.redoEnabled);

    Post("A", 2);
    Post("B", 19);
    Post("C", 5);
    texts = UndoTextsOf(history);
    EXPECT_EQ("Undo Elevation Change\tCtrl+Z", texts.undo);
    EXPECT_TRUE(texts.undoEnabled);
    EXPECT_FALSE(texts.redoEnabled);

    // Two undos take the current position from 3 to 1. A is then the last action done and B the
    // next to redo, so the texts name Scroll and Time Change.
    history.Undo();
    history.Undo();
    EXPECT_EQ(1, history.GetCurrent());
    texts = UndoTextsOf(history);
    EXPECT_EQ("Undo Scroll\tCtrl+Z", texts.undo);
    EXPECT_EQ("Redo Time Change\tCtrl+R", texts.redo);
    EXPECT_EQ("Undo Scroll", std::string(gUndoText.Text()));
    EXPECT_EQ("Redo Time Change", std::string(gRedoText.Text()));
    EXPECT_TRUE(texts.redoEnabled);

    log.clear();
    Post("D", 3);
    // The redo tail goes, last first, once D is done.
    EXPECT_EQ((std::vector<std::string>{"commit C", "delete C", "commit B", "delete B"}), log);
    // A and D are left.
    EXPECT_EQ(2, history.GetCount());
    texts = UndoTextsOf(history);
    EXPECT_EQ("Undo Location Change\tCtrl+Z", texts.undo);
    EXPECT_EQ("Can't Redo\tCtrl+R", texts.redo);
    EXPECT_FALSE(texts.redoEnabled);

    history.Redo();  // nothing to redo
    EXPECT_EQ(2, history.GetCurrent());
    history.Undo();
    history.Undo();
    history.Undo();  // nothing more to undo
    EXPECT_EQ(0, history.GetCurrent());
    // With everything undone, the whole list is redo tail, so this post drops both A and D and
    // leaves E alone.
    Post("E", 6);
    EXPECT_EQ(1, history.GetCount());
    EXPECT_EQ("Undo Magnification Change\tCtrl+Z", UndoTextsOf(history).undo);
}

TEST_F(UndoHistoryTest, ActionsCreatedUndoneArePerformedByThePost)
{
    // Created as not done, so the post itself must perform it, once, and set the done flag. The
    // undo and redo that follow then find it in the usual state.
    auto action = std::make_unique<UndoLogAction>(log, "L", 39, false);
    UndoLogAction* raw = action.get();
    history.PostAction(std::move(action));
    EXPECT_EQ(std::vector<std::string>{"redo L"}, log);
    EXPECT_TRUE(raw->IsDone());
    history.Undo();
    history.Redo();
    EXPECT_EQ((std::vector<std::string>{"redo L", "undo L", "redo L"}), log);
}

TEST_F(UndoHistoryTest, AFailingNewActionLeavesTheHistoryAsItWas)
{
    Post("A", 2);
    Post("B", 19);
    // Leaves B as a redo tail, the part that a successful post would drop.
    history.Undo();
    const UndoMenuTexts before = UndoTextsOf(history);
    log.clear();

    auto failing = std::make_unique<UndoLogAction>(log, "F", 5, false);
    // Has to be set before the move, which leaves this pointer empty.
    failing->failRedo = true;
    EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeAssertion),
              CodeOf([&] { history.PostAction(std::move(failing)); }));
    // F is committed and deleted without a "redo F" entry, and nothing is logged for B: the tail
    // is dropped only once the new action has succeeded. The error still reaches the caller.
    EXPECT_EQ((std::vector<std::string>{"commit F", "delete F"}), log);
    EXPECT_EQ(2, history.GetCount());
    EXPECT_EQ(1, history.GetCurrent());
    const UndoMenuTexts after = UndoTextsOf(history);
    EXPECT_EQ(before.undo, after.undo);
    EXPECT_EQ(before.redo, after.redo);
    EXPECT_EQ(std::string("Redo Time Change"), std::string(gRedoText.Text()));
}

TEST_F(UndoHistoryTest, AFailingUndoOrRedoKeepsCurrentAndTheDoneFlag)
{
    UndoLogAction* a = Post("A", 2);
    UndoLogAction* b = Post("B", 19);
    // B is the last action done, so the undo picks it. The throw must leave the position at 2 and
    // B marked as done.
    b->failUndo = true;
    EXPECT_NE(0, CodeOf([&] { history.Undo(); }));
    EXPECT_EQ(2, history.GetCurrent());
    EXPECT_TRUE(b->IsDone());

    b->failUndo = false;
    // Both undos now succeed and bring the position to 0, so the redo below picks A and not B.
    history.Undo();
    history.Undo();
    a->failRedo = true;
    EXPECT_NE(0, CodeOf([&] { history.Redo(); }));
    EXPECT_EQ(0, history.GetCurrent());
    EXPECT_FALSE(a->IsDone());
}

TEST_F(UndoHistoryTest, ClearCommitsAndDeletesLastFirst)
{
    Post("A", 2);
    Post("B", 19);
    history.Undo();
    log.clear();
    // B is undone and A is done, yet both are treated alike: each is committed, then deleted, and
    // neither is undone or redone.
    history.Clear();
    EXPECT_EQ((std::vector<std::string>{"commit B", "delete B", "commit A", "delete A"}), log);
    EXPECT_EQ(0, history.GetCount());
    EXPECT_EQ(0, history.GetCurrent());
}

// The history as an attachment of a commander: the messages it takes and
// those it leaves to its host.
class UndoHostCommander : public LCommander {
public:
    UndoHostCommander() : LCommander(nullptr) {}

    // Records the commands that get past the attachments, so a command missing from the list was
    // taken by the history.
    bool ObeyCommand(std::int32_t command, void* /*param*/) override
    {
        obeyed.push_back(command);
        return true;
    }
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& /*usesMark*/, std::uint16_t& /*mark*/,
                           LPascalString255& /*name*/) override
    {
        asked.push_back(command);
        // The host enables whatever it is asked about, so a false for redo can only come from the
        // history.
        enabled = true;
    }

    std::vector<std::int32_t> obeyed;
    std::vector<std::int32_t> asked;
};

TEST(UndoHistoryAttachmentTest, TakesItsMessagesAndLeavesTheRestToTheHost)
{
    ProgramResources resources;
    std::vector<std::string> log;
    UndoHostCommander host;
    auto* history = new TUndoHistory;
    host.AddAttachment(history);

    // Posted to the host, not to the history; the count and the "redo A" entry show that the
    // attachment took the action and performed it.
    host.PostAction(new UndoLogAction(log, "A", 2, false));
    EXPECT_EQ(1, history->GetCount());
    EXPECT_EQ(std::vector<std::string>{"redo A"}, log);

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    host.ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, name);
    EXPECT_EQ("Undo Scroll\tCtrl+Z", std::string(name.Text()));
    host.ProcessCommandStatus(kCmdRedo, enabled, usesMark, mark, name);
    EXPECT_EQ("Can't Redo\tCtrl+R", std::string(name.Text()));
    EXPECT_FALSE(enabled);
    host.ProcessCommandStatus(kCmdOptions, enabled, usesMark, mark, name);
    // Undo and redo were asked about before this, but only the options command came through to the
    // host.
    EXPECT_EQ(std::vector<std::int32_t>{kCmdOptions}, host.asked);

    host.ProcessCommand(LCommander::kCmdUndo, nullptr);
    EXPECT_EQ(0, history->GetCurrent());
    host.ProcessCommand(kCmdRedo, nullptr);
    EXPECT_EQ(1, history->GetCurrent());
    host.ProcessCommand(kCmdOptions, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>{kCmdOptions}, host.obeyed);

    // The message empties the history, with A deleted last, and the call returns false.
    EXPECT_FALSE(host.ExecuteAttachments(kMsgBeforeRead, nullptr));
    EXPECT_EQ(0, history->GetCount());
    EXPECT_EQ("delete A", log.back());

    // Posting nothing empties the history too.
    host.PostAction(new UndoLogAction(log, "B", 2, false));
    host.PostAction(nullptr);
    EXPECT_EQ(0, history->GetCount());
}

TEST(UndoHistoryReservationTest, TheUndoLevelsSizeTheFirstReservationAndEachLaterBlock)
{
    struct Case {
        bool withApplication;
        std::int32_t undoLevels;
        std::int32_t reserved;
    };
    // The levels are held between 2 and 10000: 1 is raised to 2 and 50000 is cut to 10000. Without
    // an application the history reserves 50.
    const Case cases[] = {
        {false, 0, 50}, {true, 1, 2}, {true, 7, 7}, {true, 10000, 10000}, {true, 50000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoLevels);
        // Declared before the history because the levels must be in place when the history is
        // constructed, which is when it reserves. It is gone at the end of the pass, so no case
        // sees the application of an earlier one.
        std::unique_ptr<FakeSkyApplication> application;
        if (c.withApplication) {
            application = std::make_unique<FakeSkyApplication>();
            application->undoLevels = c.undoLevels;
        }
        TUndoHistory history;
        EXPECT_EQ(c.reserved, history.GetReservedCount());
    }

    FakeSkyApplication application;
    application.undoLevels = 7;
    std::vector<std::string> log;
    TUndoHistory history;
    // Seven posts fill the first block and the eighth adds another: 7 + 7 = 14 reserved for 8
    // actions.
    for (int i = 0; i < 8; ++i) {
        history.PostAction(std::make_unique<UndoLogAction>(log, "step", 19));
    }
    // Never trimmed: every action stays, in blocks of seven.
    EXPECT_EQ(8, history.GetCount());
    EXPECT_EQ(14, history.GetReservedCount());
}

} // namespace
