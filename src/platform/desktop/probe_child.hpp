#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace plectaro::desktop {

// What one run of the probe helper told us.
struct ProbeOutcome {
    // The HTTP status of the answer; 0 when no answer came (refused, timed out, garbled).
    int status = 0;
    // The helper could not open libcurl (it said why on stderr itself).
    bool noLibrary = false;
};

// One HEAD request, made by the probe helper program in a process of its own. libcurl and
// the TLS libraries under it cost several megabytes once loaded, and no library can be
// unloaded again; in a short-lived helper they are given back the moment the answer is in.
// The helper's one line of output is read through a pipe the caller polls on; destroying
// the child kills and reaps it, so an answer nobody waits for costs nothing more.
class ProbeChild {
public:
    struct Request {
        std::string helper; // the helper program's path
        std::string url;
        long connectTimeoutMs = 3000;
        long totalTimeoutMs = 3000;
        std::string curlSoname;
    };

    // Null when the helper cannot be started; `why` then says what went wrong.
    static std::optional<ProbeChild> start(const Request& request, std::string& why);

    ProbeChild(ProbeChild&& other) noexcept;
    ProbeChild& operator=(ProbeChild&& other) noexcept;
    ProbeChild(const ProbeChild&) = delete;
    ProbeChild& operator=(const ProbeChild&) = delete;
    ~ProbeChild();

    // Readable when the helper has written, or ended.
    int fd() const { return fd_; }
    // Takes what the pipe holds; the outcome once the helper has ended.
    std::optional<ProbeOutcome> read();

private:
    ProbeChild(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void end();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string said_;
};

// The helper as installed beside the running program: the same folder (a build tree), or
// ../libexec/plectaro (an installed package). Empty when neither holds it.
std::string probeHelperBesideThisProgram();

inline constexpr char kProbeHelperName[] = "plectaro-probe";

} // namespace plectaro::desktop
