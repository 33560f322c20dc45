// Text of any bytes, as a data file may hold it, read in UTF-8 and in a
// single- and a double-byte Windows code page: nothing crashes or reads
// beyond the bytes; decoding, stepping and checking agree on where the
// characters are; valid UTF-8 encodes back to itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/unicode/utf8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckUtf8(const char *bytes, size_t length)
{
    std::vector<size_t> starts;
    bool valid = true;
    for (size_t at = 0; at < length;) {
        const unicode::Decoded decoded = unicode::DecodeAt(bytes, length, at);
        FUZZ_CHECK(decoded.length >= 1 && decoded.length <= 4 && at + decoded.length <= length);
        FUZZ_CHECK(decoded.kind == unicode::Decoded::Character ||
                   decoded.code == unicode::kReplacementCharacter);
        FUZZ_CHECK(decoded.kind != unicode::Decoded::Cut || at + decoded.length == length);
        valid = valid && decoded.kind == unicode::Decoded::Character;
        starts.push_back(at);
        FUZZ_CHECK(unicode::NextCharacter(bytes, length, at) == at + decoded.length);
        at += decoded.length;
    }
    FUZZ_CHECK(unicode::IsValid(bytes, length) == valid);
    FUZZ_CHECK(unicode::Decode(bytes, length).size() == starts.size());
    size_t character = 0;
    for (size_t at = 0; at < length; ++at) {
        if (character + 1 < starts.size() && starts[character + 1] == at) ++character;
        FUZZ_CHECK(unicode::CharacterStart(bytes, length, at) == starts[character]);
    }
    if (valid) {
        std::string encoded;
        for (char32_t code : unicode::Decode(bytes, length)) unicode::Append(&encoded, code);
        FUZZ_CHECK(encoded == std::string(bytes, length));
    }
}

void CheckCodePage(const char *bytes, size_t length, CodePage page)
{
    const std::u32string codes = DecodeAnsi(bytes, length, page);
    size_t characters = 0;
    for (size_t at = 0; at < length; ++characters) {
        const CharacterSpan span = CharacterAt(bytes, length, at, page);
        FUZZ_CHECK(span.length >= 1 && at + span.length <= length);
        for (size_t inside = at; inside < at + span.length; ++inside)
            FUZZ_CHECK(CharacterStart(bytes, length, inside, page) == at);
        at += span.length;
    }
    FUZZ_CHECK(codes.size() == characters);
    std::string utf8;
    for (char32_t code : codes) unicode::Append(&utf8, code);
    // Whatever was decoded encodes again without a fault.
    EncodeAnsi(utf8, page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bytes of their own, so that a read beyond them is caught.
    const std::vector<char> bytes(data, data + size);
    CheckUtf8(bytes.data(), bytes.size());
    CheckCodePage(bytes.data(), bytes.size(), CodePage::Windows1251);
    CheckCodePage(bytes.data(), bytes.size(), CodePage::Windows932);
    return 0;
}
