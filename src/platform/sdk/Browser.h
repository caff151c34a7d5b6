// Browser: opens web addresses outside the game (http and https only).
#pragma once

#include <string>

namespace engine {

class Browser {
public:
    virtual ~Browser() = default;
    /// Opens an http:// or https:// address with a host; anything else is refused (false).
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
