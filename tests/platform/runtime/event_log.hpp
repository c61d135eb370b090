#pragma once

#include "platform/runtime/node.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace plectaro::runtime {

// The readable name of an event type, for logs and failure messages.
const char* typeName(EventType type);

// Writes what arrives at the watched nodes as "Type currentTarget" lines, or
// "Type currentTarget<-target" when the event bubbled up from a descendant, in the order
// the events were delivered.
class EventLog {
public:
    void watch(Node& node, std::initializer_list<EventType> types);
    // Watches every touch event type.
    void watchTouches(Node& node);
    void clear() { lines.clear(); }

    std::vector<std::string> lines;
};

} // namespace plectaro::runtime
