// Fuzz target "moments": see MomentFuzzInput.h for what every input must satisfy.
#include "MomentFuzzInput.h"

#include "FuzzVerdict.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    return FuzzVerdict::Require(MomentFuzzInput::Check(FuzzVerdict::Text(data, size)));
}
