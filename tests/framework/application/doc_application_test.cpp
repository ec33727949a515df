/*
 * Checks how the document application takes Open and Print requests, from parsing the text to
 * opening the file. A request is parsed into a kind and a path, the path is checked, and an
 * accepted request waits in the server until the loop runs it. The tests feed requests either
 * straight to HandleRequest or through HandOver, which plays a second program instance on another
 * thread. RecordingApplication writes each operation to one list instead of doing it, so comparing
 * the whole list proves the order and also that no error alert came between. Run returns because
 * quitOnOpen makes an open call DoQuit.
 */
#include "framework/application/doc_application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "framework/documents/document_server.h"
#include "framework/core/pascal_string.h"
#include "platform/application_state.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/instance_channel.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Records the document operations; an open quits the loop when asked to.
class RecordingApplication : public LDocApplication {
public:
    void OpenDocument(const platform::FileSpec& spec) override
    {
        // Noted before the refusal below, so a document that cannot be opened is listed as well.
        operations.push_back("open " + spec.path.string());
        if (spec.path.filename() == refusedName) {
            // This exception type stands for an error that has already been explained, so the loop
            // must not add an alert of its own.
            throw platform::ToldCodeException(platform::kErrIo);
        }
        if (quitOnOpen) {
            DoQuit(platform::MakeFourCC("yes "));
        }
    }
    void PrintDocument(const platform::FileSpec& spec) override { operations.push_back("print " + spec.path.string()); }
    LDocument* MakeNewDocument() override
    {
        operations.emplace_back("new");
        return nullptr;
    }
    void ChooseDocument() override { operations.emplace_back("choose"); }
    // Goes to the same list as the operations, so an unexpected alert breaks every exact
    // comparison of that list.
    void ShowErrorAlert(const LPascalString255&) override { operations.emplace_back("error alert"); }

    std::vector<std::string> operations;
    bool quitOnOpen = false;
    // A document of this name says why it cannot be opened and is refused.
    std::string refusedName;
};

class DocApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::EnsureWidgetApplication();
        platform::SetApplicationStateSourceForTesting(&state_);
        gDefaultSuperCommander = nullptr;
        ASSERT_TRUE(resources_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        app_ = std::make_unique<RecordingApplication>();
        // With a sleep unit of 0 a pass without events does not wait, which keeps the tests quick.
        app_->SetSleepTime(0);
    }
    void TearDown() override
    {
        // The application goes first, while its resource file is open and the state source is
        // still installed; the globals that could point at it are cleared afterwards.
        app_.reset();
        resources_.Close();
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
    }

    // Hands a request over on another thread while this one lets the
    // server's events through (without running a pass of the loop).
    platform::HandOverResult HandOver(const std::string& request)
    {
        std::string reason;
        // The launch policy is needed: a deferred task would never report ready and the loop below
        // would not end. Capturing by reference is fine because get() waits for the thread before
        // the locals go away.
        auto result = std::async(std::launch::async, [&] { return platform::HandOverToRunningInstance(request, reason); });
        // Only polls. Blocking here would stop this thread from serving the server's events, and
        // the other thread is waiting for the answer they produce.
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return result.get();
    }

    platform::ManualApplicationState state_;
    alert_fixtures::OpenedResourceFile resources_;
    std::unique_ptr<RecordingApplication> app_;
    ScratchFolder scratch_;
};

// The parser cuts out the verb with its opening quote and one closing quote with parenthesis, and
// keeps all other bytes, before and after: 'Open("/a.ovf") tail' gives '/a.ovf tail'. Open is
// looked for before Print, so a text holding both is an Open whose path keeps the 'Print("' part.
// The verb is case-sensitive, and a missing opening or closing part gives kNone.
TEST(DocumentRequestParsing, ReadsTheRequestByteForByte)
{
    struct Case {
        std::string text;
        EDocumentRequest kind;
        std::string path;
    };
    // 405 characters, more than the 255 a Pascal string can hold, so a path cut to that size would
    // be noticed.
    const std::string longPath = "/" + std::string(400, 'p') + ".ovf";
    const Case cases[] = {
        {"Open(\"/home/me/Orion.ovf\")", EDocumentRequest::kOpen, "/home/me/Orion.ovf"},
        {"open(\"/home/me/Orion.ovf\")", EDocumentRequest::kNone, ""},
        {"Open(\"" + longPath + "\")", EDocumentRequest::kOpen, longPath},
        {"Open(\"/a.ovf\") tail", EDocumentRequest::kOpen, "/a.ovf tail"},
        {"Print(\"/a.ovf\")", EDocumentRequest::kPrint, "/a.ovf"},
        {"Open(\"/a.ovf", EDocumentRequest::kNone, ""},
        {"\"/a.ovf\")", EDocumentRequest::kNone, ""},
        {"x Open(\"/a\")\")", EDocumentRequest::kOpen, "x /a\")"},
        {"Print(\"Open(\"/a\")", EDocumentRequest::kOpen, "Print(\"/a"},
    };
    for (const Case& c : cases) {
        // A leftover value, to show that the path is emptied when the text is no request.
        std::string path = "stale";
        EXPECT_EQ(ParseDocumentRequest(c.text, path), c.kind) << c.text;
        EXPECT_EQ(path, c.path) << c.text;
    }
}

