/*
 * Gives catalogue tests a custom object file written afresh into a scratch folder and read through
 * the normal layer-type list. The fixture installs its own list as the program's current one, so
 * the FindCustomCatalogue lookup by layer ID sees what Read has loaded. A test writes a file,
 * reads it and then looks the catalogue up; ReadFixture does the three steps for the standard
 * file. The free functions move raw bytes between files, streams and vectors, for tests that
 * compare or damage them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/custom_fixture.h"

// The stream-buffer iterator passes bytes on unchanged, whereas istream_iterator would skip white
// space. A file that cannot be opened gives an empty vector.
inline std::vector<std::uint8_t> CustomFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void CustomWriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes a stream holds from its start.
inline std::vector<std::uint8_t> CustomStreamBytes(LStream& stream)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetLength()));
    // After writing, the marker stands behind the last byte, so it has to go back to the start
    // before the block is read.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// The test catalogue written into a scratch folder and read as the loader
// reads it, into a layer-type list that selections and option sets find.
class CustomCatalogueFixture : public ::testing::Test {
protected:
    CustomCatalogueFixture()
    {
        RegisterSkyDataClasses();
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
    }
    // Runs before the members are destroyed, so the installed pointer is cleared while list_ still
    // exists.
    ~CustomCatalogueFixture() override { platform::Installed<TSkyLayerTypeList>::Install(nullptr); }

    // Writes the catalogue of the header under the file name and reads it.
    std::filesystem::path WriteCatalogue(const datawriter::CustomCatalogueHeader& header, const std::string& name,
                                         bool withLegend = true)
    {
        const std::filesystem::path path = folder_ / name;
        datawriter::CustomFixtureWriter(header, withLegend).WriteTo(path);
        return path;
    }

    void Read(const std::filesystem::path& path, ECatalogueAccess access = ECatalogueAccess::kLoaded)
    {
        list_.ReadDataFile(path, nullptr, access);
    }

    // The fixture read from "Test Objects.ssd".
    TCustomCatalogue& ReadFixture(ECatalogueAccess access = ECatalogueAccess::kLoaded)
    {
        // Writing comes first because the list reads from the path. The lookup afterwards goes
        // through the installed list, not through list_ directly.
        Read(WriteCatalogue(datawriter::CustomFixtureHeader(), "Test Objects.ssd"), access);
        TCustomCatalogue* catalogue = FindCustomCatalogue(datawriter::kCustomFixtureLayerId);
        EXPECT_NE(catalogue, nullptr);
        return *catalogue;
    }

    // Members are destroyed in reverse order: the list goes first, then the folder with the files
    // it read, and the resources last. Keep this order, as a catalogue read with kMapped may still
    // depend on its file.
    ProgramResources resources_;
    ScratchFolder folder_;
    TSkyLayerTypeList list_;
};
