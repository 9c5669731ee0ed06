#pragma once
// The one type the analytics seam takes: any record of AnalyticsEvents.h, seen for the length
// of the call. A record is a plain struct of the event's own fields that says what it sends
// (`events`: event names, each with its own parameters in order; the four common parameters
// are added as it is sent). It may also say how it reads in the log (`line`, where nothing
// reports it) and in a test's call list (`brief`); without them both are made from its events.
// A record without `events` has no reporter yet and stays a log line. A new record is that
// struct and nothing more.
#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sl {

// A parameter as the analytics SDK takes it: an integer or a text.
struct LogParam {
    std::string name;
    std::variant<int64_t, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<LogParam> params;
};

template <class R>
concept SendsEvents = requires(const R& r) {
    { r.events() } -> std::same_as<std::vector<AnalyticsEvent>>;
};
template <class R>
concept DescribesItself = requires(const R& r) {
    { r.line() } -> std::convertible_to<std::string>;
    { r.brief() } -> std::convertible_to<std::string>;
};
template <class R>
concept LogRecord = SendsEvents<R> || DescribesItself<R>;

// "[LogManager] name key=value ..." per event, and "name value ..." for a call list.
std::string lineOf(const std::vector<AnalyticsEvent>& events);
std::string briefOf(const std::vector<AnalyticsEvent>& events);

class LogEvent {
public:
    template <LogRecord R> LogEvent(const R& record) : _record(&record), _ops(&opsOf<R>) {}

    std::string line() const { return _ops->line(_record); }
    std::string brief() const { return _ops->brief(_record); }
    // None while the record has no reporter: it stays a log line.
    std::vector<AnalyticsEvent> events() const { return _ops->events(_record); }
    // The record itself when it is an R, for a test that keeps records typed.
    template <LogRecord R> const R* as() const {
        return _ops == &opsOf<R> ? static_cast<const R*>(_record) : nullptr;
    }

private:
    struct Ops {
        std::string (*line)(const void*);
        std::string (*brief)(const void*);
        std::vector<AnalyticsEvent> (*events)(const void*);
    };
    template <class R> static std::vector<AnalyticsEvent> eventsOf(const R& r) {
        if constexpr (SendsEvents<R>)
            return r.events();
        else
            return {};
    }
    template <class R> static constexpr Ops opsOf = {
        [](const void* p) -> std::string {
            const R& r = *static_cast<const R*>(p);
            if constexpr (DescribesItself<R>)
                return r.line();
            else
                return lineOf(eventsOf(r));
        },
        [](const void* p) -> std::string {
            const R& r = *static_cast<const R*>(p);
            if constexpr (DescribesItself<R>)
                return r.brief();
            else
                return briefOf(eventsOf(r));
        },
        [](const void* p) { return eventsOf(*static_cast<const R*>(p)); },
    };

    const void* _record;
    const Ops* _ops;
};

} // namespace sl
