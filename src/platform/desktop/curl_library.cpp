#include "platform/desktop/curl_library.hpp"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>

namespace plectaro::desktop {

namespace {

struct Opened {
    std::unique_ptr<CurlLibrary> library; // null: could not be used
};

template <class Fn> bool find(void* handle, const char* name, Fn& into, std::string& missing) {
    into = reinterpret_cast<Fn>(dlsym(handle, name));
    if (into == nullptr && missing.empty()) {
        missing = name;
    }
    return into != nullptr;
}

std::unique_ptr<CurlLibrary> open(const std::string& soname) {
    // Local: nothing else in the process should bind to its symbols by accident.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr,
                     "plectaro: cannot load %s (%s); the network probe and analytics are off\n",
                     soname.c_str(), why != nullptr ? why : "no reason given");
        return nullptr;
    }
    auto lib = std::make_unique<CurlLibrary>();
    std::string missing;
    find(handle, "curl_easy_init", lib->easyInit, missing);
    find(handle, "curl_easy_setopt", lib->easySetopt, missing);
    find(handle, "curl_easy_perform", lib->easyPerform, missing);
    find(handle, "curl_easy_getinfo", lib->easyGetinfo, missing);
    find(handle, "curl_easy_cleanup", lib->easyCleanup, missing);
    find(handle, "curl_slist_append", lib->slistAppend, missing);
    find(handle, "curl_slist_free_all", lib->slistFreeAll, missing);
    find(handle, "curl_multi_init", lib->multiInit, missing);
    find(handle, "curl_multi_add_handle", lib->multiAddHandle, missing);
    find(handle, "curl_multi_remove_handle", lib->multiRemoveHandle, missing);
    find(handle, "curl_multi_perform", lib->multiPerform, missing);
    find(handle, "curl_multi_info_read", lib->multiInfoRead, missing);
    find(handle, "curl_multi_poll", lib->multiPoll, missing);
    find(handle, "curl_multi_wakeup", lib->multiWakeup, missing);
    find(handle, "curl_multi_cleanup", lib->multiCleanup, missing);
    decltype(&::curl_global_init) globalInit = nullptr;
    find(handle, "curl_global_init", globalInit, missing);
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "plectaro: %s has no %s (too old a libcurl); the network probe and "
                     "analytics are off\n",
                     soname.c_str(), missing.c_str());
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr,
                     "plectaro: %s would not start; the network probe and analytics are off\n",
                     soname.c_str());
        return nullptr;
    }
    // Never closed: its threads and TLS state may outlive any one user, and the process
    // ends soon after the last one anyway.
    return lib;
}

} // namespace

const CurlLibrary* curlLibrary(const std::string& soname) {
    static std::mutex mutex;
    // Kept past exit on purpose: a worker that ends late must still find its library.
    static auto* opened = new std::map<std::string, Opened>();
    std::lock_guard lock(mutex);
    auto [at, fresh] = opened->try_emplace(soname);
    if (fresh) {
        at->second.library = open(soname);
    }
    return at->second.library.get();
}

const CurlLibrary* curlLibrary() {
    return curlLibrary(kCurlSoname);
}

std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list += ",";
            list += value;
            break;
        }
    }
    return list;
}

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

} // namespace plectaro::desktop
