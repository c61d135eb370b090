#include "platform/desktop/network_watch.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <ostream>
#include <unistd.h>
#include <vector>

namespace plectaro::desktop {
namespace {

// Netlink messages as the kernel frames them: a header, a payload, padding to 4 bytes.
std::vector<unsigned char> message(std::uint16_t type, std::size_t payload = 16,
                                   std::uint32_t claimedLength = 0) {
    nlmsghdr header{};
    header.nlmsg_len =
        claimedLength != 0 ? claimedLength : static_cast<std::uint32_t>(NLMSG_LENGTH(payload));
    header.nlmsg_type = type;
    std::vector<unsigned char> bytes(NLMSG_SPACE(payload), 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

std::vector<unsigned char> join(std::initializer_list<std::vector<unsigned char>> parts) {
    std::vector<unsigned char> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    bool change;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class NetlinkMessages : public ::testing::TestWithParam<Case> {};

TEST_P(NetlinkMessages, TellInterfaceAndAddressChangesFromEverythingElse) {
    const auto& bytes = GetParam().bytes;
    EXPECT_EQ(holdsNetworkChange(bytes.data(), bytes.size()), GetParam().change);
    // Read from an odd address too: the socket buffer owes us no alignment.
    std::vector<unsigned char> shifted(1);
    shifted.insert(shifted.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(holdsNetworkChange(shifted.data() + 1, bytes.size()), GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NetlinkMessages,
    ::testing::Values(
        Case{"link_up", message(RTM_NEWLINK), true}, Case{"link_gone", message(RTM_DELLINK), true},
        Case{"address_added", message(RTM_NEWADDR), true},
        Case{"address_dropped", message(RTM_DELADDR), true},
        Case{"route_only", message(RTM_NEWROUTE), false},
        Case{"done_marker", message(NLMSG_DONE), false},
        Case{"change_after_noise",
             join({message(NLMSG_NOOP), message(RTM_NEWROUTE, 7), message(RTM_NEWADDR)}), true},
        Case{"truncated_header", std::vector<unsigned char>(8, 0), false}, Case{"empty", {}, false},
        // A length longer than what was read, or shorter than a header, ends
        // the walk instead of reading past the buffer or looping for ever.
        Case{"claims_too_much", message(RTM_NEWLINK, 16, 4096), false},
        Case{"claims_too_little", message(RTM_NEWLINK, 16, 4), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkChangeSocket, OpensOrSaysItCannot) {
    const int fd = openNetworkChangeSocket();
    if (fd < 0) {
        GTEST_SKIP() << "this sandbox has no netlink";
    }
    char byte;
    // Non-blocking: with no news there is nothing to read, and we are not kept waiting.
    EXPECT_LT(read(fd, &byte, 1), 0);
    close(fd);
}

} // namespace
} // namespace plectaro::desktop
