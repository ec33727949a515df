#pragma once

#include <cstdint>
#include <string>

#include "platform/file_access.h"
#include "platform/shared_library.h"
#include "web/plug_in.h"

// A plug-in library of the "Plug-ins" folder, called through its entry
// point, with its companion resource file (none when it has no companion).
class TDllPlugIn : public TPlugIn {
public:
    // The About, Settings and Window-menu items' first commands less one:
    // plug-in index n has 5600 + n, 5651 + n and 5702 + n.
    static constexpr std::int32_t kAboutCommandBase = 5600;
    static constexpr std::int32_t kSettingsCommandBase = 5651;
    static constexpr std::int32_t kWindowCommandBase = 5702;

    TDllPlugIn(std::string name, platform::SharedLibrary library, platform::FileRef resourceFile);
    // After a successful initialise: the shut-down call. Then the window
    // goes, before the library, so that nothing can reach unloaded code;
    // then the library and the companion close.
    ~TDllPlugIn() override;

    void Initialise(std::int16_t index, TPlugInManager& manager) override;
    void AddAboutItem(std::int16_t index, const LPascalString& text) override;
    void AddSettingsItem(std::int16_t index, const LPascalString& text) override;
    void AddWindowItem(std::int16_t index, const LPascalString& text) override;
    // The entry point's call; 0 without an entry point.
    std::int32_t DoOperation(std::int32_t selector, void* block) override;

    // Gives the library up to the caller, for a plug-in that failed to
    // initialise: its code stays loaded, never called, while this object
    // goes at once.
    platform::SharedLibrary TakeLibrary();

protected:
    platform::FileRef OwnResourceFile() const override;

private:
    platform::SharedLibrary library_;
    PlugInEntryPoint entry_ = nullptr;
    platform::FileRef resourceFile_;
    bool initialised_ = false;
};

// Appends a plug-in window's item to the Window menu: the text exactly as
// given, with the command TDllPlugIn::kWindowCommandBase + index; nothing for
// an empty text.
void AppendPlugInWindowItem(std::int16_t index, const LPascalString& text);
