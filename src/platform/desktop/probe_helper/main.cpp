// plectaro-probe URL CONNECT_MS TOTAL_MS CURL_SONAME: one HEAD request through libcurl, for the
// app's reachability monitor, which starts this program for each probe. It writes one line
// to stdout, "status N" (N the HTTP status, 0 for no answer) or "no-library" when libcurl
// cannot be opened (the reason then goes to stderr), and ends at once.
#include "platform/desktop/curl_library.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using plectaro::desktop::CurlLibrary;
using plectaro::desktop::discardBody;
using plectaro::desktop::noProxyList;

long headStatus(const CurlLibrary& c, const char* url, long connectMs, long totalMs) {
    CURL* probe = c.easyInit();
    if (probe == nullptr) {
        return 0;
    }
    const std::string noProxy = noProxyList();
    c.easySetopt(probe, CURLOPT_URL, url);
    // HEAD: the answer ends with its headers, however much body a server would send.
    c.easySetopt(probe, CURLOPT_NOBODY, 1L);
    // A redirect is an answer of its own (a captive portal sends one), never followed.
    c.easySetopt(probe, CURLOPT_FOLLOWLOCATION, 0L);
    c.easySetopt(probe, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    c.easySetopt(probe, CURLOPT_TIMEOUT_MS, totalMs);
    c.easySetopt(probe, CURLOPT_NOSIGNAL, 1L);
    // A lookup the resolver never answers must not outlast the timeout: libcurl leaves its
    // lookup thread behind instead of joining it, and the process ends right after.
    c.easySetopt(probe, CURLOPT_QUICK_EXIT, 1L);
    c.easySetopt(probe, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(probe, CURLOPT_NOPROXY, noProxy.c_str());
    c.easySetopt(probe, CURLOPT_USERAGENT, "Plectaro reachability probe");
    c.easySetopt(probe, CURLOPT_WRITEFUNCTION, &discardBody);
    long status = 0;
    if (c.easyPerform(probe) == CURLE_OK) {
        c.easyGetinfo(probe, CURLINFO_RESPONSE_CODE, &status);
    }
    return status;
}

void say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    // Nothing is left to tidy: a lookup thread still waiting must not hold the exit up.
    _exit(0);
}

} // namespace

int main(int argc, char** argv) {
    // Started by the app's probe worker; when the app goes, so does the probe.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 1;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: plectaro-probe URL CONNECT_MS TOTAL_MS CURL_SONAME\n");
        return 2;
    }
    const CurlLibrary* curl = plectaro::desktop::curlLibrary(argv[4]);
    if (curl == nullptr) {
        say("no-library\n");
    }
    const long status = headStatus(*curl, argv[1], std::atol(argv[2]), std::atol(argv[3]));
    say("status " + std::to_string(status) + "\n");
}
