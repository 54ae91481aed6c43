// The benchmarks' own main: Google Benchmark's, and then the game still holding the
// benchmarks' turn is shut down while everything it reaches is alive. Left to the end of
// the program, a fixture kept in a function's static holder would be torn down after the
// game's own statics it was made with, and free them twice.
#include <benchmark/benchmark.h>

#include "SessionTurn.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SessionTurn::EndCurrent();
    return 0;
}
