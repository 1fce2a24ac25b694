/*
 * Defines the default, no device, where AudioDevice is a complete type.
 */
#include "platform/app/Backend.h"

#include "platform/audio/Audio.h"

namespace engine {

std::unique_ptr<AudioDevice> Backend::MakeAudioDevice() { return nullptr; }

} // namespace engine
