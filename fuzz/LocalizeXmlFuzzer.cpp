// Fuzz target "localize_xml": see LocalizeXmlFuzzInput.h for what every input must satisfy.
#include "LocalizeXmlFuzzInput.h"

#include "FuzzVerdict.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Duplicate entries are warned about; thousands of such lines would only slow the run.
    Log::SetLevel(LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    return FuzzVerdict::Require(LocalizeXmlFuzzInput::Check(FuzzVerdict::Text(data, size)));
}
