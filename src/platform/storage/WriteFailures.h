// WriteFailures: what a series of background file writes came to, for logs and exit codes.
#pragma once

#include <string>

namespace engine {

struct WriteFailures {
    int failed = 0;           // writes that failed
    std::string firstError;   // why the first of them failed
    bool lastFailed = false;  // the newest write that ended failed: its contents are not on the disk
};

}  // namespace engine
