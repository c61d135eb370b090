/*
 * Builds the form-encoded text of screen view hits and holds hits until they are taken for
 * sending. The body passes through formEncode, which does the escaping, while HitQueue keeps the
 * hits oldest first and counts those its bound pushes out. The queue takes no lock, so calls from
 * several threads must be serialised by the caller.
 */
#include "platform/desktop/analytics_hits.hpp"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <random>

namespace plectaro::desktop {

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto encode = [](std::string_view text, std::string& out) {
        for (char c : text) {
            // A plain char may be negative from 0x80 up, which isalnum does not accept and which
            // would index kHex wrongly.
            const auto byte = static_cast<unsigned char>(c);
            if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
                out += c;
            } else if (c == ' ') {
                out += '+';
            } else {
                // Text is escaped byte by byte, so a UTF-8 é (0xC3 0xA9) becomes %C3%A9.
                out += '%';
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least its '=', so out is empty only before the first pair, even if
        // that pair's name is empty.
        if (!out.empty()) {
            out += '&';
        }
        encode(name, out);
        out += '=';
        encode(value, out);
    }
    return out;
}

std::string screenViewBody(const ScreenViewHit& hit, const HitSender& sender) {
    return formEncode({{"v", "1"},
                       {"tid", hit.propertyId},
                       {"cid", sender.clientId},
                       {"t", "screenview"},
                       {"cd", hit.screenName},
                       {"an", sender.appName},
                       {"av", sender.appVersion}});
}

std::string randomClientId() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = entropy();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // The masks keep the random low bits: 0xAB becomes 0x4B here, and 0xEB in byte 8 would become
    // 0xAB.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool isHttpUrl(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            // Only the address is lowered, so a prefix passed in must already be in lower case.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    std::string_view rest;
    if (startsWithNoCase("https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.front() == '@') {
        return false;
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false; // no spaces or control characters anywhere in an address
        }
    }
    return true;
}

void HitQueue::push(ScreenViewHit hit) {
    hits_.push_back(std::move(hit));
    trim();
}

std::vector<ScreenViewHit> HitQueue::takeAll() {
    std::vector<ScreenViewHit> out(std::make_move_iterator(hits_.begin()),
                                   std::make_move_iterator(hits_.end()));
    // The strings were moved out, but their emptied hits still count until this clears them.
    hits_.clear();
    return out;
}

// With a limit of 3, two hits put back before two queued ones make four, so the oldest put back is
// dropped and dropped_ rises by one.
void HitQueue::putBack(std::vector<ScreenViewHit> unsent) {
    hits_.insert(hits_.begin(), std::make_move_iterator(unsent.begin()),
                 std::make_move_iterator(unsent.end()));
    trim();
}

// As limit_ is at least 1, the newest hit survives.
void HitQueue::trim() {
    while (hits_.size() > limit_) {
        hits_.pop_front();
        ++dropped_;
    }
}

} // namespace plectaro::desktop
