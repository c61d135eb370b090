#include "platform/services/reachability.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro::services {
namespace {

// The one prober a desktop has: records its starts, answers when told.
class RecordingProber : public ReachabilityMonitor {
public:
    bool supported() const override { return true; }
    void start(const std::string& url, std::vector<int>, double pollMs) override {
        starts.push_back(url + " " + std::to_string(static_cast<int>(pollMs)));
        isRunning = true;
    }
    void stop() override { isRunning = false; }
    bool running() const override { return isRunning; }
    void answer(bool up) { onStatus(up); }

    std::vector<std::string> starts;
    bool isRunning = false;
};

TEST(SharedProbeReachability, EveryLiveStartedMonitorHearsEachAnswer) {
    RecordingProber prober;
    SharedProbeReachability reachability(prober);
    std::vector<std::string> heard;
    auto listen = [&](UrlMonitor& m, std::string name) {
        m.onStatus = [&heard, name](ReachabilityReport r) {
            heard.push_back(name + (r == ReachabilityReport::Available ? " up" : " down"));
        };
    };
    auto first = reachability.createMonitor("https://probe.example/a", {200, 204});
    listen(*first, "first");
    prober.answer(true);
    EXPECT_TRUE(heard.empty()) << "a monitor not started hears nothing";
    first->start();
    first->setPollInterval(0);
    auto second = reachability.createMonitor("https://probe.example/a", {200, 204});
    listen(*second, "second");
    second->start();
    prober.answer(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first down", "second down"}));
    EXPECT_FALSE(first->available());
    prober.answer(true);
    EXPECT_TRUE(second->available());
    EXPECT_EQ(prober.starts,
              (std::vector<std::string>{"https://probe.example/a 0", "https://probe.example/a 0"}))
        << "each start checks again; an unchanged interval asks nothing more";
    second.reset();
    EXPECT_EQ(reachability.liveMonitors(), 1);

    int changes = 0;
    reachability.onNetworkChange = [&] { ++changes; };
    prober.onNetworkChange();
    EXPECT_EQ(changes, 1);
}

TEST(SharedProbeReachability, MonitorsMayOutliveIt) {
    RecordingProber prober;
    std::unique_ptr<UrlMonitor> kept;
    {
        SharedProbeReachability reachability(prober);
        kept = reachability.createMonitor("https://probe.example/a", {200});
        kept->start();
    }
    EXPECT_FALSE(prober.onStatus) << "the prober no longer reports into it";
    kept->start();
    kept->setPollInterval(5);
    EXPECT_EQ(prober.starts.size(), 1u);
}

} // namespace
} // namespace plectaro::services
