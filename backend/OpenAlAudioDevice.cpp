/*
 * Plays clips through OpenAL, turning each clip into a buffer once and each play into a source of
 * its own. Start finds or uploads the buffer, makes room among the voices, then creates and starts
 * a source, whose voice joins voices_ in start order. Nothing signals the end of a sound: Update
 * polls the sources, ends the finished voices and then drops buffers that neither a clip holder
 * nor a source needs. OpenSoundOrRunSilent tries to open the device and hands it to the engine's
 * audio system.
 */
#include "backend/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace backend {
namespace {

ALCdevice* AsDevice(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* AsContext(void* context) { return static_cast<ALCcontext*>(context); }

/// Samples OpenAL takes as they are (mono or stereo), others mixed down to mono.
std::vector<std::int16_t> PlayableSamples(const engine::AudioClip& clip, int& channels) {
    // The 16-bit formats used for upload cover one and two channels, so these samples pass through
    // unchanged, already interleaved as OpenAL expects.
    if (clip.Channels == 1 || clip.Channels == 2) {
        channels = clip.Channels;
        return clip.Samples;
    }
    channels = 1;
    std::vector<std::int16_t> mono(clip.Samples.size() / static_cast<std::size_t>(clip.Channels));
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        // Summed as int because several 16-bit samples can exceed the 16-bit range. A four-channel
        // frame of 100, 200, 300 and 400 sums to 1000 and becomes 250.
        int sum = 0;
        for (int c = 0; c < clip.Channels; ++c) sum += clip.Samples[frame * clip.Channels + c];
        mono[frame] = static_cast<std::int16_t>(sum / clip.Channels);
    }
    return mono;
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string* why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (why) *why = "no OpenAL output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either failure unwinds by hand what was opened so far, since no object exists yet whose
    // destructor would do it.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (why) *why = "the OpenAL output device gave no context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context)
    : device_(device), context_(context) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    while (!voices_.empty()) EndVoice(voices_.size() - 1);
    // The voices have to be gone by now: OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

std::string OpenAlAudioDevice::Name() const {
    const ALCchar* name = alcGetString(AsDevice(device_), ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL") + (name ? std::string(" (") + name + ")" : "");
}

// The map is keyed by the clip's address. Each entry also holds the clip itself, so the address
// cannot pass to another clip while the entry exists.
unsigned OpenAlAudioDevice::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.buffer;
    int channels = 1;
    std::vector<std::int16_t> samples = PlayableSamples(*clip, channels);
    if (samples.empty() || clip->SampleRate <= 0) return 0;
    ALuint buffer = 0;
    // Clears any error left by earlier calls, so the check below reports only on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Stops and deletes the source, then erases the voice, which moves each later voice down one
// index.
void OpenAlAudioDevice::EndVoice(std::size_t index) {
    ALuint source = voices_[index].source;
    alSourceStop(source);
    alDeleteSources(1, &source);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Finished voices go first and may free enough room. Otherwise the first non-looping voice ends,
// which is the oldest because voices are appended as they start. When all of them loop, index 0
// goes.
void OpenAlAudioDevice::MakeRoom() {
    Update(0.0f);
    if (voices_.size() < kMaxVoices) return;
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    EndVoice(static_cast<std::size_t>(oldest == voices_.end() ? 0 : oldest - voices_.begin()));
}

engine::VoiceId OpenAlAudioDevice::Start(std::shared_ptr<const engine::AudioClip> clip,
                                         float volume, bool loop) {
    if (!clip) return 0;
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) return 0;
    // The Update inside cannot delete the buffer just obtained: the map and the `clip` parameter
    // both hold the clip, so its use count is above one.
    MakeRoom();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // flat 2D sound, no placement
    alSourcePlay(source);
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    Voice voice{nextId_++, source, loop};
    voices_.push_back(voice);
    return voice.id;
}

void OpenAlAudioDevice::Stop(engine::VoiceId voice) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == voice) {
            EndVoice(i);
            return;
        }
    }
}

// Asks the source itself, since a voice that ran out stays in voices_ until the next Update.
// Unknown and already ended ids give false.
bool OpenAlAudioDevice::IsPlaying(engine::VoiceId voice) const {
    for (const Voice& playing : voices_) {
        if (playing.id != voice) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(playing.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_INITIAL;
    }
    return false;
}

void OpenAlAudioDevice::Update(float) {
    // Runs backwards so that an erase shifts only voices already visited.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        if (!IsPlaying(voices_[i].id)) EndVoice(i);
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // A count of one means the map's own reference is the last one.
        bool inUse = it->second.clip.use_count() > 1;
        if (!inUse) {
            ALuint buffer = it->second.buffer;
            bool playing = false;
            for (const Voice& voice : voices_) {
                // A sound may outlive its clip's other holders, so the buffer stays while a source
                // still has it attached. It goes in a later Update, once that voice has ended.
                ALint attached = 0;
                alGetSourcei(voice.source, AL_BUFFER, &attached);
                playing = playing || static_cast<ALuint>(attached) == buffer;
            }
            if (!playing) {
                alDeleteBuffers(1, &buffer);
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void OpenSoundOrRunSilent(engine::Engine& engine) {
    auto* audio = engine.GetSystem<engine::Audio>();
    if (!audio) return;
    std::string why;
    if (auto device = OpenAlAudioDevice::Open(&why)) {
        audio->SetDevice(std::move(device));
        return;
    }
    engine::Log::Warning("no audio device (" + why + "): the game runs silent");
}

}  // namespace backend
