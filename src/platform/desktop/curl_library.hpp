#pragma once

#include <curl/curl.h>
#include <string>

namespace plectaro::desktop {

// The libcurl calls the probe and analytics make, looked up in a library opened when the
// network is first needed. The binary does not link libcurl: loading it and the two dozen
// libraries it pulls in (TLS, HTTP/2, IDN, Kerberos, LDAP ...) at exec would hold up the
// first frame for work that can wait until the first probe.
struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
};

// The system's libcurl (soname libcurl.so.4), opened and globally initialised by the
// first call from any thread and kept for the rest of the process. Null when it cannot be
// opened or lacks a call we need; the first such call says why in one line on stderr, and
// the caller then goes without the network.
const CurlLibrary* curlLibrary();

// The same for a library of another name (tests name one that does not exist). Each name is
// opened once; later calls give the first outcome again without a new line on stderr.
const CurlLibrary* curlLibrary(const std::string& soname);

inline constexpr char kCurlSoname[] = "libcurl.so.4";

// What every request of ours sets as CURLOPT_NOPROXY: loopback never goes through a proxy,
// and the environment's own exceptions (no_proxy) come on top.
std::string noProxyList();

// A CURLOPT_WRITEFUNCTION that takes a body and keeps none of it.
std::size_t discardBody(char* data, std::size_t size, std::size_t count, void* user);

} // namespace plectaro::desktop
