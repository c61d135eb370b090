#include "platform/desktop/curl_reachability.hpp"

#include "platform/desktop/network_watch.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

namespace plectaro::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Said once per process, however many probes meet the same trouble.
void sayOnce(const std::string& line) {
    static std::mutex mutex;
    static auto* said = new std::set<std::string>();
    std::lock_guard lock(mutex);
    if (said->insert(line).second) {
        std::fprintf(stderr, "plectaro: %s\n", line.c_str());
    }
}

// Libraries a helper found missing; probes with them answer at once, without a helper.
bool knownMissing(const std::string& soname, bool add = false) {
    static std::mutex mutex;
    static auto* missing = new std::set<std::string>();
    std::lock_guard lock(mutex);
    if (add) {
        missing->insert(soname);
    }
    return missing->count(soname) != 0;
}

// The result stays within 0 and otherwise: a time already past gives 0, and one 5 s away with a
// cap of 1000 gives 1000.
int millisUntil(std::optional<Clock::time_point> at, Clock::time_point now, int otherwise) {
    if (!at) {
        return otherwise;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*at - now).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, otherwise));
}

// Time for the helper to start and open libcurl, on top of libcurl's own bound.
constexpr double kHelperGraceMs = 1000;

Clock::time_point after(double ms) {
    return Clock::now() + std::chrono::microseconds(static_cast<long long>(ms * 1000));
}

} // namespace

// An empty list means the usual success codes. Redirects are not followed by the probe, so a 301
// counts as available only if the caller lists it.
bool acceptedStatus(int status, const std::vector<int>& accepted) {
    static constexpr std::array usual{200, 202, 204, 205, 206};
    if (accepted.empty()) {
        return std::find(usual.begin(), usual.end(), status) != usual.end();
    }
    return std::find(accepted.begin(), accepted.end(), status) != accepted.end();
}

// What start() and stop() tell the worker, under the mutex; a byte down the pipe wakes it.
struct CurlReachabilityMonitor::Shared {
    std::mutex mutex;
    std::string url;
    std::vector<int> accepted;
    double pollMs = 0;
    bool asked = false;
    bool stopping = false;
    long epoch = 0;
    int wakeRead = -1;
    int wakeWrite = -1;

