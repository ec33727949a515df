// The resource compiler's front end on one JSON source of these bytes, with
// the program's record tables; what compiles is encoded as a resource file.

#include "fuzz/fuzz_support.h"
#include "tools/rescomp/compiler.h"
#include "tools/rescomp/schema.h"

FUZZ_INITIALISE(rescomp_json)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(rescomp_json)
{
    static const rescomp::Schema schema = rescomp::Schema::Load({fuzz::ResourceSchemaPath()});
    rescomp::Compiler compiler(schema);
    compiler.AddFile(fuzz::WriteScratchFile("source.json", data, size));
    std::vector<std::uint8_t> bytes;
    platform::EncodeResourceFile(compiler.Entries(), bytes);
    return 0;
}
