/*
 * Turns stored text traits records into drawing state or into cached fonts. LoadTextTraits finds
 * the resource and completes a short record in place, so later code can read every field at its
 * fixed offset. SetTextTraits then feeds the record through an LTextStyle into gDrawContext, while
 * GetTextTraitsFont makes a font from the name and size and keeps it in the cache. Records stay
 * big-endian in memory, so number fields go through Read16 and Write16. Raw record pointers are
 * used under a HandleLockGuard, because they point into a handle's block.
 */
#include "framework/drawing/text_traits.h"

#include <algorithm>

#include "framework/drawing/font_cache.h"
#include "framework/core/support_routines.h"
#include "framework/drawing/text_style.h"
#include "framework/drawing/draw_context.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/resource_manager.h"

namespace {

constexpr platform::FourCC kTextTraitsType = platform::MakeFourCC("Txtr");
constexpr std::int32_t kSizeOffset = 0;
constexpr std::int32_t kStyleOffset = 2;
constexpr std::int32_t kJustificationOffset = 4;
constexpr std::int32_t kModeOffset = 6;
constexpr std::int32_t kColourOffset = 8;
constexpr std::int32_t kFontNumberOffset = 14;
constexpr std::int16_t kDefaultSize = 12;

std::int16_t Read16(const unsigned char* record, std::int32_t offset)
{
    // The reader is given the full 272 bytes whatever the block really holds, so the record must
    // have been grown before this is called.
    platform::BigEndianReader reader(record, kTextTraitsRecordSize);
    reader.Seek(static_cast<std::size_t>(offset));
    return reader.ReadInt16();
}

void Write16(unsigned char* record, std::int32_t offset, std::int16_t value)
{
    // High byte first: 300 (0x012C) is stored as 0x01, 0x2C, and -1 as 0xFF, 0xFF.
    record[offset] = static_cast<unsigned char>(static_cast<std::uint16_t>(value) >> 8);
    record[offset + 1] = static_cast<unsigned char>(value & 0xFF);
}

unsigned char* Bytes(platform::Handle handle)
{
    return reinterpret_cast<unsigned char*>(*handle);
}

// Grows a short record to its full size and fills in its name and font number.
void CompleteRecord(platform::Handle handle, std::int32_t storedSize)
{
    platform::UnlockHandle(handle);
    if (!platform::ResizeHandle(handle, kTextTraitsRecordSize)) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    // The completed record exists only in memory, so it must not be purged: a fresh copy would be
    // short again.
    platform::MarkPurgeable(handle, false);
    // Locked only after the resize, which may move the block; the record pointer is taken after
    // that for the same reason.
    HandleLockGuard lock(handle);
    unsigned char* record = Bytes(handle);
    // A name whose length byte runs past the stored bytes keeps only those.
    const std::int32_t storedNameBytes = std::max(storedSize - kTextTraitsNameOffset - 1, 0);
    unsigned char* name = record + kTextTraitsNameOffset;
    // With 20 stored bytes, 3 can belong to the name (20 - 16 - 1), so a length byte of 10 becomes
    // 3. With 16 stored bytes even the length byte is new, and the name counts as empty.
    name[0] = static_cast<unsigned char>(std::min<std::int32_t>(name[0], storedNameBytes));
    if (name[0] == 0) {
        const LPascalString255& fill = Read16(record, kFontNumberOffset) != 0 ? gApplicationFontName : gSystemFontName;
        // Copies the length byte and the characters. The longest name takes 1 + 255 bytes, which
        // exactly fills the 256 bytes from offset 16 to 272.
        std::copy_n(fill.RawString(), fill.Length() + 1, name);
    }
    // The stored number has served its purpose in choosing the fill name. Setting it to -1 forces
    // the lookup by name, which writes the real position back.
    Write16(record, kFontNumberOffset, -1);
    ResolveTextTraitsFont(record);
}

} // namespace

