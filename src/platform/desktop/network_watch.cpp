/*
 * Opens a routing netlink socket subscribed to link and IPv4 address events, and scans the bytes
 * read from it for a message of those kinds. The scan stops at the first match, since one change
 * is enough.
 */
#include "platform/desktop/network_watch.hpp"

#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plectaro::desktop {

int openNetworkChangeSocket() {
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        return -1;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool holdsNetworkChange(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    // The check at the loop's end keeps at within size, so this unsigned subtraction cannot wrap.
    while (size - at >= sizeof(nlmsghdr)) {
        // Copied out: a buffer handed in need not be aligned for the header.
        nlmsghdr header{};
        std::memcpy(&header, bytes + at, sizeof header);
        if (header.nlmsg_len < sizeof(nlmsghdr) || header.nlmsg_len > size - at) {
            return false;
        }
        switch (header.nlmsg_type) {
        case RTM_NEWLINK:
        case RTM_DELLINK:
        case RTM_NEWADDR:
        case RTM_DELADDR:
            return true;
        default:
            break;
        }
        // Messages start on 4-byte boundaries: a length of 30 moves on by 32, which may pass the
        // end if the last one lacks its padding.
        at += NLMSG_ALIGN(header.nlmsg_len);
        if (at > size) {
            return false;
        }
    }
    return false;
}

} // namespace plectaro::desktop
