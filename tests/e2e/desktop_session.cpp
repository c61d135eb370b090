/*
 * Runs the desktop program as a child process and lets tests operate it from outside. Input goes
 * in through xdotool, and results come back as files in the work directory: screenshots, whose
 * names carry the position or the reason, and the raw sound. The waiting methods poll those files
 * until a deadline and give up early once the process has ended. Every check on the process goes
 * through alive(), which collects the exit status once and keeps it in status_. The pitch
 * measurement works on the recorded sound alone and needs no running session.
 */
#include "e2e/desktop_session.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plectaro::e2e {

namespace {

// The pointers borrow the strings' own storage, so args must outlive the result and stay
// unchanged. The closing null is how the spawn functions find the end of the list.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const std::string& a : args) {
        out.push_back(const_cast<char*>(a.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// 16-bit mono PCM, the plainest file any audio tool reads.
void writeWav(const std::filesystem::path& path, const std::vector<float>& mono, int rate) {
    // Writes the lowest byte first, as WAV requires, whatever the machine's byte order. 48000 is
    // 0xBB80, so in four bytes it becomes 80 BB 00 00.
    auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header. One second at 48 kHz has
    // 96000 data bytes, so 96036 is written.
    le(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    le(out, 16, 4);
    le(out, 1, 2); // PCM
    le(out, 1, 2); // mono
    le(out, static_cast<std::uint32_t>(rate), 4);
    le(out, static_cast<std::uint32_t>(rate * 2), 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out.write("data", 4);
    le(out, dataBytes, 4);
    for (float sample : mono) {
        // Without the clamp a sample beyond full scale would not fit in 16 bits. After it, the
        // extremes become 32767 and -32767.
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        const auto pcm = static_cast<std::int16_t>(std::lround(clamped * 32767));
        le(out, static_cast<std::uint16_t>(pcm), 2);
    }
}

} // namespace

// The child's standard output is a pipe that is read to its end. A program that cannot be started
// gives an empty string, just like one that prints nothing, and the exit status is dropped.
std::string capture(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    std::vector<char*> argv = argvOf(args);
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or the read loop below would never see
    // the end of the output.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[4096];
        ssize_t n;
        // Reading comes before waitpid() because a child that fills the pipe blocks until someone
        // empties it.
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return out;
}

DesktopSession::DesktopSession(std::vector<std::string> args, std::filesystem::path workDir)
    : workDir_(std::move(workDir)) {
    // Screenshots from an earlier run would satisfy the waits at once, so the directory starts
    // empty.
    std::filesystem::remove_all(workDir_);
    std::filesystem::create_directories(shots());
    args.push_back("--screenshot-dir");
    args.push_back(shots().string());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view entry(*e);
        // Inherited values for these two are left out, so that the ones added below are the only
        // entries with those names.
        if (entry.rfind("SDL_AUDIODRIVER=", 0) != 0 && entry.rfind("SDL_DISKAUDIOFILE=", 0) != 0) {
            env.emplace_back(entry);
        }
    }
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + audioFile().string());
    std::vector<char*> argv = argvOf(args);
    std::vector<char*> envp = argvOf(env);
    pid_t pid = -1;
    // There is no PATH search here, so the first argument has to be a path to the program. If the
    // spawn fails, pid_ stays -1, alive() is false and the waits return without success.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
}

DesktopSession::~DesktopSession() {
    if (alive()) {
        terminate();
    }
}

bool DesktopSession::alive() {
    if (pid_ < 0 || status_) {
        return false;
    }
    int status = 0;
    // A process can be reaped only once, so the result is kept and later calls return before
    // getting here. Death by a signal is stored as 128 plus its number, for instance 137 for
    // SIGKILL.
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> DesktopSession::waitExit(std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (alive() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void DesktopSession::terminate() {
    // Once the status is known the pid may belong to another process, so nothing more is sent to
    // it. A process that ignores SIGTERM for 5 seconds is killed.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGTERM);
        if (!waitExit(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            waitExit(std::chrono::seconds(5));
        }
    }
}

bool DesktopSession::waitForScreen(int position, std::chrono::milliseconds timeout, int visit) {
    // The dashes on both sides keep position 5 from matching a file for 53.
    const std::string marker = "-p" + std::to_string(position) + "-";
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && alive()) {
        int seen = 0;
        for (const auto& entry : std::filesystem::directory_iterator(shots())) {
            if (entry.path().filename().string().find(marker) != std::string::npos) {
                ++seen;
            }
        }
        // Every matching file since the session began counts, so returning to a screen needs visit
        // 2; with 1 the first screenshot would satisfy the wait at once.
        if (seen >= visit) {
            // Let the frame after the screen change settle before acting on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
}

std::string DesktopSession::windowId() {
    if (window_.empty()) {
        // With --sync, xdotool waits until a window of that name exists, so this can be called
        // right after the start. The first id printed is kept for later calls, while an empty
        // answer is asked for again.
        std::string out = capture({"xdotool", "search", "--sync", "--name", "^Plectaro$"});
        std::istringstream lines(out);
        std::getline(lines, window_);
    }
    return window_;
}

void DesktopSession::click(double x, double y) {
    std::string id = windowId();
    // With --window the coordinates count from the window's corner rather than the screen's, so
    // the window may be anywhere.
    capture({"xdotool", "mousemove", "--window", id, std::to_string(std::lround(x)),
             std::to_string(std::lround(y)), "click", "1"});
}

void DesktopSession::hold(double x, double y) {
    std::string id = windowId();
    capture({"xdotool", "mousemove", "--window", id, std::to_string(std::lround(x)),
             std::to_string(std::lround(y)), "mousedown", "1"});
}

void DesktopSession::lift() {
    capture({"xdotool", "mouseup", "1"});
}

void DesktopSession::key(const std::string& name) {
    capture({"xdotool", "key", "--window", windowId(), name});
}

std::filesystem::path DesktopSession::waitForShot(const std::string& part, std::size_t nth,
                                                  std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && alive()) {
        // The app numbers its shots, so name order is the order they were written.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(shots())) {
            if (entry.path().filename().string().find(part) != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        // nth counts from 1, hence the index nth - 1; a call with 0 would pass this check and read
        // before the first element.
        if (found.size() >= nth) {
            std::sort(found.begin(), found.end());
            return found[nth - 1];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return {};
}

std::filesystem::path DesktopSession::shotOf(int position) {
    const std::string marker = "-p" + std::to_string(position) + "-";
    // Looks once without waiting, so call it after waitForScreen(). Directory order is
    // unspecified, so with several visits to a position it may return the shot of any one of them.
    for (const auto& entry : std::filesystem::directory_iterator(shots())) {
        if (entry.path().filename().string().find(marker) != std::string::npos) {
            return entry.path();
        }
    }
    return {};
}

std::filesystem::path DesktopSession::shootNow(std::chrono::milliseconds timeout) {
    auto keyShots = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(shots())) {
            if (entry.path().filename().string().find("-key") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    };
    // The count is taken before the key is sent, so that earlier F12 shots are not mistaken for
    // the new one. With two there already, the wait ends at the third, and the last name in order
    // is the newest.
    const std::size_t before = keyShots().size();
    key("F12");
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && alive()) {
        std::vector<std::filesystem::path> now = keyShots();
        if (now.size() > before) {
            std::sort(now.begin(), now.end());
            // The PNG is written in one go by the app's own thread; give it a moment to close.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return now.back();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

std::optional<double> measuredFundamental(const std::filesystem::path& rawStereo,
                                          const std::filesystem::path& scratch) {
    std::vector<float> stereo;
    {
        std::ifstream in(rawStereo, std::ios::binary | std::ios::ate);
        std::size_t bytes = static_cast<std::size_t>(in.tellg());
        in.seekg(0);
        stereo.resize(bytes / sizeof(float));
        in.read(reinterpret_cast<char*>(stereo.data()),
                static_cast<std::streamsize>(stereo.size() * sizeof(float)));
    }
    constexpr std::size_t rate = 48000;
    std::size_t frames = stereo.size() / 2;
    std::size_t onset = 0;
    // Samples alternate left and right, so 2 * onset is the left channel of a frame. The leading
    // silence ends at the first value of 0.001 or more.
    while (onset < frames && std::fabs(stereo[2 * onset]) < 1e-3f) {
        ++onset;
    }
    // Skips a tenth of a second, 4800 frames, to get past the attack. With an onset at 1000 the
    // second measured starts at 5800, so the recording needs at least 53800 frames.
    std::size_t start = onset + rate / 10;
    if (onset >= frames || start + rate > frames) {
        return std::nullopt;
    }
    std::vector<float> mono(rate);
    for (std::size_t i = 0; i < rate; ++i) {
        mono[i] = stereo[2 * (start + i)];
    }
    std::filesystem::path wav = scratch / "note.wav";
    writeWav(wav, mono, static_cast<int>(rate));
    // Plain YIN in the time domain: aubiopitch's default spectral variant reads low notes
    // about a cent sharp, which is the whole tolerance.
    std::istringstream report(capture(
        {"aubiopitch", "-i", wav.string(), "-u", "Hz", "-p", "yin", "-B", "4096", "-H", "512"}));
    std::vector<double> pitches;
    double time = 0;
    double hz = 0;
    while (report >> time >> hz) {
        // Drops readings too low to be a note, including the 0 that stands for no pitch found.
        if (hz > 20) {
            pitches.push_back(hz);
        }
    }
    if (pitches.empty()) {
        return std::nullopt;
    }
    std::sort(pitches.begin(), pitches.end());
    // The median ignores a few stray readings, such as octave errors, that would pull an average
    // away.
    return pitches[pitches.size() / 2];
}

} // namespace plectaro::e2e

namespace plectaro::e2e {

void DesktopSession::resize(int width, int height) {
    capture({"xdotool", "windowsize", windowId(), std::to_string(width), std::to_string(height)});
}

long DesktopSession::anonymousKb() {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
            // The label is 8 characters long; stol() then skips the blanks and stops at the unit.
            return std::stol(line.substr(8));
        }
    }
    return 0;
}

} // namespace plectaro::e2e
