#include "platform/desktop/http_analytics.hpp"

#include "platform/desktop/app_version.hpp"
#include "platform/runtime/timer.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace plectaro::desktop {

// Sends batches, one at a time, on its own thread.
class HttpAnalytics::Worker {
public:
    using Done = std::function<void(std::vector<ScreenViewHit> unsent)>;

    Worker(const AnalyticsSettings& settings, HitSender sender, Done done)
        : settings_(settings), sender_(std::move(sender)), done_(std::move(done)),
          noProxy_(noProxyList()) {
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void send(std::vector<ScreenViewHit> batch) {
        {
            std::lock_guard lock(mutex_);
            batch_ = std::move(batch);
        }
        wake_.notify_all();
    }

private:
    enum class Outcome { Taken, Refused, Unreachable };

    void run() {
        for (;;) {
            std::vector<ScreenViewHit> batch;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || batch_.has_value(); });
                if (stopping_) {
                    return;
                }
                batch = std::move(*batch_);
                batch_.reset();
            }
            std::vector<ScreenViewHit> unsent;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (stopping_) {
                    return;
                }
                if (post(batch[i]) == Outcome::Unreachable) {
                    // The endpoint is away: the rest of the batch waits for the next period.
                    unsent.assign(std::make_move_iterator(batch.begin() + static_cast<long>(i)),
                                  std::make_move_iterator(batch.end()));
                    break;
                }
            }
            done_(std::move(unsent));
        }
    }

    Outcome post(const ScreenViewHit& hit) {
        // Opened on the first dispatch, never while the app starts.
        const CurlLibrary* c = curlLibrary(settings_.curlSoname);
        CURL* curl = c != nullptr ? c->easyInit() : nullptr;
        if (curl == nullptr) {
            return Outcome::Unreachable;
        }
        const std::string body = screenViewBody(hit, sender_);
        const std::string agent = std::string(kAppName) + "/" + std::string(appVersion());
        curl_slist* headers =
            c->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
        c->easySetopt(curl, CURLOPT_URL, settings_.endpoint.c_str());
        c->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        c->easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        c->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        c->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
        c->easySetopt(curl, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
        c->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        c->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        c->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        c->easySetopt(curl, CURLOPT_NOPROXY, noProxy_.c_str());
        c->easySetopt(curl, CURLOPT_USERAGENT, agent.c_str());
        c->easySetopt(curl, CURLOPT_WRITEFUNCTION, &discardBody);
        // Shutting down must not wait out a slow endpoint's timeout.
        c->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        c->easySetopt(curl, CURLOPT_XFERINFODATA, this);
        using Progress = int (*)(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
        const Progress progress =
            +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            return static_cast<Worker*>(self)->stopping_ ? 1 : 0;
        };
        c->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        const CURLcode result = c->easyPerform(curl);
        long status = 0;
        c->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        c->slistFreeAll(headers);
        c->easyCleanup(curl);
        if (result != CURLE_OK || status >= 500 || status == 0) {
            return Outcome::Unreachable;
        }
        // A 4xx is the endpoint refusing this very hit; sending it again would not help.
        return status < 300 ? Outcome::Taken : Outcome::Refused;
    }

    AnalyticsSettings settings_;
    HitSender sender_;
    Done done_;
    std::string noProxy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::vector<ScreenViewHit>> batch_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

class HttpAnalytics::HttpTracker : public services::Tracker {
public:
    HttpTracker(std::weak_ptr<HttpAnalytics*> owner, std::string propertyId)
        : owner_(std::move(owner)), propertyId_(std::move(propertyId)) {}

    // Neither is ever collected on the desktop: a hit holds the fields listed in
    // screenViewBody and nothing else, whatever the app switches on.
    void enableAdvertisingIdCollection(bool) override {}
    void enableExceptionReporting(bool) override {}
    void setScreenName(const std::string& name) override { screenName_ = name; }
    void sendScreenView() override {
        if (auto owner = owner_.lock()) {
            (*owner)->enqueue({propertyId_, screenName_});
        }
    }

private:
    std::weak_ptr<HttpAnalytics*> owner_;
    std::string propertyId_;
    std::string screenName_;
};

HttpAnalytics::HttpAnalytics(runtime::Runtime& runtime, AnalyticsSettings settings,
                             HitSender sender)
    : runtime_(runtime), settings_(std::move(settings)), sender_(std::move(sender)),
      supported_(isHttpUrl(settings_.endpoint)), queue_(settings_.queueLimit),
      self_(std::make_shared<HttpAnalytics*>(this)) {
    if (!supported_) {
        return;
    }
    worker_ = std::make_unique<Worker>(
        settings_, sender_,
        [&runtime, weak = std::weak_ptr(self_)](std::vector<ScreenViewHit> unsent) {
            runtime.post([weak, unsent = std::move(unsent)]() mutable {
                if (auto self = weak.lock()) {
                    (*self)->finished(std::move(unsent));
                }
            });
        });
    timer_ = runtime_.createTimer(1000.0 * std::max(1, settings_.dispatchPeriodSeconds), 0);
    timer_->addListener(runtime::EventType::TimerTick,
                        runtime::Listener(this, &HttpAnalytics::onDispatchTick));
    timer_->start();
}

HttpAnalytics::~HttpAnalytics() {
    self_.reset();
    if (timer_) {
        timer_->stop();
    }
    worker_.reset();
}

std::shared_ptr<services::Tracker> HttpAnalytics::tracker(const std::string& propertyId) {
    if (!supported_) {
        return nullptr;
    }
    return std::make_shared<HttpTracker>(self_, propertyId);
}

void HttpAnalytics::setLocalDispatchPeriod(int seconds) {
    settings_.dispatchPeriodSeconds = std::max(1, seconds);
    if (timer_) {
        timer_->stop();
        timer_->delayMs = 1000.0 * settings_.dispatchPeriodSeconds;
        timer_->reset();
        timer_->start();
    }
}

HitSender HttpAnalytics::defaultSender() {
    return {randomClientId(), std::string(kAppName), std::string(appVersion())};
}

void HttpAnalytics::enqueue(ScreenViewHit hit) {
    if (supported_) {
        queue_.push(std::move(hit));
    }
}

void HttpAnalytics::onDispatchTick(runtime::Event&) {
    // One batch on the way at a time: a slow endpoint never piles up requests.
    if (inFlight_ || queue_.empty()) {
        return;
    }
    inFlight_ = true;
    worker_->send(queue_.takeAll());
}

void HttpAnalytics::finished(std::vector<ScreenViewHit> unsent) {
    inFlight_ = false;
    queue_.putBack(std::move(unsent));
}

} // namespace plectaro::desktop
