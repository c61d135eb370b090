#pragma once

#include <cstddef>

namespace plectaro::desktop {

// A netlink socket that hears about network interfaces coming and going and IPv4 addresses
// being added or dropped; non-blocking, closed on exec. -1 when the kernel refuses one
// (a sandbox without netlink): the app then simply hears of no changes.
int openNetworkChangeSocket();

// Whether what one read from such a socket returned tells of a change worth probing again
// for. Truncated or foreign messages tell of nothing.
bool holdsNetworkChange(const void* data, std::size_t size);

} // namespace plectaro::desktop
