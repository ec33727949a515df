/*
 * Turns key texts stored in a resource into a process-wide table from Qt key combinations to
 * commands. Loading yields plain text and command pairs; installing them parses each text and
 * replaces the previous table, and a pressed key is then looked up by its combined integer. The
 * validity check and the installation share one parser, so they accept the same texts.
 */
#include "platform/accelerators.h"

#include <QKeySequence>
#include <QString>

#include <cstdio>
#include <utility>

#include "platform/big_endian_reader.h"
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
    // The table compares one combined integer, so a chord such as "Ctrl+K, Ctrl+C", which parses
    // to two keys, is refused. The count is tested first because an empty sequence has no element
    // 0.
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
    BigEndianReader reader(bytes, size, kCodeAssertion);
    // A 16-bit count leads, then each entry holds a 32-bit command, a length byte and that many
    // text bytes: "Ctrl+S" takes 4 + 1 + 6 = 11 bytes.
    const std::uint16_t count = reader.Read16();
    std::vector<Accelerator> table;
    for (std::size_t i = 0; i < count; ++i) {
        Accelerator entry;
        entry.command = reader.ReadInt32();
        entry.key = reader.ReadText(reader.Read8());
        table.push_back(std::move(entry));
    }
    // Left-over bytes mean that count and data disagree, so the whole table is refused.
    if (!reader.AtEnd()) {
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
    // The first match wins, so of two entries with the same key the earlier one answers.
    for (const auto& [key, command] : AcceleratorTable()) {
        if (key == combinedKey) {
            return command;
        }
    }
    return 0;
}

} // namespace platform
