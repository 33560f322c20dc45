// Benchmarks of the tagline window on a private X server, each set against
// xmessage showing one line on the same server in the same run:
//  - start-up: the time from exec to the first complete paint, seen by
//    reading pixels of the screen back every quarter of a millisecond: the
//    tagline window is painted once its box's outline shows, xmessage once
//    its window holds the pixels that it settles on (text, frame, button);
//    the start-up is also set against its floor, a bare Xlib program that
//    maps a window of the same size and place and fills it on its first
//    expose (bare_window);
//  - start-up of a tagline in emoji and CJK, which the system face draws
//    from other installed fonts, against one in Latin letters: one-tagline
//    collections in a UTF-8 locale, in the same turns;
//  - processor time of waiting: user plus system time from the first paint
//    to the end of a run with a delay of 6 seconds less that of a run with a
//    delay of 1 second, so 5 seconds of waiting for the timer;
//  - lateness: the time from the first paint to the end of the process, less
//    the delay, for each of the two delays;
//  - peak resident memory of a whole run.
// Each figure is printed with its baseline, the ratio and its target; the
// exit status is 1 when a target is missed and 2 when the measurement failed.
//
// Usage: window_bench JESTOMAT_EXECUTABLE STARTER_TAGLINES_TEXT BARE_WINDOW_EXECUTABLE
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x_server.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kStartUps = 15;
constexpr int kDelayRuns = 5;
constexpr int kShortDelaySeconds = 1;
constexpr int kLongDelaySeconds = 6;
constexpr auto kPollPeriod = std::chrono::microseconds(250);
constexpr auto kShowTimeout = std::chrono::seconds(10);

// Where xmessage shows, clear of the tagline window.
constexpr int kMessageX = 100;
constexpr int kMessageY = 300;
constexpr const char *kMessageText = "one line";

// The tagline window: 600 x 50 with a one-pixel border, centred 20 pixels
// below the top of the screen; the client area begins inside the border.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 50;
constexpr int kWindowTop = 20;
constexpr int kWindowLeft = (kScreenWidth - kWindowWidth) / 2;
// The box's outline in client coordinates: its top row (for the 16-pixel
// system font), bottom row, left and right columns.
constexpr int kBoxTop = 24;
constexpr int kBoxBottom = 42;
constexpr int kBoxLeft = 9;
constexpr int kBoxRight = 590;

// A data file holds its signature and count, then the taglines.
constexpr uintmax_t kDataFileHeaderSize = 24;

constexpr double kStartUpRatioTarget = 0.25;
constexpr double kStartUpOverBareTarget = 1.5;
constexpr double kScriptStartUpRatioTarget = 1.2;
constexpr double kWaitingProcessorMsTarget = 5;
constexpr double kLatenessMsTarget = 10;
constexpr double kPeakMiBTarget = 10;

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double ProcessorMs(const rusage &usage)
{
    auto ms = [](const timeval &time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time that a running process has used so far, summed over its
// threads from the nanosecond counts of the scheduler; the same total that
// its user and system times add up to when it ends.
double ProcessorMsSoFar(pid_t pid)
{
    double total = 0;
    std::error_code error;
    std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds) total += nanoseconds / 1e6;
    }
    return total;
}

// A measurement that cannot go on; main reports it once the X server and
// the temporary folder are gone.
[[noreturn]] void Fail(const std::string &what) { throw std::runtime_error(what); }

// The environment of the children: ours with some variables replaced.
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>> &replaced)
{
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        bool isReplaced = std::any_of(replaced.begin(), replaced.end(),
                                      [&](const auto &pair) { return pair.first == name; });
        if (!isReplaced) result.push_back(text);
    }
    for (const auto &[name, value] : replaced) result.push_back(name + "=" + value);
    return result;
}

std::vector<char *> PointersOf(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A started child process and the moment just before it was forked.
struct Child {
    pid_t Pid;
    Clock::time_point Started;
};

// Forks and executes `arguments` in `folder`, its output thrown away.
Child Launch(std::vector<std::string> arguments, std::vector<std::string> environment,
             const std::string &folder)
{
    std::vector<char *> argv = PointersOf(arguments);
    std::vector<char *> envp = PointersOf(environment);
    Clock::time_point started = Clock::now();
    pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return {pid, started};
}

bool HasEnded(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// How a child ended: when it was collected, its wait status and what it
// used.
struct Ending {
    Clock::time_point At;
    int WaitStatus;
    rusage Usage;
};

Ending Collect(pid_t pid)
{
    rusage usage{};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid) Fail("wait4 failed");
    return {Clock::now(), status, usage};
}

void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
    Collect(pid);
}

