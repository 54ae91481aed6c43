// Fuzz target "script": see ScriptFuzzInput.h for what every input must satisfy.
#include "ScriptFuzzInput.h"

#include "FuzzVerdict.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    return FuzzVerdict::Require(ScriptFuzzInput::Check(FuzzVerdict::Text(data, size)));
}
