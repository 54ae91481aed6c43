// Fuzz target "import": see ImportFuzzInput.h for what every input must satisfy.
#include "ImportFuzzInput.h"

#include "FuzzVerdict.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static ImportFuzzInput input(LAPYARD_SOURCE_DIR "/data");
    return FuzzVerdict::Require(input.Check(FuzzVerdict::Text(data, size)));
}