platform::Handle LoadTextTraits(std::int16_t id)
{
    platform::Handle handle = platform::LookUpResource(kTextTraitsType, id);
    if (handle == nullptr) {
        return nullptr;
    }
    const std::int32_t size = platform::HandleSize(handle);
    if (size < kTextTraitsNameOffset) {
        return nullptr;
    }
    // A completed record has the full size, so it is not completed twice. One stored at full size
    // skips this step and may still hold -1, which ResolveTextTraitsFont handles when the record
    // is applied.
    if (size < kTextTraitsRecordSize) {
        CompleteRecord(handle, size);
    }
    return handle;
}

std::int16_t ResolveTextTraitsFont(unsigned char* record)
{
    std::int16_t number = Read16(record, kFontNumberOffset);
    if (number != -1) {
        return number;
    }
    const LPascalString255 name(record + kTextTraitsNameOffset);
    GetFontNumber(name, number);
    // Writing the number back spares later calls the search. A name that is not installed is
    // stored as 0 and is not looked up again.
    Write16(record, kFontNumberOffset, number);
    return number;
}

std::int16_t SetTextTraitsFromRecord(unsigned char* record)
{
    LTextStyle style;
    std::int16_t justification = 0;
    if (record != nullptr) {
        style.SetFontNumber(ResolveTextTraitsFont(record));
        style.SetSize(Read16(record, kSizeOffset));
        style.SetFontName(LPascalString255(record + kTextTraitsNameOffset));
        gDrawContext.SetTextFace(static_cast<std::uint8_t>(Read16(record, kStyleOffset) & 0xFF));
        gDrawContext.SetTextMode(Read16(record, kModeOffset));
        if (HasFeatureFlag(kFeatureColorDrawing)) {
            TRGBColour colour;
            // The components are unsigned: 0xFFFF is read as -1, and the cast turns it back into
            // 65535.
            colour.red = static_cast<std::uint16_t>(Read16(record, kColourOffset));
            colour.green = static_cast<std::uint16_t>(Read16(record, kColourOffset + 2));
            colour.blue = static_cast<std::uint16_t>(Read16(record, kColourOffset + 4));
            gDrawContext.SetForeColor(colour);
        }
        justification = Read16(record, kJustificationOffset);
    } else {
        style.UseSystemFont();
        style.SetSize(0);
        gDrawContext.SetTextFace(0);
        gDrawContext.SetTextMode(1);
        if (HasFeatureFlag(kFeatureColorDrawing)) {
            gDrawContext.SetForeColor({0, 0, 0});
        }
    }
    style.ApplyScaled(1.0);
    return justification;
}

std::int16_t SetTextTraits(std::int16_t id)
{
    platform::Handle handle = id != 0 ? LoadTextTraits(id) : nullptr;
    if (handle == nullptr) {
        return SetTextTraitsFromRecord(nullptr);
    }
    // The lock must last until the whole record has been applied, since the callee works on the
    // raw pointer throughout.
    HandleLockGuard lock(handle);
    return SetTextTraitsFromRecord(Bytes(handle));
}

platform::FontHandle GetTextTraitsFont(std::int16_t id)
{
    if (platform::FontHandle cached = FindCachedTraitsFont(id)) {
        return cached;
    }
    LPascalString255 name;
    std::int16_t size = kDefaultSize;
    if (id != 0) {
        // If the resource cannot be loaded, the name stays empty and the size 0, which
        // CreateFontByName turns into 12. The resulting font is cached under the id like any
        // other.
        size = 0;
        if (platform::Handle handle = LoadTextTraits(id)) {
            HandleLockGuard lock(handle);
            name = LPascalString255(Bytes(handle) + kTextTraitsNameOffset);
            size = Read16(Bytes(handle), kSizeOffset);
        }
    } else {
        name = gSystemFontName;
    }
    platform::FontDescription description;
    platform::FontHandle font = CreateFontByName(name, size, &description);
    AddCachedTraitsFont(id, description, font);
    return font;
}

platform::FontHandle CreateFontByName(const LPascalString& name, std::int16_t size,
                                      platform::FontDescription* description)
{
    platform::FontDescription made;
    made.faceName.assign(name.Text().substr(0, 31));
    made.height = -(size == 0 ? kDefaultSize : size);
    platform::FontHandle font = platform::CreateDeviceFont(made);
    if (description != nullptr) {
        *description = made;
    }
    return font;
}
