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

} // namespace

bool IsCompanionName(std::string_view ownName)
{
    const std::string upperName = UpperCasedName(ownName);
    return NameContains(upperName, ".qtr") || NameContains(upperName, ".#RES");
}

platform::FourCC GetFileTypeOfName(const platform::FileSpec& spec, bool& isNotCompanion)
{
    const std::string upperName = UpperCasedName(spec.name);
    isNotCompanion = !(NameContains(upperName, ".qtr") || NameContains(upperName, ".#Res"));

    struct TypeTest {
        std::string text;
        platform::FourCC type;
    };
    const std::array<TypeTest, 7> tests{{
        {FileFilterListItem(kFileExtensionItemDocument), kFileTypeDocument},
        {".ssd", kFileTypeData},
        {FileFilterListItem(kFileExtensionItemOptions), kFileTypeOptions},
        {".sss", kFileTypeSoundSet},
        {".plug", kFileTypePlugIn},
        {".scen", kFileTypeScenery},
        {"Plug-in", kFileTypePlugIn},
    }};
    for (const TypeTest& test : tests) {
        if (NameContains(upperName, test.text)) {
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
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        name.remove_suffix(4);
    }
    displayName.Assign(name.data(), static_cast<std::int32_t>(name.size()));
}
