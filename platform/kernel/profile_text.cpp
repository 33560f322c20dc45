#include "platform/kernel/profile_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// One line of the text: [Begin, End) is its content without the line end,
// Next is where the following line begins.
struct Line {
    size_t Begin;
    size_t End;
    size_t Next;
};

Line LineAt(std::string_view text, size_t begin)
{
    size_t lf = text.find('\n', begin);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    if (end > begin && text[end - 1] == '\r') --end;
    return {begin, end, next};
}

// The section name, when the line opens a section.
std::optional<std::string_view> SectionNameOf(std::string_view line)
{
    line = TrimLeft(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

// The offset of the '=' within the line, when the line is an entry of `key`.
std::optional<size_t> EqualsOfEntry(std::string_view line, std::string_view key)
{
    std::string_view content = TrimLeft(line);
    if (!content.empty() && content.front() == ';') return std::nullopt;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    if (!SameName(Trim(line.substr(0, equals)), key)) return std::nullopt;
    return equals;
}

// Where a key stands, or would go, in the text.
struct Location {
    bool SectionFound = false;
    size_t AppendAt = 0;  // after the section's last line that is not blank
    bool KeyFound = false;
    size_t ValueBegin = 0;  // the value as it stands, quotes included
    size_t ValueEnd = 0;
};

Location Locate(std::string_view text, std::string_view section, std::string_view key)
{
    section = Trim(section);
    key = Trim(key);
    Location found;
    bool inSection = false;
    for (size_t pos = 0; pos < text.size();) {
        Line line = LineAt(text, pos);
        pos = line.Next;
        std::string_view content = text.substr(line.Begin, line.End - line.Begin);
        if (std::optional<std::string_view> name = SectionNameOf(content)) {
            if (found.SectionFound) break;
            inSection = SameName(*name, section);
            if (inSection) {
                found.SectionFound = true;
                found.AppendAt = line.Next;
            }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(content).empty()) found.AppendAt = line.Next;
        if (std::optional<size_t> equals = EqualsOfEntry(content, key)) {
            found.KeyFound = true;
            found.ValueBegin = line.Begin + *equals + 1;
            found.ValueEnd = line.End;
            // Leave the blanks around the value where they are.
            while (found.ValueBegin < found.ValueEnd && IsBlank(text[found.ValueBegin]))
                ++found.ValueBegin;
            while (found.ValueEnd > found.ValueBegin && IsBlank(text[found.ValueEnd - 1]))
                --found.ValueEnd;
            break;
        }
    }
    return found;
}

std::string_view LineEndOf(std::string_view text)
{
    size_t lf = text.find('\n');
    if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') return "\r\n";
    return "\n";
}

bool HasLineEnd(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key)
{
    Location found = Locate(text, section, key);
    if (!found.KeyFound) return std::nullopt;
    std::string_view value = text.substr(found.ValueBegin, found.ValueEnd - found.ValueBegin);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos) return false;
    // A key line must not read as a section or a comment.
    std::string_view keyStart = TrimLeft(key);
    return keyStart.empty() || (keyStart.front() != '[' && keyStart.front() != ';');
}

ProfileEdit PlanProfileWrite(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    Location found = Locate(text, section, key);
    if (found.KeyFound) return {found.ValueBegin, found.ValueEnd, std::string(value)};

    std::string_view lineEnd = LineEndOf(text);
    size_t at = found.SectionFound ? found.AppendAt : text.size();
    std::string insert;
    // The line before the insertion may be the last one, without a line end
    // or with the CR of one whose LF is missing.
    if (at > 0 && text[at - 1] == '\r')
        insert += '\n';
    else if (at > 0 && text[at - 1] != '\n')
        insert += lineEnd;
    if (!found.SectionFound) {
        insert += '[';
        insert += section;
        insert += ']';
        insert += lineEnd;
    }
    insert += key;
    insert += '=';
    insert += value;
    insert += lineEnd;
    return {at, at, insert};
}
