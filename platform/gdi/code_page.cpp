#include "platform/gdi/code_page.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "platform/gdi/code_page_iconv.h"

namespace {

// "UTF-8" or "utf8", in any case: the names glibc gives the set.
bool IsUtf8Name(std::string_view codeset)
{
    auto is = [codeset](std::string_view name) {
        return codeset.size() == name.size() &&
               strncasecmp(codeset.data(), name.data(), name.size()) == 0;
    };
    return is("UTF-8") || is("utf8");
}

// The name of the locale that LC_CTYPE takes from the environment, chosen
// as setlocale chooses it.
std::string_view EnvironmentCtypeLocale()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

// The parts of a locale name: language[_territory][.codeset][@modifier].
struct LocaleName {
    std::string_view language, territory, modifier;
};
LocaleName PartsOf(std::string_view name)
{
    LocaleName parts;
    const size_t at = name.find('@');
    if (at != std::string_view::npos) parts.modifier = name.substr(at + 1);
    name = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = name.find('_');
    parts.language = name.substr(0, underscore);
    if (underscore != std::string_view::npos) parts.territory = name.substr(underscore + 1);
    return parts;
}

struct LanguagePage {
    const char *language;
    CodePage page;
};

// The ANSI code page Windows gives each language that has one other than
// Windows-1252; the language is the locale's ISO 639 code.
constexpr LanguagePage kLanguagePages[] = {
    // Cyrillic
    {"ru", CodePage::Windows1251},
    {"uk", CodePage::Windows1251},
    {"be", CodePage::Windows1251},
    {"bg", CodePage::Windows1251},
    {"mk", CodePage::Windows1251},
    {"sr", CodePage::Windows1251},
    {"kk", CodePage::Windows1251},
    {"ky", CodePage::Windows1251},
    {"mn", CodePage::Windows1251},
    {"tt", CodePage::Windows1251},
    {"ba", CodePage::Windows1251},
    {"tg", CodePage::Windows1251},
    // Greek, Turkish and the Turkic languages in Latin letters, Hebrew
    {"el", CodePage::Windows1253},
    {"tr", CodePage::Windows1254},
    {"az", CodePage::Windows1254},
    {"uz", CodePage::Windows1254},
    {"he", CodePage::Windows1255},
    {"iw", CodePage::Windows1255},
    {"yi", CodePage::Windows1255},
    // Arabic script
    {"ar", CodePage::Windows1256},
    {"fa", CodePage::Windows1256},
    {"ur", CodePage::Windows1256},
    {"ps", CodePage::Windows1256},
    {"ug", CodePage::Windows1256},
    {"sd", CodePage::Windows1256},
    // Baltic, Vietnamese
    {"lt", CodePage::Windows1257},
    {"lv", CodePage::Windows1257},
    {"et", CodePage::Windows1257},
    {"vi", CodePage::Windows1258},
    // Central European
    {"pl", CodePage::Windows1250},
    {"cs", CodePage::Windows1250},
    {"sk", CodePage::Windows1250},
    {"hu", CodePage::Windows1250},
    {"sl", CodePage::Windows1250},
    {"hr", CodePage::Windows1250},
    {"bs", CodePage::Windows1250},
    {"ro", CodePage::Windows1250},
    {"sq", CodePage::Windows1250},
    {"tk", CodePage::Windows1250},
    // Thai, Japanese, Korean (Chinese goes by its territory)
    {"th", CodePage::Windows874},
    {"ja", CodePage::Windows932},
    {"ko", CodePage::Windows949},
};

}  // namespace

CodePage LanguageCodePage(std::string_view locale)
{
    const LocaleName name = PartsOf(locale);
    // Serbian in Latin letters is Central European; Uzbek in Cyrillic
    // letters is Cyrillic.
    if (name.language == "sr" && name.modifier == "latin") return CodePage::Windows1250;
    if (name.language == "uz" && name.modifier == "cyrillic") return CodePage::Windows1251;
    // Traditional characters in Taiwan, Hong Kong and Macao; simplified
    // ones in mainland China and Singapore.
    if (name.language == "zh") {
        const bool traditional =
            name.territory == "TW" || name.territory == "HK" || name.territory == "MO";
        return traditional ? CodePage::Windows950 : CodePage::Windows936;
    }
    for (const LanguagePage &entry : kLanguagePages) {
        if (name.language == entry.language) return entry.page;
    }
    return CodePage::Windows1252;
}

