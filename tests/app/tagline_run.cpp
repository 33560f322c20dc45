/*
 * Runs the program in a forked child and rebuilds, in the parent, a record of what happened there.
 * The child installs a headless screen, starts the program, runs its message loop, and sends its
 * findings through a pipe as lines that begin with a tag such as "note " or "ended ". The parent
 * reads until the pipe closes, waits for the child's exit, and sorts the lines by tag into a
 * RunOutcome. The tags written in the child and those parsed in Run must stay the same.
 */
#include "tests/app/tagline_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/program_state.h"
#include "app/start_up.h"
#include "app/tagline_window.h"
#include "platform/kernel/module.h"
#include "platform/win32.h"

namespace {

constexpr char kTaglineTitle[] = "Jestomat";

// The module handle of a program without resources, for starts that must
// find none.
HINSTANCE const kModuleWithoutResources = reinterpret_cast<HINSTANCE>(0x51);

int notesPipe = -1;

// One call must carry one line, because the reader splits at newlines: the note "a\nb" would
// arrive as "a", and "b" would be dropped for want of a tag. The loop is there because write may
// take just part of the text.
void WriteLine(const std::string &line)
{
    std::string text = line + "\n";
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(notesPipe, p, left);
        if (written <= 0) return;
        p += written;
        left -= static_cast<size_t>(written);
    }
}

// The child's whole life: the program's start, its run on the screen and the
// process exit that saves a modified collection.
[[noreturn]] void RunChild(const std::string &folder, const std::string &dataFilePath,
                           const std::string &commandTail, std::function<void(RunStep &)> &user,
                           bool withResources, const TaglineRun::ScreenSize &size)
{
    // The environment must be set before the program starts, so that its profile lands where
    // ProfilePath looks.
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("HOME", folder.c_str(), 1);

    static RunScreen screen;
    screen.SetMonitors({{0, 0, size.width, size.height}});
    screen.SetScale(size.scale);
    display::Install(&screen);
    int steps = 0;
    // The handler keeps references to steps and user, which stay good because RunChild never
    // returns.
    screen.OnIdle([&] {
        RunStep step{screen, steps++};
        user(step);
    });

    HINSTANCE instance = withResources ? GetModuleHandleA(nullptr) : kModuleWithoutResources;
    RegisterTaglineWindowClass(instance);
    std::string tail = commandTail;
    PrepareLaunch(instance, tail.data());
    // The data file lies in the run's folder instead of beside the test program.
    std::snprintf(DataFilePath, DataFilePathSize, "%s", dataFilePath.c_str());

    const int exitCode = RunTaglineWindow();
    // Goes out as a note after the loop has ended, so "released" follows whatever the scripted
    // user noted.
    if (DisplayText == nullptr && TitleBitmap == nullptr && PatternBrush == nullptr &&
        TagMenu == nullptr && ContextMenu == nullptr && LaunchOptions.ImportPath == nullptr)
        WriteLine("note released");
    WriteLine("first-paint " + std::to_string(screen.firstPaintMs));
    WriteLine("ended " + std::to_string(screen.NowMs()));
    WriteLine("still-shown " + std::to_string(screen.Titled(kTaglineTitle) != 0));
    for (const ShownBox &box : BoxesShown()) WriteLine("box " + BoxLine(box));
    WriteLine("class " + ClassRegistered());
    // The parent stops reading here but still waits for the process, so files saved during exit
    // are complete when Run returns.
    close(notesPipe);
    std::exit(exitCode);
}

}  // namespace

void RunScreen::PutPixels(display::NativeWindow window, const uint32_t *pixels, int stride, int x,
                          int y, int width, int height)
{
    HeadlessBackend::PutPixels(window, pixels, stride, x, y, width, height);
    const NativeState *state = Find(window);
    // Message boxes can bear the same title, so the width tells the tagline window apart.
    if (firstPaintMs < 0 && state != nullptr && state->title == kTaglineTitle &&
        state->width == 600)
        firstPaintMs = static_cast<int64_t>(NowMs());
}

bool RunScreen::NextEvent(display::Event *event, int timeoutMs)
{
    // Stored before the wait begins, so code that runs during it sees this wait's timeout.
    lastWaitTimeoutMs = timeoutMs;
    return HeadlessBackend::NextEvent(event, timeoutMs);
}

display::NativeWindow RunScreen::Titled(const char *title) const
{
    display::NativeWindow found = 0;
    // A later match replaces an earlier one, so the search must not stop at the first.
    for (const NativeState *state : Stack()) {
        if (state->title == title) found = state->id;
    }
    return found;
}

void RunStep::Note(const std::string &note) { WriteLine("note " + note); }

bool RunOutcome::Noted(const std::string &note) const
{
    for (const std::string &seen : notes) {
        if (seen == note) return true;
    }
    return false;
}

TaglineRun::TaglineRun() { std::filesystem::create_directories(folder_.Path() / "config"); }

// The layer keeps the profile in a folder of the program's name: here the
// test program's.
std::string TaglineRun::ProfilePath() const
{
    return folder_.File("config/" + ModuleName() + "/win.ini");
}

std::string TaglineRun::WriteFile(const std::string &name, const std::string &bytes) const
{
    return folder_.Write(name, bytes);
}

void TaglineRun::WriteProfile(const std::string &text) const
{
    std::filesystem::create_directories(folder_.Path() / "config" / ModuleName());
    folder_.Write("config/" + ModuleName() + "/win.ini", text);
}

std::string TaglineRun::ReadProfile() const { return TempFolder::Read(ProfilePath()); }

RunOutcome TaglineRun::Run(const std::string &commandTail, std::function<void(RunStep &)> user,
                           bool withResources) const
{
    int ends[2];
    RunOutcome outcome;
    if (pipe(ends) != 0) return outcome;
    // Buffered output would otherwise be copied by fork and printed a second time when the child
    // exits.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        notesPipe = ends[1];
        RunChild(folder_.Path().string(), DataFilePath(), commandTail, user, withResources,
                 screen_);
    }
    // While the parent holds a write end, read never reports the end of the pipe.
    close(ends[1]);

    std::string received;
    char buffer[4096];
    ssize_t got;
    // Reading comes before waitpid: a child blocked on a full pipe could never exit.
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<size_t>(got));
    close(ends[0]);

    int status = 0;
    waitpid(child, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.exitStatus = outcome.exited ? WEXITSTATUS(status) : -1;

    size_t start = 0;
    while (start < received.size()) {
        size_t end = received.find('\n', start);
        // A last line cut off before its newline is still taken.
        if (end == std::string::npos) end = received.size();
        std::string line = received.substr(start, end - start);
        start = end + 1;
        if (line.rfind("note ", 0) == 0)
            outcome.notes.push_back(line.substr(5));
        else if (line.rfind("first-paint ", 0) == 0)
            outcome.firstPaintMs = std::stoll(line.substr(12));
        else if (line.rfind("ended ", 0) == 0)
            outcome.endedMs = std::stoll(line.substr(6));
        else if (line.rfind("still-shown ", 0) == 0)
            outcome.windowStillShown = line.substr(12) == "1";
        else if (line.rfind("box ", 0) == 0)
            outcome.boxes.push_back(BoxOfLine(line.substr(4)));
        else if (line.rfind("class ", 0) == 0)
            outcome.windowClass = line.substr(6);
    }
    return outcome;
}
