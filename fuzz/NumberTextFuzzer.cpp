// Fuzz target "numbers": see NumberTextFuzzInput.h for what every input must satisfy.
#include "NumberTextFuzzInput.h"

#include "FuzzVerdict.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    return FuzzVerdict::Require(NumberTextFuzzInput::Check(FuzzVerdict::Text(data, size)));
}
