// Fuzz target "language": see LanguageFuzzInput.h for what every input must satisfy.
#include "LanguageFuzzInput.h"

#include "FuzzVerdict.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static LanguageFuzzInput input;
    return FuzzVerdict::Require(input.Check(FuzzVerdict::Text(data, size)));
}
