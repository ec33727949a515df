#pragma once

#include <QString>

#include "platform/file_chooser.h"

namespace platform {

// The open and save dialogs over Qt's own file dialog (never the desktop's,
// so that filters and the overwrite question behave alike everywhere). The
// dialog is modal and belongs to the request's parent window.
class QtFileChooser : public FileChooser {
public:
    bool Choose(const FileChooserRequest& request, std::filesystem::path& chosen) override;
};

// The Qt name filter of a request: its description when that already ends in
// its pattern in brackets (in any case), else the description followed by the
// pattern in brackets; empty without a pattern.
QString NameFilterOf(const FileChooserRequest& request);

} // namespace platform