    Shared() {
        int fds[2];
        if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            wakeRead = fds[0];
            wakeWrite = fds[1];
        }
    }
    ~Shared() {
        for (int fd : {wakeRead, wakeWrite}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    void wake() const {
        const char byte = 1;
        // A full pipe already holds a wake-up; nothing is lost when this one fails.
        [[maybe_unused]] ssize_t written = write(wakeWrite, &byte, 1);
    }
    void drainWakes() const {
        std::array<char, 64> bytes{};
        while (read(wakeRead, bytes.data(), bytes.size()) > 0) {
        }
    }
};

// The worker's side: the one thread that opens libcurl, runs every probe and hears the
// network change.
class CurlReachabilityMonitor::Worker {
public:
    Worker(CurlReachabilityMonitor& owner, std::shared_ptr<Shared> shared)
        : owner_(owner), settings_(owner.settings_), shared_(std::move(shared)),
          epoch_(shared_->epoch),
          helper_(settings_.helper.empty() ? probeHelperBesideThisProgram() : settings_.helper) {}

    void run() {
        openChangeSocket();
        while (step()) {
        }
        dropProbe();
        if (ownsChangeFd_ && changeFd_ >= 0) {
            close(changeFd_);
        }
    }

private:
    // One turn of the loop; false once stop() asked.
    bool step() {
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stopping) {
                return false;
            }
            if (shared_->asked) {
                shared_->asked = false;
                pollMs_ = shared_->pollMs;
                if (probe_ && (shared_->url != probeUrl_ || shared_->accepted != probeAccepted_)) {
                    // Nobody waits for the old address any more.
                    dropProbe();
                }
                // A probe of this address already on the way answers this ask as well.
                wanted_ = wanted_ || !probe_;
                url_ = shared_->url;
                accepted_ = shared_->accepted;
            }
        }
        if (wanted_ && !probe_) {
            wanted_ = false;
            begin();
        }
        collectAnswer();
        const auto now = Clock::now();
        if (nextPoll_ && *nextPoll_ <= now) {
            nextPoll_.reset();
            wanted_ = true;
            return true;
        }
        if (settled_ && *settled_ <= now) {
            settled_.reset();
            owner_.deliverNetworkChange(epoch_);
            // A probe on the way may have set out on the old network: one more after it.
            wanted_ = true;
            return true;
        }
        if (wanted_ && !probe_) {
            return true;
        }
        wait(now);
        return true;
    }

    void begin() {
        probeUrl_ = url_;
        probeAccepted_ = accepted_;
        nextPoll_.reset();
        ++owner_.probesBegun_;
        if (knownMissing(settings_.curlSoname)) {
            // Without libcurl nothing can be reached; the app hears so, as from a probe.
            finished(0);
            return;
        }
        std::string why = helper_.empty() ? std::string("cannot find ") + kProbeHelperName : "";
        if (!helper_.empty()) {
            probe_ = ProbeChild::start({.helper = helper_,
                                        .url = probeUrl_,
                                        .connectTimeoutMs = settings_.connectTimeoutMs,
                                        .totalTimeoutMs = settings_.totalTimeoutMs,
                                        .curlSoname = settings_.curlSoname},
                                       why);
        }
        if (!probe_) {
            sayOnce(why + "; the network probe is off");
            finished(0);
            return;
        }
        // The helper keeps libcurl's own bound; this one only covers a helper that hangs
        // before libcurl starts counting.
        deadline_ = after(static_cast<double>(settings_.totalTimeoutMs) + kHelperGraceMs);
    }

    void collectAnswer() {
        if (!probe_) {
            return;
        }
        std::optional<ProbeOutcome> outcome = probe_->read();
        if (!outcome && deadline_ && *deadline_ <= Clock::now()) {
            outcome = ProbeOutcome{};
        }
        if (!outcome) {
            return;
        }
        dropProbe();
        if (outcome->noLibrary) {
            knownMissing(settings_.curlSoname, true);
        }
        finished(outcome->status);
    }

    // status 0: no answer at all.
    void finished(int status) {
        if (status != 0) {
            owner_.lastStatus_ = status;
        }
        ++owner_.probesFinished_;
        owner_.deliverStatus(epoch_, status != 0 && acceptedStatus(status, probeAccepted_));
        if (pollMs_ > 0) {
            nextPoll_ = after(pollMs_);
        }
    }

    void dropProbe() {
        probe_.reset();
        deadline_.reset();
    }

    void openChangeSocket() {
        if (!settings_.watchNetwork) {
            return;
        }
        changeFd_ = settings_.networkChangeFd;
        if (changeFd_ < 0) {
            changeFd_ = openNetworkChangeSocket();
            ownsChangeFd_ = changeFd_ >= 0;
        }
    }

    // Sleeps until the helper speaks, the network changes, something falls due or
    // start()/stop() wakes us. The cap only bounds a missed wake-up.
    void wait(Clock::time_point now) {
        int timeout = millisUntil(nextPoll_, now, 1000);
        timeout = std::min(timeout, millisUntil(settled_, now, 1000));
        timeout = std::min(timeout, millisUntil(deadline_, now, 1000));
        std::array<pollfd, 3> fds{};
        fds[0] = {shared_->wakeRead, POLLIN, 0};
        fds[1] = {changeFd_, POLLIN, 0}; // a negative descriptor is passed over
        fds[2] = {probe_ ? probe_->fd() : -1, POLLIN, 0};
        poll(fds.data(), fds.size(), timeout);
        shared_->drainWakes();
        if (changeFd_ >= 0 && (fds[1].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
            readChanges();
        }
    }

    void readChanges() {
        std::array<unsigned char, 8192> buffer{};
        for (;;) {
            const ssize_t got = recv(changeFd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got < 0 && errno == ENOBUFS) {
                // The kernel had more news than the socket could hold: something changed.
                noteChange();
                continue;
            }
            if (got <= 0) {
                if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    // The other end went away: no more change messages will come.
                    if (ownsChangeFd_) {
                        close(changeFd_);
                    }
                    changeFd_ = -1;
                }
                return;
            }
            if (holdsNetworkChange(buffer.data(), static_cast<std::size_t>(got))) {
                noteChange();
            }
        }
    }

    void noteChange() {
        if (!settled_) {
            settled_ = after(settings_.networkSettleMs);
        }
    }

    CurlReachabilityMonitor& owner_;
    const ReachabilitySettings settings_;
    const std::shared_ptr<Shared> shared_;
    const long epoch_;
    const std::string helper_;
    int changeFd_ = -1;
    bool ownsChangeFd_ = false;
    // What the next probe asks, and what the one on the way asked.
    std::string url_;
    std::vector<int> accepted_;
    double pollMs_ = 0;
    bool wanted_ = false;
    std::optional<ProbeChild> probe_;
    std::optional<Clock::time_point> deadline_;
    std::string probeUrl_;
    std::vector<int> probeAccepted_;
    std::optional<Clock::time_point> nextPoll_;
    std::optional<Clock::time_point> settled_;
};

