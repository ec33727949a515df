/*
 * Checks how an undoer attached to a commander runs, holds, undoes and gives up the actions posted
 * to it. Each LoggedAction writes its redo, undo, commit and deletion into a log shared with the
 * test, so the order of those calls can be compared with an expected list. The fixture posts
 * actions to the commander, flips the held one with the undo command and reads the menu text
 * through ProcessCommandStatus. SetUp opens the built resource file before it attaches the undoer;
 * TearDown removes the attachment before it closes that file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/commands/undoable_action.h"
#include "framework/commands/undoer.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/support/code_of.h"

namespace {

// Logs "<name> redo", "<name> undo", "<name> commit" and "<name> deleted";
// its Redo may fail with a code.
class LoggedAction : public LUndoableAction {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the action: the destructor
    // still writes to it.
    LoggedAction(std::string name, std::vector<std::string>& log, std::int16_t index, bool undoable = true,
                 std::int32_t redoError = 0)
        : LUndoableAction(LUndoableAction::kRedoStringsList, index), name_(std::move(name)), log_(log),
          undoable_(undoable), redoError_(redoError)
    {
    }
    ~LoggedAction() override { log_.push_back(name_ + " deleted"); }

    void Commit() override { log_.push_back(name_ + " commit"); }
    bool IsUndoable() const override { return undoable_; }

protected:
    void RedoSelf() override
    {
        // Logged before the throw, so a redo that fails still leaves its entry in the log.
        log_.push_back(name_ + " redo");
        platform::ThrowIfError(redoError_);
    }
    void UndoSelf() override { log_.push_back(name_ + " undo"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool undoable_;
    std::int32_t redoError_;
};

class Undo : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::FileSpec spec;
        spec.path = ORVANTA_BUILT_RESOURCE_FILE;
        resources_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(resources_, 0);
        undoer_ = new LUndoer;
        host_.AddAttachment(undoer_, nullptr, true);
    }
    void TearDown() override
    {
        // Destroys the undoer and any action it holds while log_ still exists. Members go in
        // reverse order, so log_ would be gone before host_, and the action's destructor writes to
        // it.
        host_.RemoveAllAttachments();
        platform::CloseResourceFile(resources_);
    }

public:
    struct Status {
        bool enabled;
        std::string text;
    };
    Status UndoStatus()
    {
        // Starts as true, so the false expected when nothing is held has to come from the command
        // handler.
        bool enabled = true;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        host_.ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, name);
        return {enabled, std::string(name.Text())};
    }
    void Post(const char* name, std::int16_t index, bool undoable = true, std::int32_t redoError = 0)
    {
        host_.PostAction(new LoggedAction(name, log_, index, undoable, redoError));
    }
    void Toggle() { host_.ProcessCommand(LCommander::kCmdUndo, nullptr); }

    LCommander host_ {nullptr};
    LUndoer* undoer_ = nullptr;
    std::vector<std::string> log_;
    platform::FileRef resources_ = 0;
};

struct UndoCase {
    const char* name;
    std::function<void(Undo&)> steps;
    bool enabled;
    const char* text;
    std::vector<std::string> log;
};

TEST_F(Undo, TheKeepersCases)
{
    const std::vector<UndoCase> cases = {
        {"nothing held", [](Undo&) {}, false, "Can\x92t Undo", {}},
        {"posted", [](Undo& t) { t.Post("A", 7); }, true, "Undo Typing", {"A redo"}},
        {"undone", [](Undo& t) { t.Post("A", 3); t.Toggle(); }, true, "Redo Cut", {"A redo", "A undo"}},
        {"redone", [](Undo& t) { t.Post("A", 3); t.Toggle(); t.Toggle(); }, true, "Undo Cut",
         {"A redo", "A undo", "A redo"}},
        {"second posted", [](Undo& t) { t.Post("A", 3); t.Post("B", 4); }, true, "Undo Copy",
         {"A redo", "B redo", "A commit", "A deleted"}},
        {"not undoable", [](Undo& t) { t.Post("A", 3); t.Post("N", 5, false); }, true, "Undo Cut",
         {"A redo", "N redo", "N commit", "N deleted"}},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        c.steps(*this);
        const Status status = UndoStatus();
        EXPECT_EQ(status.enabled, c.enabled);
        EXPECT_EQ(status.text, c.text);
        EXPECT_EQ(log_, c.log);
        // The rows share one fixture, so the held action is dropped here; otherwise the next row's
        // first post would log this one's commit and deletion. What the drop itself logs goes with
        // the next log_.clear().
        undoer_->PostAction(nullptr);
    }
}

TEST_F(Undo, AFailedPostKeepsTheHeldActionAsItWas)
{
    Post("A", 6);
    log_.clear();
    LCommander::SetUpdateCommandStatus(false);
    // B fails in its redo, so it is committed and deleted at once and its code reaches the caller.
    // A, with index 6, stays held and done.
    EXPECT_EQ(CodeOf([this] { Post("B", 4, true, platform::kErrFileNotFound); }), platform::kErrFileNotFound);
    EXPECT_EQ(log_, (std::vector<std::string> {"B redo", "B commit", "B deleted"}));
    const Status status = UndoStatus();
    EXPECT_TRUE(status.enabled);
    EXPECT_EQ(status.text, "Undo Clear");
    ASSERT_NE(undoer_->GetHeldAction(), nullptr);
    EXPECT_TRUE(undoer_->GetHeldAction()->IsDone());

    // The one held is undone, never committed, until the undoer goes.
    log_.clear();
    Toggle();
    host_.RemoveAllAttachments();
    EXPECT_EQ(log_, (std::vector<std::string> {"A undo", "A commit", "A deleted"}));
}

TEST_F(Undo, DescriptionIndexFollowsTheDoneState)
{
    // Used without an undoer. The index stays 5 while the list goes from 150 before Redo to 151
    // after it. The log is compared before the action's own deletion adds an entry.
    LoggedAction action("A", log_, 5);
    std::int16_t list = 0;
    std::int16_t index = 0;
    action.GetDescriptionIndex(list, index);
    EXPECT_EQ(list, 150);
    EXPECT_EQ(index, 5);
    action.Redo();
    action.GetDescriptionIndex(list, index);
    EXPECT_EQ(list, 151);
    action.Undo();
    action.Undo();    // not done: no second UndoSelf
    EXPECT_EQ(log_, (std::vector<std::string> {"A redo", "A undo"}));
}

} // namespace
