#include "backends/desktop/SdlAudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "platform/Console.h"

namespace backends {
namespace {

// ALSA's library reports every failed probe of a card straight to standard error ("ALSA lib
// confmisc.c:855: cannot find card '0'"), many lines on a machine without sound. Its lines go
// to the game's console instead: in the log with --log or --verbose, not on the terminal.
void AlsaToConsole(const char* file, int line, const char* function, int, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char text[768];
    std::snprintf(text, sizeof text, "ALSA lib %s:%d:(%s) %s", file, line, function, message);
    platform::Console::Log(text);
}

// Installs the handler in the ALSA library SDL is about to load (the same instance: it stays
// loaded). Nothing to do where there is no ALSA.
void RouteAlsaMessages() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&AlsaToConsole) == 0;
    }();
    (void)done;
}

}  // namespace

SdlAudioMixer::~SdlAudioMixer() { Shutdown(); }

bool SdlAudioMixer::Init() {
    Shutdown();
    RouteAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    voices_ = std::make_unique<VoiceMixer>(wanted.freq);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        error_ = std::string("SDL audio: no device: ") + SDL_GetError();
        voices_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioMixer::Shutdown() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    voices_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::Callback(void* self, unsigned char* stream, int bytes) {
    auto* mixer = static_cast<SdlAudioMixer*>(self);
    // A stereo frame is 2 * 2 = 4 bytes, so 4096 bytes ask for 1024 frames.
    mixer->voices_->Mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

platform::VoiceId SdlAudioMixer::Play(std::shared_ptr<const platform::AudioClip> clip,
                                      const platform::VoiceSettings& settings) {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const platform::VoiceId voice = voices_->Start(std::move(clip), settings);
    SDL_UnlockAudioDevice(device_);
    return voice;
}

void SdlAudioMixer::Stop(platform::VoiceId voice) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    voices_->Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudioMixer::IsPlaying(platform::VoiceId voice) const {
    if (device_ == 0) return false;
    SDL_LockAudioDevice(device_);
    const bool playing = voices_->IsPlaying(voice);
    SDL_UnlockAudioDevice(device_);
    return playing;
}

}  // namespace backends
