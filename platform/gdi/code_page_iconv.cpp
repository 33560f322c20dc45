#include "platform/gdi/code_page_iconv.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// Code points in the byte order of the machine.
constexpr const char *kUtf32 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UTF-32LE" : "UTF-32BE";

// The descriptors opened so far, one a code page and direction, kept for
// the whole run: a run meets the texts of one language. They are opened
// only when a string needs them, since opening one reads iconv's
// configuration and loads a module of the C library. A descriptor keeps a
// conversion's state, so one conversion at a time uses them.
struct Descriptor {
    CodePage page;
    bool decoding;
    iconv_t descriptor;  // kNoDescriptor: the C library has no such table
};
struct OpenDescriptors : std::vector<Descriptor> {
    ~OpenDescriptors()
    {
        for (const Descriptor &open : *this) {
            if (open.descriptor != kNoDescriptor) iconv_close(open.descriptor);
        }
    }
};
std::mutex DescriptorLock;
OpenDescriptors Descriptors;

iconv_t DescriptorFor(CodePage page, bool decoding)
{
    for (const Descriptor &open : Descriptors) {
        if (open.page == page && open.decoding == decoding) return open.descriptor;
    }
    const std::string name = "CP" + std::to_string(static_cast<unsigned>(page));
    const iconv_t descriptor =
        decoding ? iconv_open(kUtf32, name.c_str()) : iconv_open(name.c_str(), "UTF-8");
    // A failed open is kept too, so that it is not tried again for each string.
    Descriptors.push_back({page, decoding, descriptor});
    return descriptor;
}

// Whatever a conversion left in the descriptor's state goes.
void Reset(iconv_t descriptor) { iconv(descriptor, nullptr, nullptr, nullptr, nullptr); }

// Decodes the one character at a boundary into *code: as many bytes as a
// character of the code page can have are offered, and room for one code
// point, so that iconv stops after one.
CharacterSpan DecodeOne(iconv_t descriptor, const char *text, size_t length, size_t position,
                        CodePage page, char32_t *code)
{
    const auto byte = static_cast<unsigned char>(text[position]);
    // Below 0x80 every code page of Windows is ASCII, and such a byte at a
    // boundary is a character on its own.
    if (byte < 0x80) {
        *code = byte;
        return {1, false};
    }
    *code = kReplacementCharacter;
    if (descriptor == kNoDescriptor) return {1, false};
    const size_t longest = IsDoubleByte(page) ? 2 : 1;
    char *in = const_cast<char *>(text + position);
    size_t inLeft = length - position < longest ? length - position : longest;
    char32_t out = 0;
    char *outAt = reinterpret_cast<char *>(&out);
    size_t outLeft = sizeof out;
    const size_t result = iconv(descriptor, &in, &inLeft, &outAt, &outLeft);
    const int error = result == static_cast<size_t>(-1) ? errno : 0;
    // A converter that holds a character back to combine it with the next
    // (Vietnamese) gives it up now.
    if (outLeft != 0) iconv(descriptor, nullptr, nullptr, &outAt, &outLeft);
    const size_t taken = static_cast<size_t>(in - (text + position));
    Reset(descriptor);
    if (outLeft == 0 && taken != 0) {
        *code = out;
        return {taken, false};
    }
    // A byte the code page leaves undefined, or a lead byte without its
    // second byte.
    return {1, error == EINVAL};
}

}  // namespace

bool IsDoubleByte(CodePage page)
{
    return page == CodePage::Windows932 || page == CodePage::Windows936 ||
           page == CodePage::Windows949 || page == CodePage::Windows950;
}

void DecodeLegacy(const char *text, size_t length, CodePage page, std::u32string *codes,
                  std::vector<size_t> *starts)
{
    std::lock_guard<std::mutex> held(DescriptorLock);
    iconv_t descriptor = kNoDescriptor;
    for (size_t at = 0; at < length;) {
        if (descriptor == kNoDescriptor && static_cast<unsigned char>(text[at]) >= 0x80)
            descriptor = DescriptorFor(page, true);
        char32_t code;
        const CharacterSpan span = DecodeOne(descriptor, text, length, at, page, &code);
        codes->push_back(code);
        if (starts != nullptr) starts->push_back(at);
        at += span.length;
    }
}

CharacterSpan LegacyCharacterAt(const char *text, size_t length, size_t position, CodePage page)
{
    std::lock_guard<std::mutex> held(DescriptorLock);
    char32_t code;
    const bool ascii = static_cast<unsigned char>(text[position]) < 0x80;
    return DecodeOne(ascii ? kNoDescriptor : DescriptorFor(page, true), text, length, position,
                     page, &code);
}

std::string EncodeLegacy(const std::string &utf8, CodePage page)
{
    std::lock_guard<std::mutex> held(DescriptorLock);
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        const unicode::Decoded character = unicode::DecodeAt(utf8.data(), utf8.size(), at);
        const size_t start = at;
        at += character.length;
        if (character.code < 0x80) {
            out.push_back(static_cast<char>(character.code));
            continue;
        }
        const iconv_t descriptor = DescriptorFor(page, false);
        char bytes[8];
        char *in = const_cast<char *>(utf8.data() + start);
        size_t inLeft = character.length;
        char *outAt = bytes;
        size_t outLeft = sizeof bytes;
        const bool converted =
            character.kind == unicode::Decoded::Character && descriptor != kNoDescriptor &&
            iconv(descriptor, &in, &inLeft, &outAt, &outLeft) != static_cast<size_t>(-1) &&
            iconv(descriptor, nullptr, nullptr, &outAt, &outLeft) != static_cast<size_t>(-1) &&
            outAt != bytes;
        if (descriptor != kNoDescriptor) Reset(descriptor);
        if (converted)
            out.append(bytes, static_cast<size_t>(outAt - bytes));
        else
            out.push_back('?');
    }
    return out;
}