CurlReachabilityMonitor::CurlReachabilityMonitor(runtime::Runtime& runtime,
                                                 ReachabilitySettings settings)
    : runtime_(runtime), settings_(std::move(settings)),
      self_(std::make_shared<CurlReachabilityMonitor*>(this)) {}

// The worker reads self_ when it posts, so it must be joined before self_ is reset.
CurlReachabilityMonitor::~CurlReachabilityMonitor() {
    stop();
    self_.reset();
}

void CurlReachabilityMonitor::start(const std::string& url, std::vector<int> acceptedStatusCodes,
                                    double pollIntervalMs) {
    if (!running_) {
        shared_ = std::make_shared<Shared>();
        shared_->epoch = epoch_;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->url = url;
        shared_->accepted = std::move(acceptedStatusCodes);
        shared_->pollMs = pollIntervalMs;
        shared_->asked = true;
    }
    if (running_) {
        shared_->wake();
        return;
    }
    running_ = true;
    if (!held_) {
        startWorker();
    }
}

void CurlReachabilityMonitor::release() {
    held_ = false;
    if (running_ && !worker_.joinable()) {
        startWorker();
    }
}

void CurlReachabilityMonitor::startWorker() {
    worker_ = std::thread([this, shared = shared_] { Worker(*this, shared).run(); });
}

void CurlReachabilityMonitor::stop() {
    if (!running_) {
        return;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake();
    if (worker_.joinable()) {
        worker_.join();
    }
    shared_.reset();
    running_ = false;
    // Whatever the worker posted and the runtime has not yet delivered is now stale.
    ++epoch_;
}

// The epoch tells runs apart: a result posted in epoch 0 is dropped once stop() has made it 1,
// even if start() has set running_ again by the time it is delivered.
void CurlReachabilityMonitor::deliverStatus(long epoch, bool available) {
    runtime_.post([weak = std::weak_ptr(self_), epoch, available] {
        auto self = weak.lock();
        if (!self || (*self)->epoch_ != epoch || !(*self)->running_ || !(*self)->onStatus) {
            return;
        }
        (*self)->onStatus(available);
    });
}

void CurlReachabilityMonitor::deliverNetworkChange(long epoch) {
    runtime_.post([weak = std::weak_ptr(self_), epoch] {
        auto self = weak.lock();
        if (!self || (*self)->epoch_ != epoch || !(*self)->running_ || !(*self)->onNetworkChange) {
            return;
        }
        (*self)->onNetworkChange();
    });
}

} // namespace plectaro::desktop
