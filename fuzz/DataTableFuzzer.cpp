// Fuzz target "data": see DataTableFuzzInput.h for what every input must satisfy.
#include "DataTableFuzzInput.h"

#include "FuzzVerdict.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static DataTableFuzzInput input(LAPYARD_SOURCE_DIR "/data");
    return FuzzVerdict::Require(input.Check(FuzzVerdict::Text(data, size)));
}
