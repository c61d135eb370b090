#pragma once

#include <optional>
#include <string_view>

namespace plectaro::web {

// The phone key a browser key stands for (by KeyboardEvent.key), or none. An iPhone has no
// back or menu key, so on iOS no key maps.
std::optional<int> phoneKeyFor(std::string_view browserKey, bool ios);

} // namespace plectaro::web
