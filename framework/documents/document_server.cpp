#include "framework/documents/document_server.h"

#include <system_error>

#include "framework/application/doc_application.h"
#include "framework/io/file_types.h"
#include "platform/instance_channel.h"

namespace {

constexpr std::string_view kOpenPrefix = "Open(\"";
constexpr std::string_view kPrintPrefix = "Print(\"";
constexpr std::string_view kSuffix = "\")";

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

bool IsAcceptableDocumentRequest(EDocumentRequest kind, const std::string& path)
{
    return DocumentRequestProblem(kind, path).empty();
}

std::string DocumentRequestProblem(EDocumentRequest kind, const std::string& path)
{
    if (kind == EDocumentRequest::kNone) {
        return "not an Open or Print request";
    }
    const std::filesystem::path file(path);
    if (!file.is_absolute()) {
        return "not a full path";
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return "no such file";
    }
    platform::FileSpec spec;
    if (!std::filesystem::is_regular_file(file, error) || platform::MakeFileSpec(file, spec) != platform::kNoError) {
        return "not a document";
    }
    bool isNotCompanion = true;
    const platform::FourCC type = GetFileTypeOfName(spec, isNotCompanion);
    const bool opened = kind == EDocumentRequest::kPrint
        ? type == kFileTypeDocument
        : type == kFileTypeDocument || type == kFileTypeOptions || type == kFileTypeData
            || type == kFileTypeSoundSet || type == kFileTypeScenery;
    return opened ? std::string() : "not a document";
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
    if (!IsAcceptableDocumentRequest(kind, path)) {
        return false;
    }
    Request request{kind, {}};
    if (platform::MakeFileSpec(std::filesystem::path(path), request.spec) != platform::kNoError) {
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
        if (request.kind == EDocumentRequest::kOpen) {
            owner_.OpenDocument(request.spec);
        } else {
            owner_.PrintDocument(request.spec);
        }
    }
}
