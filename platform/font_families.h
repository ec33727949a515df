#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where the font families offered to the user come from. Names are UTF-8,
// as the system spells them.
class FontFamilySource {
public:
    virtual ~FontFamilySource() = default;
    virtual std::vector<std::string> Families() const = 0;
};

// The families installed on this system, in the system's order (sorted,
// each once).
class InstalledFontFamilySource : public FontFamilySource {
public:
    std::vector<std::string> Families() const override;
};

// A fixed list, for tests.
class FixedFontFamilySource : public FontFamilySource {
public:
    explicit FixedFontFamilySource(std::vector<std::string> families) : families_(std::move(families)) {}
    std::vector<std::string> Families() const override { return families_; }

private:
    std::vector<std::string> families_;
};

// The source in use: the installed families unless a test set another.
const FontFamilySource& CurrentFontFamilySource();
// Null restores the installed families. The source must outlive its use.
void SetFontFamilySourceForTesting(const FontFamilySource* source);

// The current source's families as Windows-1252 names, in its order.
// A family whose name has no Windows-1252 form, or whose form is longer
// than 255 bytes, is left out: it could never be matched by name or stored.
std::vector<std::string> FontFamiliesForMenus();

} // namespace platform
