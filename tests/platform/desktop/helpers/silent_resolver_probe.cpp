// silent_resolver_probe stop|report|resolver: runs the reachability monitor where every name lookup
// goes to a resolver that never answers, and prints how long stop() took (stop_ms=) or how
// long the report took (report_ms=). It makes that world for itself: a private mount and
// network namespace in which /etc/resolv.conf names 127.0.0.1, where a socket takes the
// questions and says nothing. Nothing leaves the machine. Exit 77 when the namespaces are
// not available here. "resolver" only holds the silent socket, in namespaces made by the
// caller.
#include "platform/desktop/curl_reachability.hpp"
#include "platform/runtime/runtime.hpp"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kUnavailable = 77;

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

bool enterPrivateWorld() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    int flags = CLONE_NEWNS | CLONE_NEWNET;
    if (uid != 0) {
        flags |= CLONE_NEWUSER;
    }
    if (unshare(flags) != 0) {
        return false;
    }
    if (uid != 0) {
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    char resolv[] = "/tmp/plectaro-resolv-XXXXXX";
    const int fd = mkstemp(resolv);
    if (fd < 0) {
        return false;
    }
    const std::string conf = "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";
    const bool written = write(fd, conf.data(), conf.size()) == static_cast<ssize_t>(conf.size());
    close(fd);
    const bool bound = written && mount(resolv, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    unlink(resolv);
    if (!bound) {
        return false;
    }
    // The new network namespace has only a loopback, and it starts down.
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &ifr) == 0 &&
                    (ifr.ifr_flags |= IFF_UP, ioctl(s, SIOCSIFFLAGS, &ifr) == 0);
    if (s >= 0) {
        close(s);
    }
    return up;
}

// Takes the resolver's questions on 127.0.0.1:53 and never answers; held open for the run.
int silentResolver() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(53);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        return -1;
    }
    return s;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "resolver") {
        // Only the silent resolver, for a caller that has made the namespaces itself.
        if (silentResolver() < 0) {
            std::printf("cannot take 127.0.0.1:53: %s\n", std::strerror(errno));
            return kUnavailable;
        }
        for (;;) {
            pause();
        }
    }
    if (mode != "stop" && mode != "report") {
        std::fprintf(stderr, "usage: silent_resolver_probe stop|report|resolver\n");
        return 2;
    }
    if (!enterPrivateWorld()) {
        std::printf("namespaces unavailable: %s\n", std::strerror(errno));
        return kUnavailable;
    }
    const int resolver = silentResolver();
    if (resolver < 0) {
        std::printf("cannot take 127.0.0.1:53: %s\n", std::strerror(errno));
        return kUnavailable;
    }
    plectaro::runtime::Runtime runtime(70);
    plectaro::desktop::ReachabilitySettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 1500;
    settings.watchNetwork = false;
    int reports = 0;
    {
        plectaro::desktop::CurlReachabilityMonitor monitor(runtime, settings);
        monitor.onStatus = [&](bool) { ++reports; };
        const auto started = std::chrono::steady_clock::now();
        monitor.start("http://plectaro-probe.test/", {}, 0);
        if (mode == "stop") {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const auto stopping = std::chrono::steady_clock::now();
            monitor.stop();
            std::printf("stop_ms=%.0f\n", msSince(stopping));
        } else {
            while (reports == 0 && msSince(started) < 20000) {
                runtime.deliverPosted();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::printf("report_ms=%.0f\n", msSince(started));
            const auto stopping = std::chrono::steady_clock::now();
            monitor.stop();
            std::printf("stop_ms=%.0f\n", msSince(stopping));
        }
    }
    close(resolver);
    return 0;
}
