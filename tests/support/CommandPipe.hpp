// A shell command's standard output, read as a FILE and closed with pclose.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace vellumark::testing {

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};
using CommandPipe = std::unique_ptr<std::FILE, PipeCloser>;

// Starts command; the result is empty when it could not be started.
inline CommandPipe readCommand(const std::string& command) {
    return CommandPipe(popen(command.c_str(), "r"));
}

}  // namespace vellumark::testing
