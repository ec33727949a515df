// orvanta-rescomp: compiles the JSON resource sources into a resource file.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_image.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

namespace {

constexpr const char* kUsage =
        "usage: orvanta-rescomp [--extra-sources FOLDER]... RESOURCES_FOLDER SCHEMA_FILE OUTPUT_FILE\n"
        "                       [SCHEMA_FILE...]\n"
        "Compiles every *.json source under RESOURCES_FOLDER and under each extra\n"
        "FOLDER (sources that the build generates), with the record and layout\n"
        "tables of the SCHEMA_FILEs, into the resource file OUTPUT_FILE. A type\n"
        "and id may be defined once across all the folders.\n"
        "Faults are listed with their file, resource and field; the output is then\n"
        "not written and the exit status is 1.\n";

} // namespace

// Exit status 0 means the file was written or help was shown, 1 a fault in the sources, schema or
// output, 2 a wrong command line.
int main(int argc, char** argv)
{
    // Help is recognised as the sole argument; next to others these words count as positional.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    std::vector<std::string> extraFolders;
    std::vector<std::string> positional;
    // The option may stand anywhere and be repeated; what is left keeps its order. It consumes the
    // next argument, so as the last word it is a usage error.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--extra-sources") {
            if (i + 1 == argc) {
                std::cerr << kUsage;
                return 2;
            }
            extraFolders.emplace_back(argv[++i]);
        } else {
            positional.emplace_back(argv[i]);
        }
    }
    if (positional.size() < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path output = positional[2];
    try {
        std::vector<std::filesystem::path> schemaFiles{positional[1]};
        // Schema files sit on both sides of the output file: for "res a.json out b.json" the list
        // is a.json, b.json.
        schemaFiles.insert(schemaFiles.end(), positional.begin() + 3, positional.end());
        const rescomp::Schema schema = rescomp::Schema::Load(schemaFiles);
        // The compiler keeps a reference to the schema, so the schema is declared first and
        // outlives it. One compiler takes in the folders, which lets it see a type and id defined
        // twice across them.
        rescomp::Compiler compiler(schema);
        compiler.AddFolder(positional[0]);
        for (const std::string& folder : extraFolders) {
            compiler.AddFolder(folder);
        }
        for (const rescomp::CompileError& error : compiler.Errors()) {
            std::cerr << rescomp::FormatError(error) << '\n';
        }
        // Nothing has touched the output up to here, so an earlier output file stays as it was
        // after a faulty run.
        if (!compiler.Errors().empty()) {
            std::cerr << "orvanta-rescomp: " << compiler.Errors().size() << " error(s); " << output.string()
                      << " not written\n";
            return 1;
        }
        // A bare file name such as "out" has no folder part to create.
        if (output.has_parent_path()) {
            std::filesystem::create_directories(output.parent_path());
        }
        if (const platform::ErrorCode error = platform::WriteResourceFile(output, compiler.Entries());
                error != platform::kNoError) {
            std::cerr << "orvanta-rescomp: " << output.string() << ": cannot be written (error " << error
                      << (error == platform::kErrResourceNotAdded ? ": the resources do not fit a resource file" : "")
                      << ")\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "orvanta-rescomp: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
