#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/tab_group.h"
#include "platform/toolbox_event_codes.h"

namespace {

// A field stand-in: accepts the tab command when told to, and logs every
// offer in the shared log by its name.
class Field : public LCommander {
public:
    Field(LCommander* super, char name, bool accepts, std::string* log)
        : LCommander(super), name_(name), accepts_(accepts), log_(log)
    {
    }

    bool ObeyCommand(std::int32_t command, void* param) override
    {
        if (command != LTabGroup::kCmdTabSelect) {
            return LCommander::ObeyCommand(command, param);
        }
        *log_ += name_;
        return accepts_;
    }

private:
    char name_;
    bool accepts_;
    std::string* log_;
};

platform::ToolboxEvent Tab(std::uint16_t modifiers = 0)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = platform::MakeKeyMessage(0x30, 9);
    event.modifiers = modifiers;
    return event;
}

// A window stand-in above the tab group that keeps the keys passed up.
class Top : public LCommander {
public:
    Top() : LCommander(nullptr) {}
    bool HandleKeyPress(const platform::ToolboxEvent&) override
    {
        ++keysPassedUp;
        return false;
    }
    int keysPassedUp = 0;
};

class TabGroup : public ::testing::Test {
protected:
    void SetUp() override { gDefaultSuperCommander = nullptr; }
    // The duty chain goes before the commanders do.
    void TearDown() override
    {
        LCommander::SwitchTarget(nullptr);
        top_.reset();
        gDefaultSuperCommander = nullptr;
    }

    // Fields a, b, c ... under a new tab group; "yny" makes a and c accept.
    void Build(const std::string& accepting)
    {
        LCommander::SwitchTarget(nullptr);
        top_ = std::make_unique<Top>();
        group_ = new LTabGroup(top_.get());
        fields_.clear();
        for (std::size_t index = 0; index < accepting.size(); ++index) {
            fields_.push_back(new Field(group_, static_cast<char>('a' + index), accepting[index] == 'y', &offers_));
        }
    }

    char TargetName() const
    {
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            if (LCommander::GetTarget() == fields_[index]) {
                return static_cast<char>('a' + index);
            }
        }
        return LCommander::GetTarget() == group_ ? 'G' : '?';
    }

    std::unique_ptr<Top> top_;
    LTabGroup* group_ = nullptr;
    std::vector<Field*> fields_;
    std::string offers_;
};

TEST_F(TabGroup, TabAndShiftTabRotateThroughTheAcceptingFields)
{
    struct Case {
        const char* name;
        const char* accepting;
        int onDuty;            // index of the field on duty; -1 none
        std::uint16_t modifiers;
        const char* offers;    // in the order asked
        char target;           // '?' when the target did not change
    };
    const Case cases[] = {
        {"forwards to the next", "yyyy", 1, 0, "c", 'c'},
        {"forwards skips refusers", "yyny", 1, 0, "cd", 'd'},
        {"forwards wraps", "yyyy", 3, 0, "a", 'a'},
        {"backwards wraps", "yyyy", 0, platform::kModifierShift, "d", 'd'},
        {"backwards skips refusers", "ynny", 3, platform::kModifierShift, "cba", 'a'},
        {"none on duty: Tab takes the first acceptable", "nyyy", -1, 0, "ab", 'b'},
        {"none on duty: Shift-Tab tries the one before last first", "yyyy", -1, platform::kModifierShift, "c", 'c'},
        {"none on duty: Shift-Tab ends at the last", "nnny", -1, platform::kModifierShift, "cbad", 'd'},
        {"no other acceptor: the current one keeps the focus", "nyn", 1, 0, "cab", 'b'},
        {"no acceptor at all: nothing changes", "nnn", 1, 0, "cab", '?'},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.accepting);
        if (test.onDuty >= 0) {
            LCommander::SwitchTarget(fields_[static_cast<std::size_t>(test.onDuty)]);
        } else {
            LCommander::SwitchTarget(top_.get());
        }
        LCommander* const before = LCommander::GetTarget();
        offers_.clear();
        EXPECT_TRUE(group_->ProcessKeyPress(Tab(test.modifiers)));
        EXPECT_EQ(offers_, test.offers);
        if (test.target == '?') {
            EXPECT_EQ(LCommander::GetTarget(), before);
        } else {
            EXPECT_EQ(TargetName(), test.target);
        }
        EXPECT_EQ(top_->keysPassedUp, 0);
        LCommander::SwitchTarget(nullptr);
    }
}

TEST_F(TabGroup, TabWithCommandOptionOrControlIsNotHandled)
{
    Build("yy");
    LCommander::SwitchTarget(fields_[0]);
    for (const std::uint16_t modifiers : {platform::kModifierAltCommand, platform::kModifierAltOption,
                                          platform::kModifierControl, platform::kModifierAlt}) {
        offers_.clear();
        EXPECT_FALSE(group_->ProcessKeyPress(Tab(modifiers))) << modifiers;
        EXPECT_TRUE(offers_.empty());
    }
    EXPECT_EQ(top_->keysPassedUp, 4) << "they go up the chain";
    EXPECT_EQ(TargetName(), 'a');
}

TEST_F(TabGroup, BecomingTheTargetHandsTheFocusToTheFirstAcceptingField)
{
    Build("nyy");
    EXPECT_EQ(top_->GetLatentSub(), group_) << "the window gives the focus to the group when activated";
    top_->RestoreTarget();
    EXPECT_EQ(TargetName(), 'b');
    EXPECT_EQ(group_->GetOnDutySub(), fields_[1]);
}

TEST_F(TabGroup, AnEmptyGroupKeepsTheTarget)
{
    Build("");
    LCommander::SwitchTarget(group_);
    EXPECT_TRUE(group_->ProcessKeyPress(Tab()));
    EXPECT_EQ(TargetName(), 'G');
    EXPECT_EQ(group_->GetOnDutySub(), nullptr);
}

} // namespace
