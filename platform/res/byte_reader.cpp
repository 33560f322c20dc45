/*
 * Fixed-size reads check the room left before moving the offset, which therefore never passes the
 * end, and String and Field build on them, so a failure there can leave the offset partway.
 */
#include "platform/res/byte_reader.h"

#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/unicode/utf16.h"

bool ByteReader::Word(uint16_t *value)
{
    if (Left() < 2) return false;
    *value = ReadLe16(bytes_.data + offset_);
    offset_ += 2;
    return true;
}

bool ByteReader::Dword(uint32_t *value)
{
    if (Left() < 4) return false;
    *value = ReadLe32(bytes_.data + offset_);
    offset_ += 4;
    return true;
}

bool ByteReader::Skip(size_t count)
{
    if (Left() < count) return false;
    offset_ += count;
    return true;
}

// From offset 5 this skips 3 bytes to 8; at 8 it skips none.
bool ByteReader::AlignToFour() { return Skip(((offset_ + 3) & ~static_cast<size_t>(3)) - offset_); }

bool ByteReader::String(std::string *text)
{
    std::vector<uint16_t> units;
    for (;;) {
        uint16_t unit;
        if (!Word(&unit)) return false;
        if (unit == 0) break;
        units.push_back(unit);
    }
    *text = EncodeAnsi(unicode::Utf8FromUtf16(units.data(), units.size()), AnsiCodePage());
    return true;
}

bool ByteReader::Field(StringOrOrdinal *field)
{
    if (Left() < 2) return false;
    // Only peeked at: unless it marks an ordinal, String must read it again as its first unit.
    const uint16_t first = ReadLe16(bytes_.data + offset_);
    field->text.clear();
    field->isOrdinal = first == 0xFFFF;
    field->ordinal = 0;
    if (field->isOrdinal) return Skip(2) && Word(&field->ordinal);
    return String(&field->text);
}
