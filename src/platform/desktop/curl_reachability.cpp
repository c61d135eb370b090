/*
 * Probes a URL with libcurl on a worker thread and reports whether the answer's status is
 * accepted. start() creates the shared state and the worker, or gives a running worker new
 * settings and wakes it. The worker loops over the probe, the poll timer and the network-change
 * socket, and posts its news to the runtime, whose tasks call the callbacks. Settings cross
 * threads under the mutex in Shared; epoch_ and running_ have no lock, so start(), stop() and the
 * posted tasks must not overlap.
 */
#include "platform/desktop/curl_reachability.hpp"

#include "platform/desktop/network_watch.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <curl/curl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plectaro::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// A loopback address never goes through a proxy, whatever the environment says.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // The first of the two that is set and not empty wins, and is added after the loopback names
    // rather than replacing them.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list += ",";
            list += value;
            break;
        }
    }
    return list;
}

// Claims all the bytes as used; a smaller count would make libcurl abort the transfer with a write
// error.
std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

void initialiseCurlOnce() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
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

// What start() and stop() share with the worker. The mutex guards the URL, the accepted codes, the
// interval and the two flags; epoch, multi and noProxy are set before the thread starts and stay
// the same while it runs.
struct CurlReachabilityMonitor::Shared {
    std::mutex mutex;
    std::string url;
    std::vector<int> accepted;
    double pollMs = 0;
    bool probeWanted = false;
    bool stopping = false;
    long epoch = 0;
    CURLM* multi = nullptr;
    std::string noProxy = noProxyList();
};

// self_ holds a plain pointer to this object. Posted tasks keep only a weak reference to it, so
// once the destructor resets it they find nothing and return.
CurlReachabilityMonitor::CurlReachabilityMonitor(runtime::Runtime& runtime,
                                                 ReachabilitySettings settings)
    : runtime_(runtime), settings_(settings),
      self_(std::make_shared<CurlReachabilityMonitor*>(this)) {
    initialiseCurlOnce();
}

// The worker reads self_ when it posts, so it must be joined before self_ is reset.
CurlReachabilityMonitor::~CurlReachabilityMonitor() {
    stop();
    self_.reset();
}

// On a running monitor this starts no second thread. A probe in flight finishes against its old
// codes and is still reported; the new URL is used by the next one.
void CurlReachabilityMonitor::start(const std::string& url, std::vector<int> acceptedStatusCodes,
                                    double pollIntervalMs) {
    if (running_) {
        std::lock_guard lock(shared_->mutex);
        shared_->url = url;
        shared_->accepted = std::move(acceptedStatusCodes);
        shared_->pollMs = pollIntervalMs;
        shared_->probeWanted = true;
        curl_multi_wakeup(shared_->multi);
        return;
    }
    shared_ = std::make_shared<Shared>();
    shared_->url = url;
    shared_->accepted = std::move(acceptedStatusCodes);
    shared_->pollMs = pollIntervalMs;
    shared_->probeWanted = true;
    shared_->epoch = epoch_;
    // Made here, not on the worker, so that stop() can always wake the worker through it.
    shared_->multi = curl_multi_init();
    running_ = true;
    worker_ = std::thread(&CurlReachabilityMonitor::work, this, shared_);
}

