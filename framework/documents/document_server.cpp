#include "framework/documents/document_server.h"

#include <system_error>

#include "framework/application/doc_application.h"
#include "framework/io/file_types.h"
#include "platform/code_exception.h"
#include "platform/instance_channel.h"

namespace {

constexpr std::string_view kOpenPrefix = "Open(\"";
constexpr std::string_view kPrintPrefix = "Print(\"";
constexpr std::string_view kSuffix = "\")";

// Whether a request of that kind may take a file with that own name, told by
// its last extension alone: Open takes documents, options, data, sound sets
// and scenery, Print documents only.
bool IsRequestableName(EDocumentRequest kind, const std::filesystem::path& file)
{
    const platform::FourCC type = GetFileTypeOfLastExtension(file.filename().string());
    return kind == EDocumentRequest::kPrint
        ? type == kFileTypeDocument
        : type == kFileTypeDocument || type == kFileTypeOptions || type == kFileTypeData
            || type == kFileTypeSoundSet || type == kFileTypeScenery;
}

// The problem of a request (empty when it may run) and the file it names
// with every symbolic link on its way resolved. The name asked for and the
// final target's name must both pass, so a link named like a document never
// leads to a file of another kind.
std::string CheckRequest(EDocumentRequest kind, const std::string& path, std::filesystem::path& target)
{
    if (kind == EDocumentRequest::kNone) {
        return "not an Open or Print request";
    }
    const std::filesystem::path file(path);
    if (!file.is_absolute()) {
        return "not a full path";
    }
    // The system's calls would read such a path only up to its first NUL.
    std::error_code error;
    if (path.find('\0') != std::string::npos || !std::filesystem::exists(file, error)) {
        return "no such file";
    }
    target = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(target, error)) {
        return "not a document";
    }
    return IsRequestableName(kind, file) && IsRequestableName(kind, target) ? std::string() : "not a document";
}

} // namespace

EDocumentRequest ParseDocumentRequest(std::string_view text, std::string& path)
{
    path.clear();
    const std::size_t suffix = text.rfind(kSuffix);
    if (suffix == std::string_view::npos) {
        return EDocumentRequest::kNone;
    }
    std::string rest(text.substr(0, suffix));
    rest.append(text.substr(suffix + kSuffix.size()));
    EDocumentRequest kind = EDocumentRequest::kOpen;
    std::size_t prefix = rest.find(kOpenPrefix);
    std::size_t prefixLength = kOpenPrefix.size();
    if (prefix == std::string::npos) {
        kind = EDocumentRequest::kPrint;
        prefix = rest.find(kPrintPrefix);
        prefixLength = kPrintPrefix.size();
    }
    if (prefix == std::string::npos) {
        return EDocumentRequest::kNone;
    }
    rest.erase(prefix, prefixLength);
    path = std::move(rest);
    return kind;
}

std::string DocumentRequestProblem(EDocumentRequest kind, const std::string& path)
{
    std::filesystem::path target;
    return CheckRequest(kind, path, target);
}

LDocumentServer::LDocumentServer(LDocApplication& owner)
    : owner_(owner),
      channel_(std::make_unique<platform::InstanceServer>([this](std::string_view text) { return HandleRequest(text); }))
{
}

LDocumentServer::~LDocumentServer() = default;

bool LDocumentServer::Listen()
{
    return Listen(platform::InstanceSocketPath());
}

bool LDocumentServer::Listen(const std::filesystem::path& socketPath)
{
    return channel_->Listen(socketPath);
}

bool LDocumentServer::IsListening() const
{
    return channel_->IsListening();
}

bool LDocumentServer::HandleRequest(std::string_view text)
{
    if (owner_.GetState() == LApplication::kStateQuitting) {
        return false;
    }
    std::string path;
    const EDocumentRequest kind = ParseDocumentRequest(text, path);
    std::filesystem::path target;
    if (!CheckRequest(kind, path, target).empty()) {
        return false;
    }
    // The file checked is the one opened, wherever its links point later.
    Request request{kind, {}};
    if (platform::MakeFileSpec(target, request.spec) != platform::kNoError) {
        return false;
    }
    waiting_.push_back(std::move(request));
    return true;
}

void LDocumentServer::RunWaitingRequests()
{
    while (!waiting_.empty() && owner_.GetState() == LApplication::kStateRunning) {
        const Request request = std::move(waiting_.front());
        waiting_.pop_front();
        try {
            if (request.kind == EDocumentRequest::kOpen) {
                owner_.OpenDocument(request.spec);
            } else {
                owner_.PrintDocument(request.spec);
            }
        } catch (const platform::ToldCodeException&) {
            // The document said why it could not be opened; the next
            // request runs.
        }
    }
}
