#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_spec.h"

class LDocApplication;

namespace platform {
class InstanceServer;
}

// What a request of another start of the program asks for.
enum class EDocumentRequest : std::uint8_t { kNone, kOpen, kPrint };

// Reads a request, byte for byte and case-sensitively: the last "\")" is
// removed (text after it stays), then the first "Open(\"" (text before it
// stays), else the first "Print(\""; what is left is the path. kNone when
// the suffix or both prefixes are missing.
EDocumentRequest ParseDocumentRequest(std::string_view text, std::string& path);

// Why a parsed request may not run, in words for the user: "not an Open or
// Print request", "not a full path", "no such file", "not a document";
// empty when it may.
std::string DocumentRequestProblem(EDocumentRequest kind, const std::string& path);

// The one server of the process, owned by the first document application:
// it answers requests on the single-instance channel and hands the accepted
// ones to its application's OpenDocument and PrintDocument in the next pass
// of the main loop, never inside a modal loop. Requests that arrive before
// the loop runs wait for it; while quitting they are refused.
class LDocumentServer {
public:
    explicit LDocumentServer(LDocApplication& owner);
    LDocumentServer(const LDocumentServer&) = delete;
    LDocumentServer& operator=(const LDocumentServer&) = delete;
    ~LDocumentServer();

    // Starts listening on the channel; false when the program runs without
    // a server.
    bool Listen();
    bool Listen(const std::filesystem::path& socketPath);
    bool IsListening() const;

    // One request: true (acknowledged) when it was accepted and queued.
    bool HandleRequest(std::string_view text);
    // Runs the queued requests while the application is running; each leaves
    // the queue before it runs, so one that fails is not run again.
    void RunWaitingRequests();
    std::size_t WaitingRequests() const { return waiting_.size(); }

    platform::InstanceServer& Channel() { return *channel_; }

private:
    struct Request {
        EDocumentRequest kind;
        platform::FileSpec spec;
    };

    LDocApplication& owner_;
    std::unique_ptr<platform::InstanceServer> channel_;
    std::deque<Request> waiting_;
};