void CurlReachabilityMonitor::stop() {
    if (!running_) {
        return;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        curl_multi_wakeup(shared_->multi);
    }
    // The worker uses the multi handle until it returns, and detaches its probe on the way out, so
    // the join has to come before the cleanup.
    worker_.join();
    curl_multi_cleanup(shared_->multi);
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

void CurlReachabilityMonitor::work(std::shared_ptr<Shared> shared) {
    CURLM* multi = shared->multi;
    const long epoch = shared->epoch;
    int changeFd = -1;
    bool ownsChangeFd = false;
    // A descriptor given in the settings stays the caller's to close; only one opened here is
    // closed by the worker. If none can be opened, probing goes on without change news.
    if (settings_.watchNetwork) {
        changeFd = settings_.networkChangeFd;
        if (changeFd < 0) {
            changeFd = openNetworkChangeSocket();
            ownsChangeFd = changeFd >= 0;
        }
    }
    CURL* probe = nullptr;
    std::vector<int> accepted;
    std::optional<Clock::time_point> nextPoll;
    std::optional<Clock::time_point> settled;
    for (;;) {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stopping) {
                break;
            }
            // One probe runs at a time, and a request made meanwhile stays set until it ends. The
            // codes are copied so that a later start() cannot change how this probe is judged.
            if (shared->probeWanted && probe == nullptr) {
                shared->probeWanted = false;
                accepted = shared->accepted;
                probe = curl_easy_init();
                curl_easy_setopt(probe, CURLOPT_URL, shared->url.c_str());
                // Asks for the headers alone with a HEAD request, as only the status matters.
                curl_easy_setopt(probe, CURLOPT_NOBODY, 1L);
                curl_easy_setopt(probe, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
                curl_easy_setopt(probe, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
                // Signals would reach the wrong thread; the timeouts do without them.
                curl_easy_setopt(probe, CURLOPT_NOSIGNAL, 1L);
                // A lookup that the resolver never answers must not hold up a timed-out
                // probe or a stop: libcurl then leaves its lookup thread to finish alone
                // instead of joining it, which would wait out the system resolver's own
                // retries (ten seconds and more).
                curl_easy_setopt(probe, CURLOPT_QUICK_EXIT, 1L);
                curl_easy_setopt(probe, CURLOPT_PROTOCOLS_STR, "http,https");
                curl_easy_setopt(probe, CURLOPT_NOPROXY, shared->noProxy.c_str());
                curl_easy_setopt(probe, CURLOPT_USERAGENT, "Plectaro reachability probe");
                curl_easy_setopt(probe, CURLOPT_WRITEFUNCTION, &discardBody);
                curl_multi_add_handle(multi, probe);
                // Whatever asked for this probe, the pending poll is dropped, and the interval is
                // counted anew from the probe's end.
                nextPoll.reset();
            }
        }

        int transfers = 0;
        curl_multi_perform(multi, &transfers);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Status 0 stands for a transfer that failed, which is reported as unavailable;
            // lastStatus_ then keeps the code of the last answer received.
            long status = 0;
            if (message->data.result == CURLE_OK) {
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                lastStatus_ = static_cast<int>(status);
            }
            // The message does not outlive the removal of its handle, so the result and status are
            // read first.
            curl_multi_remove_handle(multi, message->easy_handle);
            curl_easy_cleanup(message->easy_handle);
            probe = nullptr;
            ++probesFinished_;
            deliverStatus(epoch, status != 0 && acceptedStatus(static_cast<int>(status), accepted));
            std::lock_guard lock(shared->mutex);
            if (shared->pollMs > 0) {
                // Going through microseconds keeps fractions of a millisecond: 2.5 ms becomes
                // 2500.
                nextPoll = Clock::now() +
                           std::chrono::microseconds(static_cast<long long>(shared->pollMs * 1000));
            }
        }

        const auto now = Clock::now();
        if (nextPoll && *nextPoll <= now) {
            nextPoll.reset();
            std::lock_guard lock(shared->mutex);
            shared->probeWanted = true;
            // Back to the top without sleeping, where the probe is started.
            continue;
        }
        if (settled && *settled <= now) {
            settled.reset();
            // The change is posted ahead of the probe it causes, so that probe's status is posted
            // after it.
            deliverNetworkChange(epoch);
            std::lock_guard lock(shared->mutex);
            shared->probeWanted = true;
            continue;
        }

        // Nothing due: sleep until a transfer moves, the network changes, something falls
        // due or start()/stop() wakes us. The cap only bounds a missed wake-up.
        int timeout = millisUntil(nextPoll, now, 1000);
        // The nearer deadline wins: a poll 5000 ms away gives 1000, and a settle time 200 ms away
        // lowers that to 200.
        timeout = std::min(timeout, millisUntil(settled, now, 1000));
        curl_waitfd change{changeFd, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(multi, changeFd >= 0 ? &change : nullptr, changeFd >= 0 ? 1u : 0u, timeout,
                        nullptr);
        if (changeFd >= 0 && (change.revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
            std::array<unsigned char, 8192> buffer{};
            // The socket is read until it is empty, or the next poll would return at once for the
            // same news.
            for (;;) {
                const ssize_t got = recv(changeFd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (got < 0 && errno == ENOBUFS) {
                    // The kernel had more news than the socket could hold: something changed.
                    if (!settled) {
                        settled = Clock::now() + std::chrono::microseconds(static_cast<long long>(
                                                     settings_.networkSettleMs * 1000));
                    }
                    continue;
                }
                if (got <= 0) {
                    if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                        // The other end went away: no more change messages will come.
                        if (ownsChangeFd) {
                            close(changeFd);
                        }
                        // With -1 the poll leaves the socket out, while probes and timers carry
                        // on.
                        changeFd = -1;
                    }
                    break;
                }
                // Only the first change starts the wait and later ones do not extend it: with a
                // settle time of 200 ms, changes at 0 and 150 ms give one report at about 200.
                if (holdsNetworkChange(buffer.data(), static_cast<std::size_t>(got)) && !settled) {
                    settled = Clock::now() + std::chrono::microseconds(static_cast<long long>(
                                                 settings_.networkSettleMs * 1000));
                }
            }
        }
    }
    // Stopped in mid-probe: the handle is released here and no status is posted for it.
    if (probe != nullptr) {
        curl_multi_remove_handle(multi, probe);
        curl_easy_cleanup(probe);
    }
    if (ownsChangeFd && changeFd >= 0) {
        close(changeFd);
    }
}

} // namespace plectaro::desktop
