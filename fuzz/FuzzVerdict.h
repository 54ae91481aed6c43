// FuzzVerdict: how a fuzz input's check result ends its run. A problem is printed and the
// process aborts, so the fuzzer keeps the input as a crash and stops.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

class FuzzVerdict {
public:
    static std::string_view Text(const unsigned char* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
    static int Require(const std::string& problem) {
        if (!problem.empty()) {
            std::fprintf(stderr, "fuzz check failed: %s\n", problem.c_str());
            std::abort();
        }
        return 0;
    }
};
