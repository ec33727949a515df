#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/pascal_string.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"

// The program's file types, told from the file's own name.
constexpr platform::FourCC kFileTypeDocument = platform::MakeFourCC("xDOC");
constexpr platform::FourCC kFileTypeData = platform::MakeFourCC("xDAT");
constexpr platform::FourCC kFileTypeOptions = platform::MakeFourCC("xOPT");
constexpr platform::FourCC kFileTypeSoundSet = platform::MakeFourCC("xSND");
constexpr platform::FourCC kFileTypePlugIn = platform::MakeFourCC("xPLG");
constexpr platform::FourCC kFileTypeScenery = platform::MakeFourCC("xSCN");
// The program's own preferences file: no name gives this type (the file has
// no extension); the application tells it by the file itself.
constexpr platform::FourCC kFileTypePreferences = platform::MakeFourCC("xPRF");
// Movies are written, never opened, so no name gives this type.
constexpr platform::FourCC kFileTypeMovie = platform::MakeFourCC("MooV");
// Web pages are written, never opened, so no name gives this type.
constexpr platform::FourCC kFileTypeText = platform::MakeFourCC("TEXT");

// The string list of file-dialog filters (odd items) and the extensions
// that go with them (even items).
constexpr std::int16_t kFileFilterListId = 10063;
constexpr std::int16_t kFileFilterItemOptions = 1;
constexpr std::int16_t kFileExtensionItemOptions = 2;
constexpr std::int16_t kFileFilterItemMovie = 3;
constexpr std::int16_t kFileFilterItemDocument = 5;
constexpr std::int16_t kFileExtensionItemDocument = 6;
constexpr std::int16_t kFileFilterItemData = 7;
constexpr std::int16_t kFileFilterItemHtml = 9;

// True when the name (a file's own name) marks a resource companion: it
// holds ".qtr" or ".#RES" anywhere, in any case.
bool IsCompanionName(std::string_view ownName);

// The file type of the specification's own name (never its folders): each
// text of the table below is searched for anywhere in the upper-cased name;
// the first found gives the type, none gives 0. The extensions of documents
// and options come from the string list of file filters; while that list is
// not open they match nothing. isNotCompanion is false for a resource
// companion, which folder scans skip.
platform::FourCC GetFileTypeOfName(const platform::FileSpec& spec, bool& isNotCompanion);

// The file type that the name's last extension alone gives: the text from
// its last full stop on, in any case, equal to one of the table's extensions
// (".ovf", ".ssd", ".ovo", ".sss", ".plug", ".scen"); 0 for any other ending
// and for a name without a full stop. "Sky.ovf.plug" is a plug-in and
// "Sky.ovf.qtr" nothing.
platform::FourCC GetFileTypeOfLastExtension(std::string_view ownName);

// The file's own name without a three-letter extension: when the fourth
// character from the end is a full stop, those four characters go
// ("Orion.ovf" gives "Orion"; "Mount.scen" stays).
void GetFileDisplayName(const platform::FileSpec& spec, LPascalString& displayName);
