// LoadBitmapA: a bitmap resource becomes a 32-bit bitmap object.
#include "platform/gdi/gdi_objects.h"
#include "platform/res/api.h"
#include "platform/res/dib.h"
#include "platform/res/resource_file.h"

// Finds the resource's bytes and decodes them with isIcon false, so the height counts colour rows
// alone; only the pixels move into the new bitmap.
HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name)
{
    if (!IsProgramModule(module)) return nullptr;
    ByteSpan data;
    DibImage image;
    if (!FindProgramResource(RT_BITMAP_ORDINAL, name, &data) || !DecodeDib(data, false, &image))
        return nullptr;
    return CreateBitmapFromSurface(std::move(image.colors));
}