LocaleCodePages CodePagesOfEnvironment()
{
    // Most locale names say their character set ("de_DE.UTF-8"), and the
    // C locale has none beyond ASCII: those are decided from the name,
    // without reading the locale's files, which takes a start-up a fifth
    // of a millisecond. The language is always read from the name.
    const std::string_view name = EnvironmentCtypeLocale();
    const CodePage language = LanguageCodePage(name);
    if (name == "C" || name == "POSIX") return {language, language};
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
        return {IsUtf8Name(codeset) ? CodePage::Utf8 : language, language};
    }
    // A locale object of its own, so that the process-wide C locale stays
    // what the program set (or left) it to.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return {language, language};
    const char *codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr && IsUtf8Name(codeset);
    freelocale(user);
    return {utf8 ? CodePage::Utf8 : language, language};
}

LocaleCodePages UserCodePages()
{
    static const LocaleCodePages pages = CodePagesOfEnvironment();
    return pages;
}

CodePage AnsiCodePage() { return UserCodePages().ansi; }

std::u32string DecodeAnsi(const char *text, size_t length, CodePage page)
{
    if (page == CodePage::Utf8) return unicode::Decode(text, length);
    std::u32string codes;
    DecodeLegacy(text, length, page, &codes);
    return codes;
}

std::string EncodeAnsi(const std::string &utf8, CodePage page)
{
    if (page != CodePage::Utf8) return EncodeLegacy(utf8, page);
    if (unicode::IsValid(utf8.data(), utf8.size())) return utf8;
    std::string out;
    for (char32_t code : unicode::Decode(utf8.data(), utf8.size())) unicode::Append(&out, code);
    return out;
}

CodePage DisplayCodePage(const char *text, size_t length, LocaleCodePages pages)
{
    if (pages.ansi != CodePage::Utf8) return pages.ansi;
    return unicode::IsValid(text, length) ? CodePage::Utf8 : pages.language;
}

std::u32string DecodeDisplayText(const char *text, size_t length, LocaleCodePages pages)
{
    return DecodeAnsi(text, length, DisplayCodePage(text, length, pages));
}

size_t DisplayCharacterStart(const char *text, size_t position, LocaleCodePages pages)
{
    // A byte that is not a UTF-8 continuation byte begins a character in
    // UTF-8, and every byte does in a single-byte code page: the whole
    // string is read only for the others.
    const bool continuation = (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80;
    if (pages.ansi == CodePage::Utf8 && !continuation && !IsDoubleByte(pages.language))
        return position;
    if (pages.ansi != CodePage::Utf8 && !IsDoubleByte(pages.ansi)) return position;
    const size_t length = std::strlen(text);
    return CharacterStart(text, length, position, DisplayCodePage(text, length, pages));
}

CharacterSpan CharacterAt(const char *text, size_t length, size_t position, CodePage page)
{
    if (page == CodePage::Utf8) {
        const unicode::Decoded character = unicode::DecodeAt(text, length, position);
        return {character.length, character.kind == unicode::Decoded::Cut};
    }
    if (!IsDoubleByte(page)) return {1, false};
    return LegacyCharacterAt(text, length, position, page);
}

size_t CharacterStart(const char *text, size_t length, size_t position, CodePage page)
{
    if (page == CodePage::Utf8) return unicode::CharacterStart(text, length, position);
    if (!IsDoubleByte(page)) return position;
    // A second byte can look like a first or like ASCII: only a reading
    // from the start tells them apart.
    size_t start = 0;
    for (;;) {
        const size_t next = start + LegacyCharacterAt(text, length, start, page).length;
        if (next > position) return start;
        start = next;
    }
}
