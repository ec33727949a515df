/*
 * Adds the document commands and the document server to the application's loop. New, Open and Page
 * Setup go to virtual methods, other commands to LApplication. The application recorded in
 * gServerOwner holds the server, and its waiting requests run between passes of the base loop, not
 * in the middle of event handling.
 */
#include "framework/application/doc_application.h"

#include "framework/documents/document_server.h"
#include "framework/windows/window_layering.h"

namespace {

// The document application that owns the server of the process.
LDocApplication* gServerOwner = nullptr;

} // namespace

LDocApplication::LDocApplication()
{
    if (gServerOwner == nullptr) {
        gServerOwner = this;
        server_ = std::make_unique<LDocumentServer>(*this);
        server_->Listen();
    }
}

LDocApplication::~LDocApplication()
{
    // Clearing the owner lets a document application made later start a server of its own.
    if (gServerOwner == this) {
        server_.reset();
        gServerOwner = nullptr;
    }
}

bool LDocApplication::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case kCmdNew:
        // The result is not looked at: the command counts as obeyed even when no document was
        // made.
        MakeNewDocument();
        return true;
    case kCmdOpen:
        ChooseDocument();
        return true;
    case kCmdPageSetup:
        SetupPage();
        return true;
    default:
        return LApplication::ObeyCommand(command, param);
    }
}

void LDocApplication::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                        LPascalString255& name)
{
    switch (command) {
    case kCmdNew:
    case kCmdOpen:
    case kCmdPageSetup:
        enabled = true;
        return;
    default:
        LApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
}

void LDocApplication::ProcessNextEvent()
{
    LApplication::ProcessNextEvent();
    // The base pass has reset its stage by now, so a failure in a request is reported as coming
    // from the event loop. A pass that throws leaves the requests for a later one.
    if (server_ != nullptr) {
        server_->RunWaitingRequests();
    }
}

void LDocApplication::OpenDocument(const platform::FileSpec&)
{
}

void LDocApplication::PrintDocument(const platform::FileSpec&)
{
}

LDocument* LDocApplication::MakeNewDocument()
{
    return nullptr;
}

void LDocApplication::ChooseDocument()
{
}

void LDocApplication::SetupPage()
{
    DisableOtherWindows(nullptr);
    ActivateTopModalWindow();
}
