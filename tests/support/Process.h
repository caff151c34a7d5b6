// Runs a program with an argument vector and collects its exit code and output (for executable tests).
#pragma once

#include <string>
#include <vector>

namespace test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace test
