// A custom catalogue file of these bytes, read as the loader reads it (mapped
// and loaded chunk by chunk), then every record's texts asked for and the
// catalogue searched by name and by number.

#include <cstdlib>
#include <filesystem>

#include "framework/core/pascal_string.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skydata/catalogue/every_cell_visibility.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/finder.h"
#include "skydata/sky_data_classes.h"

namespace {

// Asks every record of a run for its texts; a text longer than its field
// is a finding.
class CustomTextWalk : public TCellVisitor {
public:
    explicit CustomTextWalk(const TCustomCatalogue& catalogue) : catalogue_(catalogue) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        // Records are 24 bytes each. The test on at + 24 leaves an incomplete tail unread: a run
        // of 50 bytes gives records at 0 and 24, and the last 2 bytes are skipped.
        for (std::int32_t at = 0; at + 24 <= byteCount; at += 24) {
            const CustomObjectRecord record = CustomObjectRecord::At(records + at);
            LPascalString255 text;
            catalogue_.GetObjectName(record, text);
            catalogue_.GetEntryText(record, text);
            catalogue_.GetNumberText(record, text);
            catalogue_.GetSymbolName(record.Symbol(), text);
            // Asks for the entry text a second way, through a selection built from the same
            // record.
            const TCustomObjectSelection selection(catalogue_, record, catalogue_.LayerId(), 0);
            selection.GetEntryText(text);
        }
    }

private:
    const TCustomCatalogue& catalogue_;
};

// A search for one text of every kind.
class CustomFuzzFinder : public TFinderInterface {
public:
    explicit CustomFuzzFinder(const char* text) : text_(text) {}
    const LPascalString& GetSearchText() const override { return text_; }
    std::int16_t GetKindItem() const override { return kAllKindsItem; }
    bool NameMatches(const LPascalString& name) const override
    {
        // Find is taken to answer a position counted from 1, so zero means that the name does not
        // match.
        return name.Find(text_.TextPtr(), text_.Length(), 1) > 0;
    }
    void SpinSearchIcon() override {}

private:
    LPascalString255 text_;
};

// Reads the file into a fresh list that is installed as the program's for the length of the call,
// then walks and searches each custom catalogue found in it.
void ReadAndWalk(const std::filesystem::path& path, ECatalogueAccess access)
{
    TSkyLayerTypeList list;
    platform::Installed<TSkyLayerTypeList>::Install(&list);
    try {
        // A refusal does not end the run: layer types appended before the exception are still
        // walked below.
        list.ReadDataFile(path, nullptr, access);
    } catch (const platform::CodeException&) {
    }
    // Positions in the list count from 1, and layer types of other classes are passed over.
    for (std::int32_t position = 1; position <= list.Count(); ++position) {
        auto* type = dynamic_cast<TCustomObjectsLayerType*>(list.TypeAt(position));
        if (type == nullptr) {
            continue;
        }
        TCustomCatalogue& catalogue = *type->catalogue;
        // Sized from the catalogue's own rows and columns, which come from the input.
        EveryCellVisibility grid(catalogue.Rows(), catalogue.Columns());
        CustomTextWalk walk(catalogue);
        catalogue.VisitAll(grid, walk);
        for (const char* text : {"A", "NGC 1", "M 31", "IC 4715"}) {
            // The finder holds only the text, so the place reached by a search is the catalogue's
            // to keep. Resetting it lets each text search from the start.
            catalogue.ResetFind();
            CustomFuzzFinder finder(text);
            // Stops at the first miss or after four hits, which bounds the work when many records
            // match.
            for (int again = 0; again < 4 && catalogue.FindNextByName(finder); ++again) {
            }
        }
    }
    // The list is a local about to be destroyed; leaving it installed would leave a dangling
    // pointer for later users.
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
}

} // namespace

FUZZ_INITIALISE(custom_catalogue_file)
{
    RegisterSkyDataClasses();
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(custom_catalogue_file)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("Custom.ssd", data, size);
    // The same bytes go through both ways of access, each with its own list, so nothing carries
    // over between them.
    for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        ReadAndWalk(path, access);
    }
    return 0;
}
