/*
 * Carries the engine's sound, sharing, link and analytics calls over to JavaScript functions
 * defined here with EM_JS, which reach strings and samples through addresses in the program's
 * memory. The mixer's state lives on the page in Module.coffeeAudio: the constructor sets it up,
 * and playing, stopping and asking about a voice all look it up there by number. The other classes
 * keep no state and check or convert their input before handing it to the browser.
 */
#include "backends/web/WebServices.h"

#include <emscripten.h>

#include <filesystem>
#include <vector>

#include "platform/io/Files.h"

namespace backends::web {

namespace {

// clang-format off
EM_JS(void, coffee_audio_setup, (), {
  if (Module.coffeeAudio) return;
  const audio = Module.coffeeAudio = { context: null, voices: new Map(), waiting: [] };
  const flush = () => { for (const begin of audio.waiting.splice(0)) begin(); };
  // Browsers let sound start in some events of a tap only (its end for a finger, not its
  // start): every one of them tries until the context runs.
  const start = () => {
    if (!audio.context) {
      audio.context = new (window.AudioContext || window.webkitAudioContext)();
      // resume() finishes later, so the waiting voices are started from this state change. flush
      // empties the list as it takes from it, so a later tap does not start them again.
      audio.context.onstatechange = () => { if (audio.context.state === 'running') flush(); };
    }
    if (audio.context.state === 'running') flush();
    else audio.context.resume().catch(() => {});
  };
  for (const name of ['pointerdown', 'pointerup', 'mousedown', 'touchstart', 'touchend', 'click', 'keydown'])
    window.addEventListener(name, start, { capture: true });
});

// The samples are copied out first, because begin may run long after the caller has let the clip
// go; the shift turns a byte address into an index of 16-bit values. The end is reckoned from the
// call: 22050 frames at a rate of 44100 end after 500 ms, a loop never by itself.
EM_JS(void, coffee_audio_play, (int voice, const int16_t* samples, int frames, int channels, int rate, int loop,
                                double volume), {
  const audio = Module.coffeeAudio;
  const data = HEAP16.slice(samples >> 1, (samples >> 1) + frames * channels);
  const voiceState = { source: null, ends: loop ? Infinity : performance.now() + 1000 * frames / rate, stopped: false };
  audio.voices.set(voice, voiceState);
  const begin = () => {
    if (voiceState.stopped) return;
    const context = audio.context;
    const buffer = context.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      // Samples are interleaved, so with two channels frame 3 of channel 1 is at 3 * 2 + 1 = 7.
      // Dividing by 32768 brings them into Web Audio's range: -32768 becomes -1 and 16384 becomes
      // 0.5.
      for (let i = 0; i < frames; ++i) out[i] = data[i * channels + c] / 32768;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(context.destination);
    source.start();
    voiceState.source = source;
  };
  if (audio.context && audio.context.state === 'running') begin();
  else if (loop) audio.waiting.push(begin);  // a click before the first tap is simply not heard
});

// The flag is for a voice still waiting for the context: its begin stays in the list but returns
// at once. Such a voice has no source yet, hence the test.
EM_JS(void, coffee_audio_stop, (int voice), {
  const audio = Module.coffeeAudio;
  const voiceState = audio.voices.get(voice);
  if (!voiceState) return;
  voiceState.stopped = true;
  if (voiceState.source) voiceState.source.stop();
  audio.voices.delete(voice);
});

// Goes by the page's clock, not by the sound itself, so a one-shot voice that was not heard still
// counts as playing until its time is up.
EM_JS(int, coffee_audio_playing, (int voice), {
  const voiceState = Module.coffeeAudio.voices.get(voice);
  return voiceState && !voiceState.stopped && performance.now() < voiceState.ends ? 1 : 0;
});

// Bytes and strings are copied before the call returns, since the share sheet works on after it.
// If the sheet's promise is rejected, the file is downloaded instead; its object URL is kept for
// 60 seconds so that the download can read it.
EM_JS(void, coffee_share_file, (const uint8_t* bytes, int size, const char* name, const char* type,
                                const char* title, const char* text), {
  const file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), { type: UTF8ToString(type) });
  const share = { files: [file], title: UTF8ToString(title), text: UTF8ToString(text) };
  const download = () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  console.info('share: ' + file.name + ' (' + size + ' bytes)');
  if (navigator.canShare && navigator.canShare({ files: share.files })) navigator.share(share).catch(download);
  else download();
});

EM_JS(void, coffee_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(void, coffee_console_log, (const char* line), {
  console.log(UTF8ToString(line));
});
// clang-format on

bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

WebAudioMixer::WebAudioMixer() { coffee_audio_setup(); }

platform::VoiceId WebAudioMixer::Play(std::shared_ptr<const platform::AudioClip> clip,
                                      const platform::VoiceSettings& settings) {
    // 0 stands for no voice: next_ starts at 1, and IsPlaying finds nothing under 0.
    if (!clip || clip->Frames() == 0) return 0;
    const platform::VoiceId voice = next_++;
    coffee_audio_play(static_cast<int>(voice), clip->samples.data(), static_cast<int>(clip->Frames()),
                      clip->channels, clip->sampleRate, settings.loop ? 1 : 0, settings.volume);
    return voice;
}

void WebAudioMixer::Stop(platform::VoiceId voice) { coffee_audio_stop(static_cast<int>(voice)); }

bool WebAudioMixer::IsPlaying(platform::VoiceId voice) const {
    return coffee_audio_playing(static_cast<int>(voice)) != 0;
}

bool WebShareService::Share(const platform::ShareContent& content, std::string& error) {
    if (content.files.empty()) {
        error = "nothing to share: the request holds no file";
        return false;
    }
    for (const std::string& file : content.files) {
        std::vector<uint8_t> bytes;
        // Stops at the first file that cannot be read; files before it have already been handed to
        // the browser. A true result means handed over, not that the user finished sharing.
        if (!platform::ReadFile(file, bytes, error)) return false;
        const std::string name = std::filesystem::path(file).filename().string();
        const bool png = std::filesystem::path(file).extension() == ".png";
        coffee_share_file(bytes.data(), static_cast<int>(bytes.size()), name.c_str(),
                          png ? "image/png" : "application/octet-stream", content.subject.c_str(),
                          content.text.c_str());
    }
    return true;
}

bool WebUrlOpener::Open(const std::string& url, std::string& error) {
    if (IsWebAddress(url)) {
        coffee_open_url(url.c_str());
        return true;
    }
    // The game names its own files by file:// address; the site carries the marker beside
    // the page.
    if (url.rfind("file://", 0) == 0 && std::filesystem::path(url).filename() == "marker.pdf") {
        coffee_open_url("marker.pdf");
        return true;
    }
    error = "the page opens web addresses and the site's marker.pdf only, not '" + url + "'";
    return false;
}

void ConsoleAnalytics::Send(const platform::AnalyticsEvent& event) {
    coffee_console_log(("analytics " + platform::FormatAnalyticsJson(event)).c_str());
}

}  // namespace backends::web
