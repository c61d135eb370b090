// The floor every desktop figure is compared with: the least an SDL2 program does to show a
// window like ours. It opens a window of the given size with the app's window and renderer
// flags, fills one streaming texture of the window's size, presents it, then presents it
// again a number of times, and reports what that cost in time and memory.
//
//     sdl_floor --window 810x1440 [--presents 120]
//
// Lines on stdout, read by bench/app_measure:
//     floor: first-pixels-ns <monotonic ns just after the first present>
//     floor: present <median> <p95> <p99> <sd> ms
//     floor: rss <MB>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double rssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

double rank(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const double r = p / 100.0 * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(r);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (r - static_cast<double>(below));
}

double deviation(const std::vector<double>& v) {
    if (v.size() < 2) {
        return 0;
    }
    double mean = 0;
    for (double x : v) {
        mean += x;
    }
    mean /= static_cast<double>(v.size());
    double sum = 0;
    for (double x : v) {
        sum += (x - mean) * (x - mean);
    }
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

} // namespace

int main(int argc, char** argv) {
    int width = 810, height = 1440, presents = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--window") == 0) {
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        } else if (std::strcmp(argv[i], "--presents") == 0) {
            presents = std::atoi(argv[i + 1]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window == nullptr || renderer == nullptr) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(pw) * ph, 0xFF202020u);
    auto show = [&] {
        SDL_UpdateTexture(texture, nullptr, frame.data(), pw * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    show();
    std::printf("floor: first-pixels-ns %lld\n", monotonicNs());
    std::fflush(stdout);
    std::vector<double> ms;
    for (int i = 0; i < presents; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        frame[static_cast<std::size_t>(i) % frame.size()] ^= 0x00FFFFFFu;
        const long long t0 = monotonicNs();
        show();
        ms.push_back(static_cast<double>(monotonicNs() - t0) / 1e6);
    }
    std::printf("floor: present %.3f %.3f %.3f %.3f ms\n", rank(ms, 50), rank(ms, 95), rank(ms, 99),
                deviation(ms));
    std::printf("floor: rss %.1f\n", rssMegabytes());
    std::fflush(stdout);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
