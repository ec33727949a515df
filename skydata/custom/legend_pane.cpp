/*
 * Draws a picture that comes from a given resource file. SetResourceFile keeps the file and loads
 * the picture, and DrawSelf makes the same file current again; both use a scope object that
 * restores the previous file, even when an exception leaves the scope.
 */
#include "skydata/custom/legend_pane.h"

#include "platform/resource_manager.h"

namespace {

// Makes a resource file current for a scope and restores the previous one.
class LegendResourceScope {
public:
    explicit LegendResourceScope(platform::FileRef file) : previous_(platform::CurrentResourceFile())
    {
        // With 0 the current file simply stays current.
        if (file != 0) {
            platform::UseResourceFile(file);
        }
    }
    LegendResourceScope(const LegendResourceScope&) = delete;
    LegendResourceScope& operator=(const LegendResourceScope&) = delete;
    ~LegendResourceScope()
    {
        if (previous_ != 0) {
            platform::UseResourceFile(previous_);
        }
    }

private:
    platform::FileRef previous_;
};

} // namespace

TLegendPane::TLegendPane(LStream& stream) : LPicture(stream) {}

void TLegendPane::SetResourceFile(platform::FileRef file)
{
    resourceFile_ = file;
    const LegendResourceScope scope(resourceFile_);
    LoadPicture();
}

void TLegendPane::DrawSelf()
{
    const LegendResourceScope scope(resourceFile_);
    LPicture::DrawSelf();
}
