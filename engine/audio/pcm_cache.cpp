// The PCM disk cache. One file per rendered sound: a 32-byte header (magic, sample rate, channels,
// frame count, the recipe hash) and the raw samples. The file is written with engine::WriteFileAtomic, so a
// process killed mid-write leaves either no file or a complete one (and a temporary the next start
// removes); a header that does not match (other version, other rate, truncated) makes the reader say
// "not cached", as does anything that is not a regular file of a plausible size.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/library.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

constexpr char kMagic[8] = {'G', 'T', 'P', 'C', 'M', '\0', '\0', '\1'};

struct Header {
    char magic[8];
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t frames;
    uint64_t hash;
};
static_assert(sizeof(Header) == 32);

}  // namespace

std::string CachePath(const std::string& cacheDir, uint64_t hash) {
    if (cacheDir.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(cacheDir) / "sounds" / name).string();
}

std::optional<Pcm> ReadCachedPcm(const std::string& path, uint64_t hash, int sampleRate) {
    // The longest sound a recipe may render is 120 s; a bigger file (or a FIFO, a device) is not ours.
    const size_t limit = sizeof(Header) + size_t(sampleRate) * 120 * 2 * sizeof(int16_t);
    FileRead file = ReadRegularFile(path, limit);
    if (file.status == ReadStatus::NotRegular || file.status == ReadStatus::TooLarge)
        Log::Warning("audio", file.error + "; rendering the sound again");
    if (!file.ok() || file.data.size() < sizeof(Header)) return std::nullopt;
    Header h{};
    std::memcpy(&h, file.data.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.hash != hash || h.sampleRate != uint32_t(sampleRate) ||
        h.channels != 2 || h.frames == 0 || h.frames > uint64_t(sampleRate) * 120)
        return std::nullopt;
    const size_t bytes = size_t(h.frames) * 2 * sizeof(int16_t);
    if (file.data.size() != sizeof h + bytes) return std::nullopt;  // cut short, or trailing junk: not ours
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(size_t(h.frames) * 2);
    std::memcpy(pcm.samples.data(), file.data.data() + sizeof h, bytes);
    return pcm;
}

bool WriteCachedPcm(const std::string& path, uint64_t hash, const Pcm& pcm) {
    std::error_code ec;
    std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sampleRate = uint32_t(pcm.sampleRate);
    h.channels = uint32_t(pcm.channels);
    h.frames = pcm.frames();
    h.hash = hash;
    std::string data(reinterpret_cast<const char*>(&h), sizeof h);
    data.append(reinterpret_cast<const char*>(pcm.samples.data()), pcm.samples.size() * sizeof(int16_t));
    // The engine's one atomic write: a unique temporary per writer, known to the start-up clean-up.
    return WriteFileAtomic(path, data, nullptr, FileReport::Quiet);
}

}  // namespace engine::audio
