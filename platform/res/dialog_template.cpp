/*
 * Walks the template once with a single ByteReader, so the order of the reads is the format:
 * styles, item count, position, menu, class, caption, an optional font, then the items.
 * LoadDialogTemplate finds the bytes and ParseDialogTemplate decodes them, while ReadItem and
 * Coordinates advance the same reader. The first failed read ends the parse with false, and the
 * fields filled until then stay in the output.
 */
#include "platform/res/dialog_template.h"

namespace {

constexpr uint32_t kSetFontStyle = 0x40;  // DS_SETFONT

bool Coordinates(ByteReader *reader, int16_t *x, int16_t *y, int16_t *cx, int16_t *cy)
{
    uint16_t values[4];
    for (uint16_t &value : values) {
        if (!reader->Word(&value)) return false;
    }
    *x = static_cast<int16_t>(values[0]);
    *y = static_cast<int16_t>(values[1]);
    *cx = static_cast<int16_t>(values[2]);
    *cy = static_cast<int16_t>(values[3]);
    return true;
}

bool ReadItem(ByteReader *reader, const ByteSpan &data, DialogItemTemplate *item)
{
    uint16_t creationSize;
    // Each item starts on a four-byte boundary, so padding left by the variable-length parts
    // before it must go first.
    if (!reader->AlignToFour() || !reader->Dword(&item->style) ||
        !reader->Dword(&item->extendedStyle) ||
        !Coordinates(reader, &item->x, &item->y, &item->cx, &item->cy) ||
        !reader->Word(&item->id) || !reader->Field(&item->windowClass) ||
        !reader->Field(&item->text) || !reader->Word(&creationSize))
        return false;
    const size_t start = reader->Offset();
    if (!reader->Skip(creationSize)) return false;
    // The offset counts from the start of data, so the reader must run over that same span; Skip
    // has already checked the length.
    item->creationData.assign(data.data + start, data.data + start + creationSize);
    return true;
}

}  // namespace

bool ParseDialogTemplate(ByteSpan data, DialogTemplate *dialog)
{
    *dialog = DialogTemplate();
    ByteReader reader(data);
    uint16_t count;
    if (!reader.Dword(&dialog->style) || !reader.Dword(&dialog->extendedStyle)) return false;
    // An extended template opens with the words 1 and 0xFFFF.
    if ((dialog->style & 0xFFFF0000u) == 0xFFFF0000u && (dialog->style & 0xFFFF) == 1) return false;
    if (!reader.Word(&count) ||
        !Coordinates(&reader, &dialog->x, &dialog->y, &dialog->cx, &dialog->cy) ||
        !reader.Field(&dialog->menu) || !reader.Field(&dialog->windowClass) ||
        !reader.String(&dialog->caption))
        return false;
    if (dialog->style & kSetFontStyle) {
        dialog->hasFont = true;
        if (!reader.Word(&dialog->pointSize) || !reader.String(&dialog->faceName)) return false;
    }
    // Every item takes at least 24 bytes, so a count beyond what is left is damage.
    if (count > reader.Left() / 24) return false;
    dialog->items.resize(count);
    for (DialogItemTemplate &item : dialog->items) {
        if (!ReadItem(&reader, data, &item)) return false;
    }
    return true;
}

bool LoadDialogTemplate(LPCSTR name, DialogTemplate *dialog)
{
    ByteSpan data;
    return FindProgramResource(RT_DIALOG_ORDINAL, name, &data) && ParseDialogTemplate(data, dialog);
}
