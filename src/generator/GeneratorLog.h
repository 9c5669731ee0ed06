#pragma once
// The generator logs a few lines per attempt; the text is built only when debug lines are kept,
// so that a puzzle costs no formatting in the game, the tool or the benchmark.
#include <utility>

#include "platform/core/Log.h"

namespace sl {

template <class MakeText> void generatorLog(MakeText&& makeText) {
    if (Log::filter() <= LogLevel::Debug) Log::debug(std::forward<MakeText>(makeText)());
}

} // namespace sl
