// orvanta-rescomp: compiles the JSON resource sources into a resource file.

#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/resource_image.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

namespace {

constexpr const char* kUsage =
        "usage: orvanta-rescomp RESOURCES_FOLDER SCHEMA_FILE OUTPUT_FILE [SCHEMA_FILE...]\n"
        "Compiles every *.json source under RESOURCES_FOLDER, with the record and\n"
        "layout tables of the SCHEMA_FILEs, into the resource file OUTPUT_FILE.\n"
        "Faults are listed with their file, resource and field; the output is then\n"
        "not written and the exit status is 1.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc < 4) {
        std::cerr << kUsage;
        return 2;
    }
    const std::filesystem::path output = argv[3];
    try {
        std::vector<std::filesystem::path> schemaFiles{argv[2]};
        schemaFiles.insert(schemaFiles.end(), argv + 4, argv + argc);
        const rescomp::Schema schema = rescomp::Schema::Load(schemaFiles);
        rescomp::Compiler compiler(schema);
        compiler.AddFolder(argv[1]);
        for (const rescomp::CompileError& error : compiler.Errors()) {
            std::cerr << rescomp::FormatError(error) << '\n';
        }
        if (!compiler.Errors().empty()) {
            std::cerr << "orvanta-rescomp: " << compiler.Errors().size() << " error(s); " << output.string()
                      << " not written\n";
            return 1;
        }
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
