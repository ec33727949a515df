#pragma once

#include <cstdint>
#include <memory>

#include "framework/application/application.h"
#include "platform/file_spec.h"

class LDocument;
class LDocumentServer;

// The application of a program that works with documents: New, Open and
// Page Setup, and the server through which another start of the program
// asks this one to open or print a file. The program's application supplies
// the document operations.
class LDocApplication : public LApplication {
public:
    static constexpr std::int32_t kCmdNew = 102;
    static constexpr std::int32_t kCmdOpen = 103;
    static constexpr std::int32_t kCmdPageSetup = 108;

    // The first document application of the process owns the server and
    // starts it listening; later ones run without.
    LDocApplication();
    ~LDocApplication() override;

    // 102 MakeNewDocument, 103 ChooseDocument, 108 SetupPage.
    bool ObeyCommand(std::int32_t command, void* param) override;
    // 102, 103 and 108 enabled.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    // One pass of the loop, then the requests the server accepted meanwhile.
    void ProcessNextEvent() override;

    // Empty here; the program's application supplies them.
    virtual void OpenDocument(const platform::FileSpec& spec);
    virtual void PrintDocument(const platform::FileSpec& spec);
    virtual LDocument* MakeNewDocument();
    virtual void ChooseDocument();
    // Enters the modal state and leaves it; nothing else here.
    virtual void SetupPage();

    // The server, when this application owns one.
    LDocumentServer* GetServer() const { return server_.get(); }

private:
    std::unique_ptr<LDocumentServer> server_;
};
