#pragma once

#include <string>
#include <vector>

namespace plectaro::install {

struct ProgramResult {
    int status = -1; // the exit status; -1 when it could not start or did not exit
    std::string out; // what it wrote to stdout
    std::string err; // what it wrote to stderr
};

// Runs argv[0] (looked up on PATH) with the rest as its arguments, no shell in between.
ProgramResult runProgram(const std::vector<std::string>& argv);

} // namespace plectaro::install
