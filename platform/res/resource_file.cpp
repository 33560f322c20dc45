/*
 * Searches a resource image entry by entry, with no index, for a given type and name.
 * FindResourceData checks each header's sizes, reads its two name fields with ReadNameField and
 * compares them through Matches with what WantedFrom made of the caller's name. An entry in the
 * preferred language ends the search; otherwise the first match in another language is returned
 * after the walk. The spans handed out point into the image and copy nothing, so they last only as
 * long as it does.
 */
#include "platform/res/resource_file.h"

#include <cstring>

#include "platform/res/byte_reader.h"
#include "platform/res/embedded_resources.h"
#include "platform/kernel/api.h"
#include "platform/res/api.h"

namespace {

// Rounds up to a multiple of four: 29 becomes 32, and 32 stays.
size_t AlignedToFour(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

// A type or name field of an entry header, as stored.
struct NameField {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    const uint8_t *text = nullptr;  // UTF-16 units, little-endian
    size_t length = 0;              // in units, without the terminating zero
};

// Reads a name field at `offset` of a header that ends at `end`; advances
// `offset` past it. False when it does not fit.
bool ReadNameField(const uint8_t *header, size_t end, size_t *offset, NameField *field)
{
    // The subtraction relies on the offset never passing the end, which holds because each
    // successful read stops at or before it.
    if (end - *offset < 2) return false;
    // A first unit of 0xFFFF marks an ordinal, held in the next word; anything else begins a
    // zero-terminated string.
    if (ReadLe16(header + *offset) == 0xFFFF) {
        if (end - *offset < 4) return false;
        field->isOrdinal = true;
        field->ordinal = ReadLe16(header + *offset + 2);
        *offset += 4;
        return true;
    }
    field->isOrdinal = false;
    field->text = header + *offset;
    for (size_t at = *offset; end - at >= 2; at += 2) {
        if (ReadLe16(header + at) == 0) {
            field->length = (at - *offset) / 2;
            *offset = at + 2;
            return true;
        }
    }
    return false;
}

char AsciiUpper(unsigned c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// What the caller asks for: an ordinal, or a string compared without case.
struct WantedName {
    bool isOrdinal;
    uint16_t ordinal;
    const char *text;
};

WantedName WantedFrom(LPCSTR name)
{
    // Such a pointer is itself the number and must not be dereferenced, so this test comes before
    // the name is read.
    if (IS_INTRESOURCE(name))
        return {true, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)), nullptr};
    if (name[0] == '#' && name[1] != '\0') {
        unsigned value = 0;
        const char *c = name + 1;
        // Stopping above 0xFFFF keeps the value from overflowing. "#70000" and "#12a" therefore
        // both fall through and are looked up as plain strings.
        while (*c >= '0' && *c <= '9' && value <= 0xFFFF)
            value = value * 10 + static_cast<unsigned>(*c++ - '0');
        if (*c == '\0' && value <= 0xFFFF) return {true, static_cast<uint16_t>(value), nullptr};
    }
    return {false, 0, name};
}

bool Matches(const NameField &field, const WantedName &wanted)
{
    if (field.isOrdinal != wanted.isOrdinal) return false;
    if (field.isOrdinal) return field.ordinal == wanted.ordinal;
    size_t length = std::strlen(wanted.text);
    if (length != field.length) return false;
    for (size_t i = 0; i < length; ++i) {
        unsigned unit = ReadLe16(field.text + 2 * i);
        // Units outside ASCII match nothing, so no code page is needed for the comparison.
        if (unit > 0x7F) return false;
        if (AsciiUpper(unit) != AsciiUpper(static_cast<unsigned char>(wanted.text[i])))
            return false;
    }
    return true;
}

}  // namespace

bool FindResourceData(ByteSpan image, WORD type, LPCSTR name, ByteSpan *found)
{
    if (image.data == nullptr || name == nullptr) return false;
    const WantedName wantedName = WantedFrom(name);
    const WantedName wantedType = {true, type, nullptr};
    bool haveOther = false;
    ByteSpan other;

    // Fixed fields after the name: DataVersion, MemoryFlags, LanguageId,
    // Version, Characteristics.
    constexpr size_t kTrailerSize = 16;
    size_t offset = 0;
    // The offset stays at or below the image size, so this subtraction cannot wrap; a remainder
    // under 8 bytes ends the walk.
    while (image.size - offset >= 8) {
        const uint8_t *entry = image.data + offset;
        const size_t dataSize = ReadLe32(entry);
        const size_t headerSize = ReadLe32(entry + 4);
        const size_t room = image.size - offset;
        // The header is compared with the room before being subtracted from it. The least header
        // is 28 bytes: two sizes, two name fields of a word each, and the trailer. Damage met here
        // fails the search even if another language has already matched.
        if (headerSize < 8 + 4 + kTrailerSize || headerSize > room || dataSize > room - headerSize)
            return false;

        size_t at = 8;
        NameField typeField, nameField;
        if (!ReadNameField(entry, headerSize, &at, &typeField)) return false;
        if (!ReadNameField(entry, headerSize, &at, &nameField)) return false;
        at = AlignedToFour(at);
        if (at > headerSize || headerSize - at < kTrailerSize) return false;
        // The language follows four bytes of data version and two of memory flags.
        const uint16_t language = ReadLe16(entry + at + 6);

        if (Matches(typeField, wantedType) && Matches(nameField, wantedName)) {
            ByteSpan data = {entry + headerSize, dataSize};
            if (language == kResourceLanguage) {
                *found = data;
                return true;
            }
            if (!haveOther) {
                haveOther = true;
                other = data;
            }
        }
        // A header and data of 61 bytes put the next entry at 64. The last entry may lack its
        // padding, since reaching or passing the end just stops the walk.
        const size_t next = AlignedToFour(headerSize + dataSize);
        if (next >= room) break;
        offset += next;
    }
    if (haveOther) *found = other;
    return haveOther;
}

ByteSpan ProgramResources()
{
    return {jestomat_resources_begin,
            static_cast<size_t>(jestomat_resources_end - jestomat_resources_begin)};
}

bool IsProgramModule(HINSTANCE module)
{
    return module == nullptr || module == GetModuleHandleA(nullptr);
}

bool FindProgramResource(WORD type, LPCSTR name, ByteSpan *found)
{
    return FindResourceData(ProgramResources(), type, name, found);
}
