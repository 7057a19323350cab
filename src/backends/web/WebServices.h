#pragma once

// The browser's sound and services behind the engine's interfaces.
//
//   WebAudioMixer    Web Audio; the page's audio context starts with the first tap or key
//                    (browsers keep sound off until then); voices asked for before are kept
//                    and the looping ones (the rain) start then.
//   WebShareService  the browser's share sheet with the file where it offers one, else the file
//                    downloaded under its own name ("shared img.png").
//   WebUrlOpener     http(s) addresses in a new tab; a file of the game's assets that the site
//                    carries (marker.pdf) opened from the site; nothing else.
//   ConsoleAnalytics every event as its JSON line on the browser's console.

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"
#include "platform/services/Share.h"

namespace backends::web {

class WebAudioMixer final : public platform::AudioMixer {
public:
    WebAudioMixer();
    platform::VoiceId Play(std::shared_ptr<const platform::AudioClip> clip,
                           const platform::VoiceSettings& settings) override;
    void Stop(platform::VoiceId voice) override;
    bool IsPlaying(platform::VoiceId voice) const override;

private:
    platform::VoiceId next_ = 1;
};

class WebShareService final : public platform::ShareService {
public:
    bool Share(const platform::ShareContent& content, std::string& error) override;
};

class WebUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url, std::string& error) override;
};

class ConsoleAnalytics final : public platform::AnalyticsSink {
public:
    void Send(const platform::AnalyticsEvent& event) override;
};

}  // namespace backends::web
