#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plectaro::desktop {

// One screen view waiting to be sent.
struct ScreenViewHit {
    std::string propertyId;
    std::string screenName;
    friend bool operator==(const ScreenViewHit&, const ScreenViewHit&) = default;
};

// Who is sending: the same for every hit of one run.
struct HitSender {
    std::string clientId;
    std::string appName;
    std::string appVersion;
};

// The body of one hit, form-encoded: protocol version, property, client, hit type, screen
// name, app name and version. Nothing about the user or the device goes in.
std::string screenViewBody(const ScreenViewHit& hit, const HitSender& sender);

// application/x-www-form-urlencoded pairs in the given order.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// A fresh random version-4 UUID. Made once per run and held only in memory, so views of one
// run belong together and no two runs can be tied to each other.
std::string randomClientId();

// Only plain web addresses may receive hits: "http://" or "https://" and a host.
bool isHttpUrl(std::string_view url);

// Views waiting for the endpoint. When it stays away the oldest go first, so memory stays
// bounded however long the app runs offline.
class HitQueue {
public:
    explicit HitQueue(std::size_t limit) : limit_(limit == 0 ? 1 : limit) {}

    void push(ScreenViewHit hit);
    // Everything queued, oldest first; the queue is then empty.
    std::vector<ScreenViewHit> takeAll();
    // Hits that could not be sent go back in front of the ones queued since, as they are
    // older; the bound then drops from the front.
    void putBack(std::vector<ScreenViewHit> unsent);

    std::size_t size() const { return hits_.size(); }
    bool empty() const { return hits_.empty(); }
    std::size_t limit() const { return limit_; }
    std::size_t dropped() const { return dropped_; }

private:
    void trim();

    std::size_t limit_;
    std::size_t dropped_ = 0;
    std::deque<ScreenViewHit> hits_;
};

} // namespace plectaro::desktop
