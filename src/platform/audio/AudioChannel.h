// AudioChannel: the two mixer channels, music and effects, muted separately.
#pragma once

#include "platform/scene/Fields.h"

namespace engine {

enum class AudioChannel { Music, Effects };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AudioChannel, "music", "effects");