TEST_F(DocApplicationTest, OnlyExistingFilesOfTheProgramsTypesAreTaken)
{
    const fs::path sky = scratch_.Write("Orion.ovf", "sky");
    const fs::path options = scratch_.Write("Evening.ovo", "options");
    const fs::path stars = scratch_.Write("Stars.ssd", "stars");
    const fs::path plugIn = scratch_.Write("scope.plug", "code");
    const fs::path text = scratch_.Write("notes.txt", "text");
    // The extension is right but this is a folder, which must be refused as not being a document.
    fs::create_directory(scratch_ / "Folder.ovf");
    fs::path longFolder = scratch_.Path();
    // Each step adds a 60-character folder, so the whole path passes 300 characters while each
    // added name stays within the usual limit for one file name.
    while (longFolder.native().size() < 300) {
        longFolder /= std::string(60, 'd');
    }
    // Write takes a name relative to the scratch folder, hence the conversion.
    const fs::path longSky = scratch_.Write((longFolder / "Deep.ovf").lexically_relative(scratch_.Path()).string());

    struct Case {
        std::string request;
        std::string problem;   // empty: taken
    };
    const Case cases[] = {
        {"Open(\"" + sky.string() + "\")", ""},
        {"Open(\"" + options.string() + "\")", ""},
        {"Open(\"" + stars.string() + "\")", ""},
        {"Open(\"" + longSky.string() + "\")", ""},
        {"Print(\"" + sky.string() + "\")", ""},
        {"Open(\"" + (scratch_ / "Missing.ovf").string() + "\")", "no such file"},
        {"Open(\"" + (scratch_ / "Folder.ovf").string() + "\")", "not a document"},
        {"Open(\"" + plugIn.string() + "\")", "not a document"},
        {"Open(\"" + text.string() + "\")", "not a document"},
        {"Print(\"" + options.string() + "\")", "not a document"},
        {"Open(\"Orion.ovf\")", "not a full path"},
        {"Show(\"" + sky.string() + "\")", "not an Open or Print request"},
    };
    LDocumentServer& server = *app_->GetServer();
    for (const Case& c : cases) {
        // The server's answer and the separate problem check must agree: a request is taken
        // exactly when the problem text is empty.
        EXPECT_EQ(server.HandleRequest(c.request), c.problem.empty()) << c.request;
        std::string path;
        const EDocumentRequest kind = ParseDocumentRequest(c.request, path);
        EXPECT_EQ(DocumentRequestProblem(kind, path), c.problem) << c.request;
    }
    // The five accepted rows are still waiting, because the loop has not run in this test.
    EXPECT_EQ(server.WaitingRequests(), 5U);
}

