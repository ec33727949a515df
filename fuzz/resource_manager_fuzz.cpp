// The resource manager on a file of these bytes: opening it, listing it,
// loading every resource by id and by name, and reading string lists.

#include "fuzz/fuzz_support.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"

FUZZ_INITIALISE(resource_manager)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(resource_manager)
{
    platform::FileSpec spec;
    spec.path = fuzz::WriteScratchFile("Input", data, size);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    if (ref <= 0) {
        return 0;
    }
    std::vector<platform::ResourceSummary> resources;
    platform::ListResources(ref, resources);
    for (const platform::ResourceSummary& resource : resources) {
        platform::LookUpResourceInCurrentFile(resource.type, resource.id);
        if (resource.name) {
            platform::LookUpNamedResource(resource.type, *resource.name);
        }
        if (resource.type == platform::MakeFourCC("STR#")) {
            for (std::int16_t index = 0; index < 4; ++index) {
                platform::IndexedString(resource.id, index);
            }
        }
    }
    platform::CloseResourceFile(ref);
    return 0;
}
