// Shared reporting for hit operations an implementer does not support.
#include "core/HitInterfaces.h"

#include <string>

#include "platform/log/Log.h"

namespace game {

void LogHitNotSupported(std::string_view implementer, std::string_view operation) {
    engine::Log::Warning(std::string(implementer) + "." + std::string(operation) + " is not supported");
}

}  // namespace game
