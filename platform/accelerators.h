#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of an accelerator table: a key, as portable key-sequence text
// ("Ctrl+Z", "F3", "Shift+Del"), and the command it sends.
struct Accelerator {
    std::int32_t command = 0;
    std::string key;
};

// Whether the text names one key with its modifiers in portable form.
bool IsPortableKeyText(std::string_view text);

// The bytes of an accelerator table resource ('ACCL'): entry count (16-bit),
// then per entry the command (32-bit) and the length-prefixed key text.
// Throws the stream-data error for bytes that do not hold such a table.
std::vector<Accelerator> ReadAcceleratorTable(const std::uint8_t* bytes, std::size_t size);
// The 'ACCL' resource of that name through the resource chain; empty when
// there is none.
std::vector<Accelerator> LoadAcceleratorTable(std::string_view name);

// The program's table, used by the key filter (key_filter.h). Entries whose
// key text is not portable key text are left out, each reported on standard
// error.
void SetAcceleratorTable(const std::vector<Accelerator>& table);
// The command of the first entry for the key (Qt key code and modifier
// bits, as QKeyCombination::toCombined gives them); 0 when none.
std::int32_t AcceleratorCommandForKey(int combinedKey);

} // namespace platform
