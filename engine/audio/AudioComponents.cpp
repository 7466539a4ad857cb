/*
 * Ties each audio component class to the name a template uses for it, one Register call per class.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace grim {

void RegisterAudioComponents(ComponentRegistry& ioRegistry) {
    ioRegistry.Register<AudioSource>("AudioSource");
    ioRegistry.Register<AudioListener>("AudioListener");
}

}  // namespace grim
