/*
 * Turns a record's events into one line of text, with parameter names for the log and without them
 * for a call list.
 */
#include "progress/seams/LogEvent.h"

#include <type_traits>

namespace sl {

namespace {
std::string text(const std::variant<int64_t, std::string>& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return x;
            else
                return std::to_string(x);
        },
        v);
}

std::string join(const std::vector<AnalyticsEvent>& events, bool named) {
    std::string out;
    for (const AnalyticsEvent& e : events) {
        // The separator goes in only once there is text: event a with x=1, then event b, reads "a
        // x=1; b".
        if (!out.empty()) out += "; ";
        out += e.name;
        for (const LogParam& p : e.params) out += " " + (named ? p.name + "=" : "") + text(p.value);
    }
    return out;
}
} // namespace

std::string lineOf(const std::vector<AnalyticsEvent>& events) { return "[LogManager] " + join(events, true); }
std::string briefOf(const std::vector<AnalyticsEvent>& events) { return join(events, false); }

} // namespace sl
