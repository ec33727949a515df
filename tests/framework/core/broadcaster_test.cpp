/*
 * Checks broadcaster, listener and attachment behaviour by having every participant write to one
 * shared string and comparing that string with an expected text. The recording classes log each
 * call, and attachments also log their deletion, so a single comparison covers order, repeats,
 * omissions and lifetime. Table cases build their objects inside a function; the objects are gone
 * when it returns, which is why expected texts include what destructors write. Declaration order
 * inside a case therefore matters, since locals are destroyed in reverse. A separate test covers
 * the scoped listening pause.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/attachable.h"
#include "framework/core/attachment.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/core/listening_pause.h"

namespace {

// Writes "name:message " for every message it hears.
class RecordingListener : public LListener {
public:
    // Keeps a reference to the log, so the string must outlive the listener.
    RecordingListener(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgBroadcasterDied) {
            // The broadcaster is half destroyed: compare the pointer, never
            // cast it or call through it.
            log_ += name_ + (param == watched ? ":died " : ":died-unknown ");
        } else {
            log_ += name_ + ":" + std::to_string(message) + " ";
        }
        // Runs after the entry is written, so whatever the hook causes appears later in the log
        // than this listener's own entry.
        if (onMessage) {
            onMessage();
        }
    }

    // Set this to the broadcaster whose death is expected. Left null, the death of a real
    // broadcaster is logged as "died-unknown" and the expected text no longer matches.
    const void* watched = nullptr;
    std::function<void()> onMessage;

private:
    std::string name_;
    std::string& log_;
};

// Writes "name:message " when it runs and "~name " when it is deleted.
class RecordingAttachment : public LAttachment {
public:
    // executeHost is the answer this attachment gives its host: true lets the host act, false
    // holds it back.
    RecordingAttachment(std::string name, std::string& log, std::int32_t message, bool executeHost)
        : LAttachment(message, executeHost), name_(std::move(name)), log_(log)
    {
    }
    // Logging here shows both when an attachment is deleted and that it is deleted only once.
    ~RecordingAttachment() override { log_ += "~" + name_ + " "; }

    // Lets a case change flags or delete other attachments while the host is still walking its
    // list.
    std::function<void()> onExecute;

protected:
    void ExecuteSelf(std::int32_t message, void*) override
    {
        log_ += name_ + ":" + std::to_string(message) + " ";
        if (onExecute) {
            onExecute();
        }
    }

private:
    std::string name_;
    std::string& log_;
};

// Sends a message to its attachments and writes "host " when they let it act.
class TestHost : public LAttachable {
public:
    explicit TestHost(std::string& log) : log_(log) {}

    // The host acts only if the walk over its attachments returns true, so a missing "host " in
    // the log means that some attachment refused.
    void Handle(std::int32_t message)
    {
        if (ExecuteAttachments(message, nullptr)) {
            log_ += "host ";
        }
    }

private:
    std::string& log_;
};

// One scenario: run writes to the log it is given, and expected is the whole log after the
// scenario's objects are destroyed.
struct BroadcastCase {
    const char* name;
    std::function<void(std::string& log)> run;
    const char* expected;
};

const std::vector<BroadcastCase> kCases = {
    {"messages reach every listener in the order added, once each, then the dying message",
     [](std::string& log) {
         RecordingListener first("a", log);
         RecordingListener second("b", log);
         LBroadcaster broadcaster;
         // The broadcaster is declared last and so destroyed first, while both listeners are still
         // alive to hear the dying message.
         first.watched = second.watched = &broadcaster;
         broadcaster.AddListener(&second);
         broadcaster.AddListener(&first);
         // Adding b a second time neither repeats it nor moves it: the log has one "b:7", still
         // ahead of "a:7".
         broadcaster.AddListener(&second);
         broadcaster.BroadcastMessage(7, nullptr);
     },
     "b:7 a:7 b:died a:died "},
    {"a silenced broadcaster sends nothing, not even to listeners added later",
     [](std::string& log) {
         RecordingListener first("a", log);
         RecordingListener later("c", log);
         LBroadcaster broadcaster;
         broadcaster.AddListener(&first);
         // The silence covers the dying message as well: the broadcaster is destroyed before both
         // listeners, yet the log stays empty.
         broadcaster.StopBroadcasting();
         broadcaster.BroadcastMessage(5, nullptr);
         broadcaster.AddListener(&later);
         broadcaster.BroadcastMessage(6, nullptr);
     },
     ""},
    {"a deaf listener hears nothing while the others still do",
     [](std::string& log) {
         RecordingListener deaf("a", log);
         RecordingListener other("c", log);
         LBroadcaster broadcaster;
         other.watched = &broadcaster;
         broadcaster.AddListener(&deaf);
         broadcaster.AddListener(&other);
         // Deafness also shuts out the dying message, so a needs no watched pointer and only c
         // logs the death.
         deaf.StopListening();
         broadcaster.BroadcastMessage(5, nullptr);
     },
     "c:5 c:died "},
    {"a listener destroyed first is unlinked and never called again",
     [](std::string& log) {
         LBroadcaster broadcaster;
         auto listener = std::make_unique<RecordingListener>("a", log);
         broadcaster.AddListener(listener.get());
         broadcaster.BroadcastMessage(1, nullptr);
         // The address is kept only to ask about membership once the listener is gone.
         LListener* const gone = listener.get();
         listener.reset();
         EXPECT_FALSE(broadcaster.HasListener(gone));
         broadcaster.BroadcastMessage(2, nullptr);
     },
     "a:1 "},
    {"a broadcaster destroyed first leaves no link in its listeners",
     [](std::string& log) {
         RecordingListener listener("a", log);
         auto broadcaster = std::make_unique<LBroadcaster>();
         listener.watched = broadcaster.get();
         broadcaster->AddListener(&listener);
         LBroadcaster* const gone = broadcaster.get();
         // The listener is still alive here, so it logs the death and must then have dropped its
         // link.
         broadcaster.reset();
         EXPECT_FALSE(listener.IsListeningTo(gone));
     },
     "a:died "},
    {"a listener that removes the next listener during a broadcast: that one is skipped",
     [](std::string& log) {
         RecordingListener first("a", log);
         RecordingListener second("b", log);
         RecordingListener third("c", log);
         LBroadcaster broadcaster;
         for (RecordingListener* listener : {&first, &second, &third}) {
             broadcaster.AddListener(listener);
         }
         // Runs while the broadcast is at a, so the walk has to notice that b has left the list
         // and go on to c.
         first.onMessage = [&] { broadcaster.RemoveListener(&second); };
         broadcaster.BroadcastMessage(3, nullptr);
         // Without this the broadcaster, destroyed before its listeners, would add death entries
         // to the log.
         broadcaster.StopBroadcasting();
     },
     "a:3 c:3 "},
    {"a listener that destroys a later listener during a broadcast: that one is not called",
     [](std::string& log) {
         LBroadcaster broadcaster;
         RecordingListener first("a", log);
         auto doomed = std::make_unique<RecordingListener>("b", log);
         RecordingListener third("c", log);
         broadcaster.AddListener(&first);
         broadcaster.AddListener(doomed.get());
         broadcaster.AddListener(&third);
         // Captures the owning pointer by reference, so the listener object itself is destroyed in
         // the middle of the broadcast, not merely unlinked.
         first.onMessage = [&doomed] { doomed.reset(); };
         broadcaster.BroadcastMessage(4, nullptr);
         broadcaster.StopBroadcasting();
     },
     "a:4 c:4 "},
    {"two attachments answering true and false: both run and the host does not",
     [](std::string& log) {
         TestHost host(log);
         host.AddAttachment(new RecordingAttachment("t", log, kMsgAttachDraw, true));
         // One false is enough to hold the host back, and the later true from t2 does not undo it.
         // The host's destructor then deletes its attachments in list order.
         host.AddAttachment(new RecordingAttachment("f", log, kMsgAttachDraw, false));
         host.AddAttachment(new RecordingAttachment("t2", log, kMsgAttachDraw, true));
         host.Handle(kMsgAttachDraw);
     },
     "t:811 f:811 t2:811 ~t ~f ~t2 "},
    {"an attachment for every message sees command numbers; one for a message sees only it",
     [](std::string& log) {
         TestHost host(log);
         host.AddAttachment(new RecordingAttachment("any", log, kMsgAttachAnyMessage, true));
         host.AddAttachment(new RecordingAttachment("draw", log, kMsgAttachDraw, true));
         host.Handle(kMsgAttachDraw);
         // No attachment is registered for 1234 itself, so only "any" runs; "draw" stays quiet and
         // does not stop the host.
         host.Handle(1234);
     },
     "any:811 draw:811 host any:1234 host ~any ~draw "},
    {"an attachment added before another runs first; an ExecuteSelf that changes the flag is obeyed",
     [](std::string& log) {
         TestHost host(log);
         auto* second = new RecordingAttachment("2", log, kMsgAttachClick, true);
         auto* first = new RecordingAttachment("1", log, kMsgAttachClick, true);
         host.AddAttachment(second);
         // The second argument names the attachment to go in front of, and the third makes the
         // host the owner.
         host.AddAttachment(first, second, true);
         // The flag is true when the walk reaches this attachment and false when ExecuteSelf
         // returns. The host does not act, so the answer must be read after the call.
         first->onExecute = [first] { first->SetExecuteHost(false); };
         host.Handle(kMsgAttachClick);
     },
     "1:812 2:812 ~1 ~2 "},
    {"RemoveAllAttachments deletes the owned attachments and spares the others",
     [](std::string& log) {
         // Declared before the host so that it outlives it; its "~n" is therefore the last entry.
         RecordingAttachment spared("n", log, kMsgAttachDraw, true);
         TestHost host(log);
         host.AddAttachment(new RecordingAttachment("o", log, kMsgAttachDraw, true));
         // Passing false leaves ownership with the caller, so the host may unlink this attachment
         // but must not delete it.
         host.AddAttachment(&spared, nullptr, false);
         host.RemoveAllAttachments();
         EXPECT_EQ(host.GetAttachments(), nullptr);
         EXPECT_EQ(spared.GetHost(), nullptr);
         // With the list empty nothing can refuse, so the host acts.
         host.Handle(kMsgAttachDraw);
     },
     "~o host ~n "},
    {"a non-owned attachment deleted by its creator leaves its host's list",
     [](std::string& log) {
         TestHost host(log);
         // It answers false, so if it were still linked after its deletion, the host would be held
         // back. The "host " entry shows that it is not.
         auto borrowed = std::make_unique<RecordingAttachment>("n", log, kMsgAttachDraw, false);
         host.AddAttachment(new RecordingAttachment("o", log, kMsgAttachDraw, true));
         host.AddAttachment(borrowed.get(), nullptr, false);
         borrowed.reset();
         host.Handle(kMsgAttachDraw);
     },
     "~n o:811 host ~o "},
    {"a host destroyed before its non-owned attachment unlinks it",
     [](std::string& log) {
         RecordingAttachment borrowed("n", log, kMsgAttachDraw, true);
         {
             // The inner scope ends the host's life first; the attachment must then report no
             // host.
             TestHost host(log);
             host.AddAttachment(&borrowed, nullptr, false);
         }
         EXPECT_EQ(borrowed.GetHost(), nullptr);
     },
     "~n "},
    {"an owned attachment deleted by someone else first leaves its host's list",
     [](std::string& log) {
         TestHost host(log);
         auto* owned = new RecordingAttachment("o", log, kMsgAttachDraw, true);
         host.AddAttachment(owned);
         // The attachment's destructor must unlink it, otherwise the host would delete it again at
         // the end of the case. The log has a single "~o".
         delete owned;
         host.Handle(kMsgAttachDraw);
     },
     "~o host "},
    {"an attachment that deletes the next one during the walk: that one does not run",
     [](std::string& log) {
         TestHost host(log);
         auto* first = new RecordingAttachment("1", log, kMsgAttachDraw, true);
         auto* second = new RecordingAttachment("2", log, kMsgAttachDraw, true);
         host.AddAttachment(first);
         host.AddAttachment(second);
         host.AddAttachment(new RecordingAttachment("3", log, kMsgAttachDraw, true));
         // Deletes the attachment the walk would visit next, so a next pointer saved before the
         // call would dangle. The walk goes on to 3 instead.
         first->onExecute = [&second] {
             delete second;
             second = nullptr;
         };
         host.Handle(kMsgAttachDraw);
     },
     "1:811 ~2 3:811 host ~1 ~3 "},
    {"an attachment moved to a second host leaves the first one",
     [](std::string& log) {
         TestHost first(log);
         TestHost second(log);
         // Answering false makes the two hosts distinguishable: the first, now empty, writes "host
         // ", while the second runs m and is held back.
         auto* moved = new RecordingAttachment("m", log, kMsgAttachDraw, false);
         first.AddAttachment(moved);
         second.AddAttachment(moved);
         EXPECT_EQ(moved->GetHost(), &second);
         EXPECT_EQ(moved->GetOwnerHost(), &second);
         first.Handle(kMsgAttachDraw);
         second.Handle(kMsgAttachDraw);
     },
     "host m:811 ~m "},
};

// SCOPED_TRACE adds the case name to a failure, since all cases fail at the same line.
TEST(BroadcasterAndAttachments, CasesTable)
{
    for (const BroadcastCase& testCase : kCases) {
        SCOPED_TRACE(testCase.name);
        std::string log;
        // The case's locals are destroyed before this returns, so the log is complete when it is
        // compared.
        testCase.run(log);
        EXPECT_EQ(log, testCase.expected);
    }
}

} // namespace

namespace {

// A pause keeps the listener deaf to the broadcaster's messages and gives
// back the listening it had on every way out, a throw included; a pause
// inside a pause leaves it deaf until the outer one ends.
TEST(ListeningPauseTest, DeafForTheScopeAndListeningAgainOnEveryWayOut)
{
    std::string log;
    LBroadcaster broadcaster;
    RecordingListener listener("a", log);
    broadcaster.AddListener(&listener);
    try {
        const ListeningPause deaf(listener);
        broadcaster.BroadcastMessage(1, nullptr);
        {
            // Ending the inner pause must not restore listening while the outer one lasts, so
            // message 2 goes unheard too.
            const ListeningPause deafer(listener);
        }
        broadcaster.BroadcastMessage(2, nullptr);
        // Leaves the scope by unwinding, which destroys the pause. Message 3 below is then the
        // only one heard.
        throw std::runtime_error("a failure in the middle");
    } catch (const std::runtime_error&) {
    }
    broadcaster.BroadcastMessage(3, nullptr);
    EXPECT_EQ(log, "a:3 ");

    // A pause puts back the state it found and does not simply switch listening on.
    listener.StopListening();
    {
        const ListeningPause deaf(listener);
    }
    EXPECT_FALSE(listener.IsListening()) << "a deaf listener stays deaf";
}

} // namespace
