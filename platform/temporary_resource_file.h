#pragma once

#include "platform/error_codes.h"
#include "platform/file_access.h"

namespace platform {

// A resource file that lives only while the program runs: a new file of a
// name unique to this run in the private cache folder (mode 0600, never a
// fixed name in a shared folder), opened for reading and writing. Closing
// it removes it; whatever is still open when the program ends is removed
// then.
ErrorCode OpenTemporaryResourceFile(FileRef& ref);
void CloseTemporaryResourceFile(FileRef ref);

} // namespace platform