// Waits, polling every kPollPeriod, until the process ends by itself; kills
// it when it is still there after `timeout`.
Ending CollectWithin(pid_t pid, Clock::duration timeout, const char *what)
{
    Clock::time_point deadline = Clock::now() + timeout;
    while (!HasEnded(pid)) {
        if (Clock::now() > deadline) {
            Kill(pid);
            Fail(std::string("timed out waiting until ") + what);
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    return Collect(pid);
}

// Polls `holds` every kPollPeriod until it is true, while the process `pid`
// (when not 0) runs; gives the moment it was first seen to hold.
Clock::time_point PollUntil(const std::function<bool()> &holds, pid_t pid, const char *what)
{
    Clock::time_point deadline = Clock::now() + kShowTimeout;
    while (true) {
        bool held = holds();
        Clock::time_point now = Clock::now();
        if (held) return now;
        if (pid && HasEnded(pid)) Fail(std::string("the process ended before ") + what);
        if (now > deadline) {
            if (pid) Kill(pid);
            Fail(std::string("timed out waiting until ") + what);
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
}

// Xvfb on a free display number of its own, with the root window painted
// mid grey so that no black or white pixel shows by chance.
class XServer {
public:
    XServer() : server_(kScreenWidth, kScreenHeight, 24)
    {
        if (!server_.Started()) Fail("Xvfb did not start");
        display_ = XOpenDisplay(Name().c_str());
        if (!display_) Fail("cannot open the display " + Name());
        XColor grey{};
        grey.red = grey.green = grey.blue = 0x8000;
        if (!XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &grey))
            Fail("cannot allocate grey");
        XSetWindowBackground(display_, Root(), grey.pixel);
        XClearWindow(display_, Root());
        XSync(display_, False);
    }
    ~XServer() { XCloseDisplay(display_); }

    const std::string &Name() const { return server_.Name(); }
    Display *Connection() const { return display_; }
    Window Root() const { return DefaultRootWindow(display_); }
    unsigned long Black() const { return BlackPixel(display_, DefaultScreen(display_)); }
    unsigned long White() const { return WhitePixel(display_, DefaultScreen(display_)); }

    // The pixels of a rectangle of the screen, row after row.
    std::vector<unsigned long> Pixels(int x, int y, int width, int height) const
    {
        XImage *image = XGetImage(display_, Root(), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) Fail("XGetImage failed");
        std::vector<unsigned long> pixels;
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(XGetPixel(image, column, row));
        XDestroyImage(image);
        return pixels;
    }

private:
    Xvfb server_;
    Display *display_ = nullptr;
};

// True when the tagline window shows its box: along the client rows of the
// box's top and bottom, read from border to border, the outline's black and
// white pixels are where a complete paint puts them.
bool TaglineBoxShows(const XServer &server)
{
    auto row = [&](int clientY) {
        return server.Pixels(kWindowLeft, kWindowTop + 1 + clientY, kWindowWidth, 1);
    };
    auto at = [](const std::vector<unsigned long> &pixels, int clientX) {
        return pixels[1 + clientX];
    };
    std::vector<unsigned long> top = row(kBoxTop);
    std::vector<unsigned long> bottom = row(kBoxBottom);
    if (bottom.front() != server.Black() || bottom.back() != server.Black())
        return false;  // the border
    if (at(top, kBoxRight) != server.White() || at(bottom, kBoxLeft) != server.Black())
        return false;
    for (int x = kBoxLeft; x < kBoxRight; ++x)
        if (at(top, x) != server.Black()) return false;
    for (int x = kBoxLeft + 1; x <= kBoxRight; ++x)
        if (at(bottom, x) != server.White()) return false;
    return true;
}

// True when the bare window is filled: its top and bottom rows are black
// from end to end.
bool BareFillShows(const XServer &server)
{
    for (int y : {kWindowTop, kWindowTop + kWindowHeight - 1}) {
        for (unsigned long pixel : server.Pixels(kWindowLeft, y, kWindowWidth, 1))
            if (pixel != server.Black()) return false;
    }
    return true;
}

// The screen rectangle of xmessage's window and its settled pixels; it shows
// completely when the rectangle holds exactly those pixels.
struct MessageLook {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned long> Pixels;
};

bool MessageShows(const XServer &server, const MessageLook &look)
{
    return server.Pixels(kMessageX, kMessageY, look.Width, look.Height) == look.Pixels;
}

// The program installed in a temporary folder of its own with its data file
// beside it, and a private home whose profile the runs set.
class Installation {
    // Removed with all it holds when the Installation goes, and also when
    // its constructor fails after making it.
    struct TemporaryFolder {
        std::filesystem::path Path;
        ~TemporaryFolder()
        {
            std::error_code ignored;
            if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
        }
    };

public:
    // The collection is made from the text file `collectionText`, or when
    // `oneTagline` is given, from a text file of that one line; `locale`,
    // when given, is the runs' LC_ALL.
    Installation(const std::string &executable, const std::string &collectionText,
                 const XServer &server, const char *oneTagline = nullptr,
                 const char *locale = nullptr)
    {
        char pattern[] = "/tmp/jestomat-window-bench.XXXXXX";
        if (!mkdtemp(pattern)) Fail("cannot make a temporary folder");
        temporary_.Path = pattern;
        std::filesystem::path home = temporary_.Path / "home";
        std::error_code error;
        std::filesystem::create_directories(home / ".config" / "jestomat", error);
        std::filesystem::copy_file(executable, temporary_.Path / "jestomat", error);
        if (error) Fail("cannot copy " + executable + ": " + error.message());
        std::vector<std::pair<std::string, std::string>> variables = {
            {"DISPLAY", server.Name()},
            {"HOME", home},
            {"XDG_CONFIG_HOME", home / ".config"},
            {"XDG_CACHE_HOME", home / ".cache"}};
        if (locale) variables.emplace_back("LC_ALL", locale);
        environment_ = EnvironmentWith(variables);
        std::string text = collectionText;
        if (oneTagline) {
            text = (temporary_.Path / "one-tagline.txt").string();
            std::ofstream(text) << oneTagline << "\n";
        }

        // The first run imports the collection, writes the data file when
        // it closes after its delay, and warms the caches.
        SetDelay(std::to_string(kShortDelaySeconds));
        Child creating = Launch({(temporary_.Path / "jestomat").string(), text, "CREATE"},
                                environment_, Folder());
        CollectWithin(creating.Pid, std::chrono::seconds(kShortDelaySeconds) + kShowTimeout,
                      "the run that makes the data file ended");
        if (std::filesystem::file_size(temporary_.Path / "TAGLINES.TAG", error) <=
                kDataFileHeaderSize ||
            error)
            Fail("the data file was not made from " + text);
        SetDelay("None");
    }
    void SetDelay(const std::string &value) const
    {
        std::ofstream profile(temporary_.Path / "home" / ".config" / "jestomat" / "win.ini",
                              std::ios::trunc);
        profile << "[Jestomat]\nDelay=" << value << "\n";
        if (!profile.flush()) Fail("cannot write the profile");
    }

    Child Start() const
    {
        return Launch({(temporary_.Path / "jestomat").string()}, environment_, Folder());
    }
    Child StartMessage(int timeoutSeconds) const
    {
        char geometry[32];
        snprintf(geometry, sizeof geometry, "+%d+%d", kMessageX, kMessageY);
        std::vector<std::string> arguments = {"/usr/bin/xmessage", "-geometry", geometry};
        if (timeoutSeconds)
            arguments.insert(arguments.end(), {"-timeout", std::to_string(timeoutSeconds)});
        arguments.push_back(kMessageText);
        return Launch(arguments, environment_, Folder());
    }
    Child StartBare(const std::string &executable) const
    {
        return Launch({executable, std::to_string(kWindowLeft), std::to_string(kWindowTop)},
                      environment_, Folder());
    }
    std::string Folder() const { return temporary_.Path.string(); }

private:
    TemporaryFolder temporary_;
    std::vector<std::string> environment_;
};

// The top-level window that xmessage maps at its place, once it is mapped.
bool FindMessageWindow(const XServer &server, int *width, int *height)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(server.Connection(), server.Root(), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(server.Connection(), children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.x == kMessageX &&
            attributes.y == kMessageY) {
            *width = attributes.width + 2 * attributes.border_width;
            *height = attributes.height + 2 * attributes.border_width;
            found = true;
        }
    }
    if (children) XFree(children);
    return found;
}

// Shows xmessage once, waits until its window has settled (the same pixels
// twice, half a second apart) and keeps how it looks.
MessageLook LearnMessageLook(const XServer &server, const Installation &installation)
{
    MessageLook look;
    Child message = installation.StartMessage(0);
    PollUntil([&] { return FindMessageWindow(server, &look.Width, &look.Height); }, message.Pid,
              "xmessage mapped its window");
    Clock::time_point deadline = Clock::now() + kShowTimeout;
    std::vector<unsigned long> earlier;
    do {
        if (Clock::now() > deadline) {
            Kill(message.Pid);
            Fail("xmessage's window did not settle");
        }
        earlier = look.Pixels;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        look.Pixels = server.Pixels(kMessageX, kMessageY, look.Width, look.Height);
    } while (look.Pixels != earlier);
    Kill(message.Pid);
    return look;
}

// Milliseconds from exec to the first complete paint; the process is killed
// once it is seen, and the screen is clear of it again before this returns.
double StartUpMs(const Child &child, const std::function<bool()> &shows, const char *what)
{
    Clock::time_point seen = PollUntil(shows, child.Pid, what);
    Kill(child.Pid);
    PollUntil([&] { return !shows(); }, 0, "the killed window left the screen");
    return MsBetween(child.Started, seen);
}

// A run left to close by itself: lateness of its close after the delay,
// processor time from the first paint to the end, and peak resident set.
// Leaving out the start-up leaves out most of the variation between runs.
struct TimedRun {
    double LatenessMs;
    double ProcessorMsAfterPaint;
    double PeakMiB;
};

TimedRun RunToItsEnd(const Child &child, int delaySeconds, const std::function<bool()> &shows,
                     const char *what)
{
    Clock::time_point seen = PollUntil(shows, child.Pid, what);
    double processorMsAtPaint = ProcessorMsSoFar(child.Pid);
    Ending ending = CollectWithin(child.Pid, std::chrono::seconds(delaySeconds) + kShowTimeout,
                                  "the window closed by itself");
    if (!WIFEXITED(ending.WaitStatus) || WEXITSTATUS(ending.WaitStatus) != 0)
        Fail(std::string("a run that was left to close did not exit with 0 after ") + what);
    PollUntil([&] { return !shows(); }, 0, "the closed window left the screen");
    return {MsBetween(seen, ending.At) - delaySeconds * 1000.0,
            ProcessorMs(ending.Usage) - processorMsAtPaint, ending.Usage.ru_maxrss / 1024.0};
}

// The runs left to close by themselves after one delay.
struct DelayRuns {
    std::vector<double> ProcessorMsAfterPaint;
    std::vector<double> LatenessMs;
};

struct Figures {
    std::vector<double> StartUpMs;
    DelayRuns ShortRuns;
    DelayRuns LongRuns;
    std::vector<double> PeakMiB;

    void Add(int delaySeconds, const TimedRun &run)
    {
        DelayRuns &runs = delaySeconds == kShortDelaySeconds ? ShortRuns : LongRuns;
        runs.ProcessorMsAfterPaint.push_back(run.ProcessorMsAfterPaint);
        runs.LatenessMs.push_back(run.LatenessMs);
        PeakMiB.push_back(run.PeakMiB);
    }
    double WaitingProcessorMs() const
    {
        return Median(LongRuns.ProcessorMsAfterPaint) - Median(ShortRuns.ProcessorMsAfterPaint);
    }
};

std::string Spread(const std::vector<double> &values)
{
    char text[96];
    snprintf(text, sizeof text, "median %.2f, min %.2f, max %.2f", Median(values),
             *std::min_element(values.begin(), values.end()),
             *std::max_element(values.begin(), values.end()));
    return text;
}

// "ratio R" of a figure to its baseline, or a note when the baseline is not
// above zero.
std::string Ratio(double measured, double baseline)
{
    char text[48];
    if (baseline > 0)
        snprintf(text, sizeof text, "ratio %.3f", measured / baseline);
    else
        snprintf(text, sizeof text, "no ratio, the baseline is not above 0");
    return text;
}

const char *Verdict(bool met) { return met ? "met" : "NOT MET"; }

// Start-ups of one-tagline collections in a UTF-8 locale: a Latin tagline,
// and one of emoji and CJK, which the system face draws from other fonts.
struct ScriptStartUps {
    std::vector<double> LatinMs;
    std::vector<double> EmojiAndCjkMs;
};

constexpr const char *kLatinTagline = "A plain tagline in Latin letters, nothing more";
constexpr const char *kEmojiAndCjkTagline =
    "Emoji \U0001F600\U0001F389 and CJK \u65E5\u672C\u8A9E\u306E\u6587\u5B57 too";
constexpr const char *kUtf8Locale = "C.UTF-8";

// Runs the program and xmessage on a server of their own; the server and the
// installation are gone when this returns or fails.
void Measure(const char *executable, const char *starterText, const char *bareExecutable,
             Figures *program, Figures *message, std::vector<double> *bareStartUpMs,
             ScriptStartUps *scripts)
{
    XServer server;
    Installation installation(executable, starterText, server);
    Installation latin(executable, starterText, server, kLatinTagline, kUtf8Locale);
    Installation emojiAndCjk(executable, starterText, server, kEmojiAndCjkTagline, kUtf8Locale);
    MessageLook messageLook = LearnMessageLook(server, installation);
    auto boxShows = [&] { return TaglineBoxShows(server); };
    auto messageShows = [&] { return MessageShows(server, messageLook); };
    const char *boxWhat = "the tagline window showed its box";
    const char *messageWhat = "xmessage showed completely";
    auto bareShows = [&] { return BareFillShows(server); };

    // The program, the bare window and xmessage take turns, so that drifts
    // of the shared machine's load fall on all alike; the first turn warms
    // the caches.
    installation.SetDelay("None");
    for (int turn = 0; turn <= kStartUps; ++turn) {
        double programMs = StartUpMs(installation.Start(), boxShows, boxWhat);
        double bareMs = StartUpMs(installation.StartBare(bareExecutable), bareShows,
                                  "the bare window was filled");
        double messageMs = StartUpMs(installation.StartMessage(0), messageShows, messageWhat);
        double latinMs = StartUpMs(latin.Start(), boxShows, boxWhat);
        double emojiAndCjkMs = StartUpMs(emojiAndCjk.Start(), boxShows, boxWhat);
        if (turn == 0) continue;
        scripts->LatinMs.push_back(latinMs);
        scripts->EmojiAndCjkMs.push_back(emojiAndCjkMs);
        program->StartUpMs.push_back(programMs);
        bareStartUpMs->push_back(bareMs);
        message->StartUpMs.push_back(messageMs);
    }
    for (int delay : {kShortDelaySeconds, kLongDelaySeconds}) {
        installation.SetDelay(std::to_string(delay));
        for (int turn = 0; turn < kDelayRuns; ++turn) {
            program->Add(delay, RunToItsEnd(installation.Start(), delay, boxShows, boxWhat));
            message->Add(delay, RunToItsEnd(installation.StartMessage(delay), delay, messageShows,
                                            messageWhat));
        }
    }
}

// Prints each figure with its baseline, ratio and target; true when all
// targets are met.
bool Report(const Figures &program, const Figures &message,
            const std::vector<double> &bareStartUpMs, const ScriptStartUps &scripts)
{
    printf(
        "Tagline window against xmessage on an X server of its own (%d x %d): %d start-ups each,\n"
        "%d runs each with a delay of %d s and of %d s; times in ms\n",
        kScreenWidth, kScreenHeight, kStartUps, kDelayRuns, kShortDelaySeconds, kLongDelaySeconds);
    printf("  jestomat links the C++ runtime %s\n",
           JESTOMAT_STATIC_CXX_RUNTIME ? "in (JESTOMAT_STATIC_CXX_RUNTIME=ON)"
                                       : "from the system (JESTOMAT_STATIC_CXX_RUNTIME=OFF)");

    double startUpRatio = Median(program.StartUpMs) / Median(message.StartUpMs);
    bool startUpMet = startUpRatio <= kStartUpRatioTarget;
    printf(
        "  Exec to the first complete paint: jestomat %s; xmessage %s\n"
        "    ratio of the medians %.3f (target at most %.2f)  %s\n",
        Spread(program.StartUpMs).c_str(), Spread(message.StartUpMs).c_str(), startUpRatio,
        kStartUpRatioTarget, Verdict(startUpMet));

    double overBare = Median(program.StartUpMs) / Median(bareStartUpMs);
    bool overBareMet = overBare <= kStartUpOverBareTarget;
    printf(
        "  Against the floor, a bare Xlib window filled on its first expose: bare window %s\n"
        "    ratio of the medians %.3f (target at most %.2f)  %s\n",
        Spread(bareStartUpMs).c_str(), overBare, kStartUpOverBareTarget, Verdict(overBareMet));

    double scriptRatio = Median(scripts.EmojiAndCjkMs) / Median(scripts.LatinMs);
    bool scriptMet = scriptRatio <= kScriptStartUpRatioTarget;
    printf(
        "  A one-tagline collection in a UTF-8 locale, emoji and CJK against Latin: emoji and CJK "
        "%s;\n"
        "  Latin %s\n"
        "    ratio of the medians %.3f (target at most %.2f)  %s\n",
        Spread(scripts.EmojiAndCjkMs).c_str(), Spread(scripts.LatinMs).c_str(), scriptRatio,
        kScriptStartUpRatioTarget, Verdict(scriptMet));

    double waiting = program.WaitingProcessorMs();
    double messageWaiting = message.WaitingProcessorMs();
    bool waitingMet = waiting < kWaitingProcessorMsTarget;
    printf(
        "  Processor time of %d s of waiting (from the first paint to the end, median of the %d s "
        "runs\n"
        "  less median of the %d s runs):\n"
        "    jestomat %.2f (%.2f - %.2f); xmessage %.2f (%.2f - %.2f); %s (target under %.0f)  "
        "%s\n",
        kLongDelaySeconds - kShortDelaySeconds, kLongDelaySeconds, kShortDelaySeconds, waiting,
        Median(program.LongRuns.ProcessorMsAfterPaint),
        Median(program.ShortRuns.ProcessorMsAfterPaint), messageWaiting,
        Median(message.LongRuns.ProcessorMsAfterPaint),
        Median(message.ShortRuns.ProcessorMsAfterPaint), Ratio(waiting, messageWaiting).c_str(),
        kWaitingProcessorMsTarget, Verdict(waitingMet));

    // The target is set on the short delay; the long one shows how the
    // lateness grows with the delay, for the baseline as well.
    double lateness = Median(program.ShortRuns.LatenessMs);
    bool latenessMet = lateness < kLatenessMsTarget;
    printf(
        "  Close after the delay, from the first paint seen to the end of the process, less the "
        "delay:\n"
        "    %d s: jestomat %s; xmessage %s;\n"
        "      %s (target median under %.0f)  %s\n"
        "    %d s: jestomat %s; xmessage %s;\n"
        "      %s\n",
        kShortDelaySeconds, Spread(program.ShortRuns.LatenessMs).c_str(),
        Spread(message.ShortRuns.LatenessMs).c_str(),
        Ratio(lateness, Median(message.ShortRuns.LatenessMs)).c_str(), kLatenessMsTarget,
        Verdict(latenessMet), kLongDelaySeconds, Spread(program.LongRuns.LatenessMs).c_str(),
        Spread(message.LongRuns.LatenessMs).c_str(),
        Ratio(Median(program.LongRuns.LatenessMs), Median(message.LongRuns.LatenessMs)).c_str());

    double peak = *std::max_element(program.PeakMiB.begin(), program.PeakMiB.end());
    double messagePeak = *std::max_element(message.PeakMiB.begin(), message.PeakMiB.end());
    bool peakMet = peak < kPeakMiBTarget;
    printf(
        "  Peak resident memory of a whole run (largest of the runs), MiB: jestomat %.2f; xmessage "
        "%.2f;\n"
        "    %s (target under %.0f MiB)  %s\n",
        peak, messagePeak, Ratio(peak, messagePeak).c_str(), kPeakMiBTarget, Verdict(peakMet));

    return startUpMet && overBareMet && scriptMet && waitingMet && latenessMet && peakMet;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr,
                "usage: %s JESTOMAT_EXECUTABLE STARTER_TAGLINES_TEXT BARE_WINDOW_EXECUTABLE\n",
                argv[0]);
        return 2;
    }
    Figures program, message;
    std::vector<double> bareStartUpMs;
    ScriptStartUps scripts;
    try {
        Measure(argv[1], argv[2], argv[3], &program, &message, &bareStartUpMs, &scripts);
    } catch (const std::runtime_error &failure) {
        fprintf(stderr, "window benchmark: %s\n", failure.what());
        return 2;
    }
    return Report(program, message, bareStartUpMs, scripts) ? 0 : 1;
}
