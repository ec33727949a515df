/*
 * Derives a file's type, its companion status and its display name from the name alone, without
 * opening the file. Names and search texts are upper-cased before they are compared, so case does
 * not matter. The two type lookups share the table from TypeTests but match differently: one
 * searches the whole name, the other compares only the last extension.
 */
#include "framework/io/file_types.h"

#include <array>
#include <string>

#include "platform/resource_manager.h"
#include "platform/text_encoding.h"

namespace {

std::string UpperCasedName(std::string_view text)
{
    std::string upper(text);
    platform::UpperCase1252(upper.data(), upper.size());
    return upper;
}

// Searches the upper-cased text anywhere in the upper-cased name. An empty
// text (a string-list item that is not available) matches nothing.
bool NameContains(const std::string& upperName, std::string_view text)
{
    return !text.empty() && upperName.find(UpperCasedName(text)) != std::string::npos;
}

std::string FileFilterListItem(std::int16_t index)
{
    return platform::IndexedString(kFileFilterListId, index);
}

struct TypeTest {
    std::string text;
    platform::FourCC type;
};

// The texts that give a file its type, in the order they are tried. The
// extensions of documents and options come from the file-filter list.
std::array<TypeTest, 7> TypeTests()
{
    // The first match wins, so order matters: a name with both ".plug" and ".scen" gets the
    // plug-in type unless an earlier text matches. The table is rebuilt at each call, which reads
    // the list items again.
    return {{
        {FileFilterListItem(kFileExtensionItemDocument), kFileTypeDocument},
        {".ssd", kFileTypeData},
        {FileFilterListItem(kFileExtensionItemOptions), kFileTypeOptions},
        {".sss", kFileTypeSoundSet},
        {".plug", kFileTypePlugIn},
        {".scen", kFileTypeScenery},
        {"Plug-in", kFileTypePlugIn},
    }};
}

} // namespace

bool IsCompanionName(std::string_view ownName)
{
    const std::string upperName = UpperCasedName(ownName);
    return NameContains(upperName, ".qtr") || NameContains(upperName, ".#RES");
}

platform::FourCC GetFileTypeOfName(const platform::FileSpec& spec, bool& isNotCompanion)
{
    const std::string upperName = UpperCasedName(spec.name);
    // The flag is independent of the type: "a.ssd.qtr" can still get a type from its ".ssd", so
    // callers have to check both.
    isNotCompanion = !(NameContains(upperName, ".qtr") || NameContains(upperName, ".#Res"));
    for (const TypeTest& test : TypeTests()) {
        if (NameContains(upperName, test.text)) {
            return test.type;
        }
    }
    return 0;
}

platform::FourCC GetFileTypeOfLastExtension(std::string_view ownName)
{
    const std::size_t stop = ownName.rfind('.');
    if (stop == std::string_view::npos) {
        return 0;
    }
    const std::string upperExtension = UpperCased(ownName.substr(stop));
    for (const TypeTest& test : TypeTests()) {
        // "Plug-in" is not an extension, so texts without a leading dot are left out.
        if (test.text.starts_with('.') && UpperCased(test.text) == upperExtension) {
            return test.type;
        }
    }
    return 0;
}

void GetFileDisplayName(const platform::FileSpec& spec, LPascalString& displayName)
{
    std::string_view name = spec.name;
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // Only a dot followed by exactly three characters is cut: "Song.ssd" becomes "Song", while
    // "Echo.plug" stays whole. A name that is just ".ssd" ends up empty.
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        name.remove_suffix(4);
    }
    displayName.Assign(name.data(), static_cast<std::int32_t>(name.size()));
}
