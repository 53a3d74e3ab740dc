// The libFuzzer entry of one target; DINO_FUZZ_TARGET names its function.
#include "fuzz/FuzzTargets.h"

#ifndef DINO_FUZZ_TARGET
#error "DINO_FUZZ_TARGET names the target function"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::DINO_FUZZ_TARGET(data, size); }
