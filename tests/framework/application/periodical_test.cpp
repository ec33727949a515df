#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/application/periodical.h"

namespace {

// Writes "name " each time it is given time.
class RecordingPeriodical : public LPeriodical {
public:
    RecordingPeriodical(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}

    void SpendTime(const platform::ToolboxEvent&) override
    {
        log_ += name_ + " ";
        if (onSpendTime) {
            onSpendTime();
        }
    }

    std::function<void()> onSpendTime;

private:
    std::string name_;
    std::string& log_;
};

const platform::ToolboxEvent kEvent{};

TEST(Periodical, StartingTwiceKeepsOneEntryAndStoppingAnUnqueuedOneIsHarmless)
{
    std::string log;
    RecordingPeriodical idler("a", log);
    RecordingPeriodical never("n", log);
    never.StopIdling();
    never.StopRepeating();
    idler.StartIdling();
    idler.StartIdling();
    LPeriodical::DevoteTimeToIdlers(kEvent);
    LPeriodical::DevoteTimeToRepeaters(kEvent);
    EXPECT_EQ(log, "a ");
    EXPECT_TRUE(idler.IsIdling());
    EXPECT_FALSE(idler.IsRepeating());
}

TEST(Periodical, WalksInQueueOrderAndARestartGoesToTheEnd)
{
    std::string log;
    RecordingPeriodical first("a", log);
    RecordingPeriodical second("b", log);
    first.StartRepeating();
    second.StartRepeating();
    LPeriodical::DevoteTimeToRepeaters(kEvent);
    first.StopRepeating();
    first.StartRepeating();
    LPeriodical::DevoteTimeToRepeaters(kEvent);
    EXPECT_EQ(log, "a b b a ");
}

TEST(Periodical, ChangesDuringAWalk)
{
    struct Case {
        const char* name;
        // Given the three periodicals a, b, c (all repeating) and a fourth,
        // d, that is not queued: what a does in its SpendTime.
        std::function<void(RecordingPeriodical& a, std::unique_ptr<RecordingPeriodical>& b, RecordingPeriodical& d)>
            duringFirst;
        const char* expected;
    };
    const Case cases[] = {
        {"a repeater that stops itself is not called again and the next one is",
         [](RecordingPeriodical& a, std::unique_ptr<RecordingPeriodical>&, RecordingPeriodical&) { a.StopRepeating(); },
         "a b c | b c "},
        {"an entry stopped before its turn is not called",
         [](RecordingPeriodical&, std::unique_ptr<RecordingPeriodical>& b, RecordingPeriodical&) { b->StopRepeating(); },
         "a c | a c "},
        {"an entry destroyed before its turn is not called",
         [](RecordingPeriodical&, std::unique_ptr<RecordingPeriodical>& b, RecordingPeriodical&) { b.reset(); },
         "a c | a c "},
        {"an entry appended during the walk is called in the same walk",
         [](RecordingPeriodical&, std::unique_ptr<RecordingPeriodical>&, RecordingPeriodical& d) { d.StartRepeating(); },
         "a b c d | a b c d "},
        {"a nested walk (a modal loop) walks the whole queue again",
         [](RecordingPeriodical&, std::unique_ptr<RecordingPeriodical>&, RecordingPeriodical&) {
             LPeriodical::DevoteTimeToRepeaters(kEvent);
         },
         "a a b c b c | a b c "},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::string log;
        RecordingPeriodical a("a", log);
        auto b = std::make_unique<RecordingPeriodical>("b", log);
        RecordingPeriodical c("c", log);
        RecordingPeriodical d("d", log);
        a.StartRepeating();
        b->StartRepeating();
        c.StartRepeating();
        bool first = true;
        a.onSpendTime = [&] {
            if (first) {
                first = false;
                testCase.duringFirst(a, b, d);
            }
        };
        LPeriodical::DevoteTimeToRepeaters(kEvent);
        log += "| ";
        LPeriodical::DevoteTimeToRepeaters(kEvent);
        EXPECT_EQ(log, testCase.expected);
    }
}

TEST(Periodical, DestroyingOneInBothQueuesRemovesItFromBoth)
{
    std::string log;
    RecordingPeriodical other("o", log);
    auto both = std::make_unique<RecordingPeriodical>("x", log);
    both->StartIdling();
    both->StartRepeating();
    other.StartIdling();
    other.StartRepeating();
    both.reset();
    LPeriodical::DevoteTimeToIdlers(kEvent);
    LPeriodical::DevoteTimeToRepeaters(kEvent);
    EXPECT_EQ(log, "o o ");
}

TEST(Periodical, SpendTimeReceivesTheLoopsEvent)
{
    struct TimeKeeper : LPeriodical {
        std::uint32_t seen = 0;
        void SpendTime(const platform::ToolboxEvent& event) override { seen = event.time; }
    } keeper;
    keeper.StartIdling();
    platform::ToolboxEvent event;
    event.time = 4242;
    LPeriodical::DevoteTimeToIdlers(event);
    EXPECT_EQ(keeper.seen, 4242u);
}

} // namespace
