/*
 * Turns the events that reach chosen nodes into lines of text, so a test can compare a whole run
 * with one list. watch wires a listener for each given type, and those listeners append to the log
 * they were wired from. Nodes that share a log therefore share one overall delivery order.
 */
#include "platform/runtime/event_log.hpp"

#include <array>
#include <utility>

namespace plectaro::runtime {

namespace {
constexpr std::array<std::pair<EventType, const char*>, 13> names{{
    {EventType::Press, "Press"},
    {EventType::Release, "Release"},
    {EventType::Click, "Click"},
    {EventType::FingerOver, "FingerOver"},
    {EventType::FingerOut, "FingerOut"},
    {EventType::RollOut, "RollOut"},
    {EventType::Swipe, "Swipe"},
    {EventType::KeyDown, "KeyDown"},
    {EventType::KeyUp, "KeyUp"},
    {EventType::Activate, "Activate"},
    {EventType::Deactivate, "Deactivate"},
    {EventType::TimerTick, "TimerTick"},
    {EventType::TimerComplete, "TimerComplete"},
}};
} // namespace

const char* typeName(EventType type) {
    for (const auto& [t, name] : names) {
        // A type without a row in the table falls through to "?".
        if (t == type) {
            return name;
        }
    }
    return "?";
}

void EventLog::watch(Node& node, std::initializer_list<EventType> types) {
    for (EventType type : types) {
        // The listener captures this, so the log has to stay alive and in place while the node can
        // still dispatch. Owner and key are the same on each call, so watching a node twice for a
        // type is one wiring and gives one line.
        node.addListener(type, Listener(this, "log", [this](Event& e) {
                             std::string line =
                                 std::string(typeName(e.type)) + " " + e.currentTarget->name;
                             if (e.target != e.currentTarget) {
                                 line += "<-" + e.target->name;
                             }
                             lines.push_back(std::move(line));
                         }));
    }
}

void EventLog::watchTouches(Node& node) {
    watch(node, {EventType::Press, EventType::Release, EventType::Click, EventType::FingerOver,
                 EventType::FingerOut, EventType::RollOut, EventType::Swipe});
}

} // namespace plectaro::runtime
