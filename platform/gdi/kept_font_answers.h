// fontconfig's answers kept between runs. Loading fontconfig's rules and font
// lists is most of what a start-up would do, so the face found for a request
// is kept in the user's cache folder together with the state of everything
// the answer came from: each file and folder fontconfig read or would read
// (its rules, the font folders, the font file itself) and the environment
// variables it looks at. A kept answer is given only while all of those are
// as they were; any change sends the next request to fontconfig again. A
// face is taken only from the font folders that fontconfig reads.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/fontconfig_library.h"

// The face kept for `request`, when the kept answers still hold.
bool KeptFace(const std::string &request, FontFile *file);

// Keeps fontconfig's answer to `request`, with the state of what `config`
// read; answers kept before under the same state stay. Failing to write the
// cache only costs the next start-up its speed.
void KeepFace(const FontconfigLibrary &fc, FcConfig *config, const std::string &request,
              const FontFile &file);

// Drops the kept answer to `request`, a face that would not load, so that
// the next request asks fontconfig and keeps its answer instead.
void ForgetKeptFace(const std::string &request);

// The state of the kept answers' file while the answers in use are the
// ones it holds, as read or as this run wrote them; absent otherwise.
PathState KeptAnswersState();

// Forgets what was read of the kept answers, so that the next request reads
// them again (tests do, between runs of a start-up).
void ForgetKeptFaces();

// The faces that the kept answers `text` give, when every state they were
// kept with still holds and each face lies in one of the font folders they
// list; false when the answers do not hold. (The kept file's reader, for
// fuzzing.)
bool ParseKeptAnswers(std::string_view text, std::map<std::string, FontFile> *faces);
