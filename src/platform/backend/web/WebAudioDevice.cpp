/*
 * Feeds the mixer's sound to the browser through a script node that asks for one block at a time.
 * Open publishes the device in current and starts the page's audio context; from then on each
 * onaudioprocess call goes through sm_audio_render to Render, which fills block_ and hands its
 * address back to the script. The mixer given to Open must outlive the playback, since Render uses
 * the stored pointer.
 */
#include "platform/backend/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine {

namespace {

// The script side calls a plain C function without an object, so the playing device is found here;
// null while none is open.
WebAudioDevice* current = nullptr;

constexpr int kBlock = 1024;

// clang-format off
// Returns the context's sample rate, 0 when the browser has no Web Audio.
EM_JS(int, sm_audio_open, (int rate, int frames), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx;
    try { ctx = new AC({sampleRate: rate}); } catch (e) { try { ctx = new AC(); } catch (e2) { return 0; } }
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(ev) {
        var l = ev.outputBuffer.getChannelData(0), r = ev.outputBuffer.getChannelData(1);
        // The call returns a byte address; halving it gives the index into HEAP16, whose elements
        // are two bytes wide.
        var at = Module._sm_audio_render(l.length) >> 1;
        for (var i = 0; i < l.length; ++i) {
            // Samples are interleaved left, right; dividing by 32768 maps -32768 to -1 and 16384
            // to 0.5.
            l[i] = HEAP16[at + 2 * i] / 32768;
            r[i] = HEAP16[at + 2 * i + 1] / 32768;
        }
    };
    node.connect(ctx.destination);
    var resume = function() { if (ctx.state !== "running") ctx.resume(); };
    ["pointerdown", "touchstart", "keydown"].forEach(function(t) { window.addEventListener(t, resume, true); });
    Module.smAudio = {ctx: ctx, node: node};
    return ctx.sampleRate | 0;
});
EM_JS(void, sm_audio_close, (), {
    if (!Module.smAudio) return;
    Module.smAudio.node.disconnect();
    Module.smAudio.ctx.close();
    Module.smAudio = null;
});
// clang-format on

} // namespace

// The script calls this by its C name, so it must stay extern "C" and exported.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* sm_audio_render(int frames) {
    return current ? current->Render(frames) : nullptr;
}

WebAudioDevice::~WebAudioDevice() { Close(); }

bool WebAudioDevice::Open(Mixer& mixer, std::string& error) {
    mixer_ = &mixer;
    block_.assign(static_cast<std::size_t>(kBlock) * Mixer::kChannels * 4, 0);
    // Set before the context starts, so that the first pull already finds the device.
    current = this;
    const int rate = sm_audio_open(Mixer::kSampleRate, kBlock);
    if (rate == 0) {
        current = nullptr;
        error = "no audio device: this browser has no Web Audio";
        return false;
    }
    // The mixer speaks 48 kHz; a browser that will not run its context at that rate plays the
    // sounds slightly off pitch rather than not at all.
    if (rate != Mixer::kSampleRate) error = "Web Audio runs at " + std::to_string(rate) + " Hz";
    open_ = true;
    return true;
}

void WebAudioDevice::Close() {
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    if (!open_) return;
    sm_audio_close();
    open_ = false;
    if (current == this) current = nullptr;
}

const std::int16_t* WebAudioDevice::Render(int frames) {
    const auto needed = static_cast<std::size_t>(frames) * Mixer::kChannels;
    if (block_.size() < needed) block_.resize(needed);
    mixer_->Render(block_.data(), frames);
    Dumped(block_.data(), frames);
    return block_.data();
}

} // namespace engine
