// The text of a profile file (WIN.INI): finding an entry, and planning the
// edit that sets one while every other byte stays as it was. Pure functions
// over bytes; reading and replacing the file is profile.cpp's concern.
//
// A line ends at LF; a CR before the LF belongs to the line end. A line whose
// first non-blank byte is '[' opens a section, named by what follows up to
// ']' (or the line's end). Inside a section, a line that holds '=' and does
// not begin with ';' is an entry: its key is what precedes the first '=', its
// value what follows. Section and key names match without regard to the case
// of A to Z, and the blanks (space, tab) around names and values are ignored.
// Only the first section of a name counts, and in it the first entry of a key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The value of `key` in section `section`, with its surrounding blanks and
// one pair of matching quotes (" or ') removed; nothing when the section or
// the key does not exist.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// Whether a section, key and value can be written so that they read back as
// written: no line ends anywhere, no '=' in the key, no ']' in the section.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// Bytes [From, To) of the old text are to be replaced by Insert.
struct ProfileEdit {
    size_t From;
    size_t To;
    std::string Insert;
};

// The edit that makes `key` in `section` hold `value`: the first matching
// entry's value is replaced; a missing key is added after the section's last
// line that is not blank; a missing section is added at the end. New lines
// take the line end that the text already uses (CR LF or LF).
ProfileEdit PlanProfileWrite(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
