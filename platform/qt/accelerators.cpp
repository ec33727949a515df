#include "platform/accelerators.h"

#include <QKeySequence>
#include <QString>

#include <cstdio>
#include <utility>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace platform {

namespace {

std::vector<std::pair<int, std::int32_t>>& AcceleratorTable()
{
    static std::vector<std::pair<int, std::int32_t>> table;
    return table;
}

// The one key a portable text names; empty for anything else.
QKeySequence SequenceOf(std::string_view text)
{
    const QKeySequence sequence = QKeySequence::fromString(
            QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return {};
    }
    return sequence;
}

} // namespace

bool IsPortableKeyText(std::string_view text)
{
    return !text.empty() && !SequenceOf(text).isEmpty();
}

std::vector<Accelerator> ReadAcceleratorTable(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = 0;
    const auto need = [&](std::size_t n) {
        if (size - at < n) {
            ThrowCode(kCodeAssertion);
        }
    };
    need(2);
    const std::size_t count = (static_cast<std::size_t>(bytes[0]) << 8) | bytes[1];
    at = 2;
    std::vector<Accelerator> table;
    for (std::size_t i = 0; i < count; ++i) {
        need(5);
        Accelerator entry;
        entry.command = static_cast<std::int32_t>((static_cast<std::uint32_t>(bytes[at]) << 24)
                                                  | (static_cast<std::uint32_t>(bytes[at + 1]) << 16)
                                                  | (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3]);
        const std::size_t length = bytes[at + 4];
        at += 5;
        need(length);
        entry.key.assign(reinterpret_cast<const char*>(bytes + at), length);
        at += length;
        table.push_back(std::move(entry));
    }
    if (at != size) {
        ThrowCode(kCodeAssertion);
    }
    return table;
}

std::vector<Accelerator> LoadAcceleratorTable(std::string_view name)
{
    const Handle handle = LookUpNamedResource(MakeFourCC("ACCL"), name);
    if (handle == nullptr || *handle == nullptr) {
        return {};
    }
    return ReadAcceleratorTable(reinterpret_cast<const std::uint8_t*>(*handle),
                                static_cast<std::size_t>(HandleSize(handle)));
}

void SetAcceleratorTable(const std::vector<Accelerator>& table)
{
    AcceleratorTable().clear();
    for (const Accelerator& entry : table) {
        const QKeySequence sequence = SequenceOf(entry.key);
        if (sequence.isEmpty()) {
            std::fprintf(stderr, "orvanta: accelerator \"%s\" for command %d is not a key; left out\n",
                         entry.key.c_str(), entry.command);
            continue;
        }
        AcceleratorTable().emplace_back(sequence[0].toCombined(), entry.command);
    }
}

std::int32_t AcceleratorCommandForKey(int combinedKey)
{
    for (const auto& [key, command] : AcceleratorTable()) {
        if (key == combinedKey) {
            return command;
        }
    }
    return 0;
}

} // namespace platform
