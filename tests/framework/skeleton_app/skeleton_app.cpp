// The skeleton document application: a program built only with the tests
// that shows the framework's documents, menus, undo, file dialogs and the
// single-instance channel at work. Each document is a short list of text
// lines. Started again with a file (or an Open("path") request), it hands
// the file to the running program and exits.

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/ports/toolbox_state.h"
#include "framework/documents/document_server.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/application/periodical.h"
#include "framework/drawing/text_style.h"
#include "platform/instance_channel.h"
#include "platform/resource_manager.h"
#include "tests/framework/skeleton_app/skeleton_application.h"

namespace {

platform::FileRef OpenResources(const char* path)
{
    platform::FileSpec spec;
    spec.path = path;
    spec.name = spec.path.filename().string();
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    if (file <= 0) {
        std::fprintf(stderr, "skeleton_app: cannot open the resource file %s\n", path);
    }
    return file;
}

// The argument as a request: given as one already, or a path to open.
std::string RequestOf(const std::string& argument)
{
    if (argument.starts_with("Open(\"") || argument.starts_with("Print(\"")) {
        return argument;
    }
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(argument, ignored);
    return "Open(\"" + absolute.string() + "\")";
}

// Makes the first document in the loop's first pass: Run makes the
// application the target when it starts, and the new window must take the
// target from it afterwards.
class FirstDocument : public LPeriodical {
public:
    explicit FirstDocument(SkeletonApplication& application) : application_(application) { StartRepeating(); }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        application_.MakeNewDocument();
    }

private:
    SkeletonApplication& application_;
};

} // namespace

int main(int argc, char** argv)
{
    gToolboxActive = true;
    // The resources first: a file's type comes from the names they hold.
    const platform::FileRef program = OpenResources(ORVANTA_BUILT_RESOURCE_FILE);
    const platform::FileRef skeleton = OpenResources(SKELETON_RESOURCES_FILE);
    const auto closeResources = [&] {
        platform::CloseResourceFile(skeleton);
        platform::CloseResourceFile(program);
    };
    if (program <= 0 || skeleton <= 0) {
        closeResources();
        return 1;
    }

    std::string request;
    if (argc > 1) {
        request = RequestOf(argv[1]);
        std::string path;
        const EDocumentRequest kind = ParseDocumentRequest(request, path);
        const char* const verb = kind == EDocumentRequest::kPrint ? "print" : "open";
        std::string reason = DocumentRequestProblem(kind, path);
        platform::HandOverResult handOver = platform::HandOverResult::kRefused;
        if (reason.empty()) {
            handOver = platform::HandOverToRunningInstance(request, reason);
        }
        if (handOver != platform::HandOverResult::kNoServer) {
            if (handOver == platform::HandOverResult::kRefused) {
                std::fprintf(stderr, "skeleton_app: cannot %s %s: %s\n", verb, argv[1], reason.c_str());
            }
            closeResources();
            return handOver == platform::HandOverResult::kTaken ? 0 : 1;
        }
    }

    // The program's own Qt application, gone before Qt's statics are.
    QApplication qtApplication(argc, argv);
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterSkeletonClasses();
    {
        SkeletonApplication application;
        FirstDocument first(application);
        if (!request.empty() && application.GetServer() != nullptr) {
            // Opened by the loop's first pass, as a request from outside is.
            first.StopRepeating();
            if (!application.GetServer()->HandleRequest(request)) {
                std::fprintf(stderr, "skeleton_app: cannot open %s\n", argv[1]);
            }
        }
        application.Run();
    }
    closeResources();
    gToolboxActive = false;
    return 0;
}