TEST_F(DocApplicationTest, OnlyTheLastExtensionCountsAndALinkIsJudgedByItsFinalTarget)
{
    const fs::path real = scratch_.Write("Real.ovf", "sky");
    const fs::path tool = scratch_.Write("tool", "#!/bin/sh\n");
    fs::permissions(tool, fs::perms::owner_all);
    scratch_.Write("evil.ovf.plug", "code");
    scratch_.Write("report.ovf.sh", "#!/bin/sh\n");
    scratch_.Write("Sky.ovf.qtr", "resources");
    scratch_.Write("LOUD.OVF", "sky");
    // Each link covers one rule. x.ovf and Report.ovf have a good name but end at a file of the
    // wrong type. Chain.ovf reaches Real.ovf through Hop.sh and is taken, so names in the middle
    // of a chain do not count. Sky.sh ends at a good file and is still refused, so the name given
    // in the request counts too. Gone.ovf ends at nothing.
    fs::create_symlink(tool, scratch_ / "x.ovf");
    fs::create_symlink(real, scratch_ / "Link.ovf");
    fs::create_symlink(real, scratch_ / "Hop.sh");
    fs::create_symlink(scratch_ / "Hop.sh", scratch_ / "Chain.ovf");
    fs::create_symlink(real, scratch_ / "Sky.sh");
    fs::create_symlink(scratch_ / "report.ovf.sh", scratch_ / "Report.ovf");
    fs::create_symlink(scratch_ / "Missing.ovf", scratch_ / "Gone.ovf");

    struct Case {
        const char* verb;
        const char* name;
        std::string problem;   // empty: taken
    };
    const Case cases[] = {
        {"Open", "evil.ovf.plug", "not a document"},
        {"Open", "report.ovf.sh", "not a document"},
        {"Open", "Sky.ovf.qtr", "not a document"},
        {"Open", "LOUD.OVF", ""},
        {"Open", "x.ovf", "not a document"},
        {"Open", "Report.ovf", "not a document"},
        {"Open", "Sky.sh", "not a document"},
        {"Open", "Link.ovf", ""},
        {"Open", "Chain.ovf", ""},
        {"Print", "Link.ovf", ""},
        {"Open", "Gone.ovf", "no such file"},
    };
    for (const Case& c : cases) {
        const std::string request = std::string(c.verb) + "(\"" + (scratch_ / c.name).string() + "\")";
        std::string path;
        const EDocumentRequest kind = ParseDocumentRequest(request, path);
        EXPECT_EQ(DocumentRequestProblem(kind, path), c.problem) << request;
    }

    // The request runs on the file checked, the link's final target.
    ASSERT_TRUE(app_->GetServer()->HandleRequest("Open(\"" + (scratch_ / "Chain.ovf").string() + "\")"));
    // Refused, so it must leave nothing in the queue; the single operation expected below depends
    // on that.
    ASSERT_FALSE(app_->GetServer()->HandleRequest("Open(\"" + (scratch_ / "x.ovf").string() + "\")"));
    app_->quitOnOpen = true;
    app_->Run();
    // Compared with the canonical path, since the application receives the resolved file and not
    // Chain.ovf.
    EXPECT_EQ(app_->operations, std::vector<std::string>{"open " + fs::canonical(real).string()});
}

TEST_F(DocApplicationTest, RequestBeforeRunIsAnsweredAtOnceAndOpenedWhenTheLoopRuns)
{
    ASSERT_NE(app_->GetServer(), nullptr);
    ASSERT_TRUE(app_->GetServer()->IsListening());
    const fs::path sky = scratch_.Write("Orion.ovf", "sky");

    // HandOver lets events through but runs no pass, so the request is accepted and stays queued.
    EXPECT_EQ(HandOver("Open(\"" + sky.string() + "\")"), platform::HandOverResult::kTaken);
    EXPECT_TRUE(app_->operations.empty()) << "the answer goes out before the document opens";

    app_->quitOnOpen = true;
    app_->Run();
    EXPECT_EQ(app_->operations, std::vector<std::string>{"open " + sky.string()});

    EXPECT_EQ(app_->GetState(), LApplication::kStateQuitting);
    // The server still exists and answers, but a quitting application takes no more work, so
    // nothing is queued.
    EXPECT_EQ(HandOver("Open(\"" + sky.string() + "\")"), platform::HandOverResult::kRefused);
    EXPECT_EQ(app_->GetServer()->WaitingRequests(), 0U);
}

TEST_F(DocApplicationTest, ARefusedRequestThatSaidWhyGivesNoSecondAlertAndTheNextRuns)
{
    const fs::path broken = scratch_.Write("Broken.ovf", "damaged");
    const fs::path sky = scratch_.Write("Orion.ovf", "sky");
    // Must be set before Run, because OpenDocument compares the name when the queued request is
    // carried out.
    app_->refusedName = "Broken.ovf";
    ASSERT_EQ(HandOver("Open(\"" + broken.string() + "\")"), platform::HandOverResult::kTaken);
    ASSERT_EQ(HandOver("Open(\"" + sky.string() + "\")"), platform::HandOverResult::kTaken);
    // The refused document throws before this flag is looked at, so the loop goes on to the second
    // request and quits there.
    app_->quitOnOpen = true;
    app_->Run();
    EXPECT_EQ(app_->operations, (std::vector<std::string>{"open " + broken.string(), "open " + sky.string()}));
}

TEST_F(DocApplicationTest, DocumentCommandsAndOneServerPerProcess)
{
    // All three commands are enabled and obeyed, but Page Setup leaves no entry in the list, which
    // is why only two operations are expected.
    for (const std::int32_t command : {LDocApplication::kCmdNew, LDocApplication::kCmdOpen, LDocApplication::kCmdPageSetup}) {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        app_->FindCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
        EXPECT_TRUE(app_->ObeyCommand(command, nullptr)) << command;
    }
    EXPECT_EQ(app_->operations, (std::vector<std::string>{"new", "choose"}));

    // Built while the fixture's application is alive and holds the server, so this one gets none.
    RecordingApplication second;
    EXPECT_EQ(second.GetServer(), nullptr);
}

} // namespace
