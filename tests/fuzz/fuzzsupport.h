#pragma once

#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets and the corpus replay.

// The entry point every target defines; libFuzzer or the replay calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzz {

// Creates the application (offscreen, debug output silenced) on first use.
void ensureApplication();
// A broken property is a crash with a message, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, const char* file, int line);

} // namespace Fuzz

#define NVK_FUZZ_CHECK(condition)                                                                                      \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fuzz::fail(#condition, __FILE__, __LINE__);                                                                \
    } while (false)
