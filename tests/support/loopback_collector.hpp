#pragma once

#include <chrono>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plectaro::testing {

// A collection endpoint on 127.0.0.1 that records every POST to /collect.
class Collector {
public:
    explicit Collector(int port = 0) {
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            res.status = answers_.empty() ? 204 : answers_.front();
            if (!answers_.empty()) {
                answers_.erase(answers_.begin());
            }
        });
        if (port == 0) {
            port_ = server_.bind_to_any_port("127.0.0.1");
        } else {
            port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Collector() {
        server_.stop();
        thread_.join();
    }
    bool listening() const { return port_ > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    // Statuses for the next requests, in order; 204 after them.
    void answerWith(std::vector<int> statuses) {
        std::lock_guard lock(mutex_);
        answers_ = std::move(statuses);
    }
    std::vector<std::string> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> contentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    std::vector<int> answers_;
};

} // namespace plectaro::testing
