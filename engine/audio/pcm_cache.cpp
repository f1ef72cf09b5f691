// The PCM disk cache. One file per rendered sound: a 32-byte header (magic, sample rate, channels,
// frame count, the recipe hash) and the raw samples. The file is written beside its final name and
// renamed into place, so a process killed mid-write leaves either no file or a complete one; a header
// that does not match (other version, other rate, truncated) makes the reader say "not cached".
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/library.h"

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.hash != hash || h.sampleRate != uint32_t(sampleRate) ||
        h.channels != 2 || h.frames == 0 || h.frames > uint64_t(sampleRate) * 120)
        return std::nullopt;
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(size_t(h.frames) * 2);
    const std::streamsize bytes = std::streamsize(pcm.samples.size() * sizeof(int16_t));
    if (!in.read(reinterpret_cast<char*>(pcm.samples.data()), bytes)) return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // trailing junk: not ours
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
    // A unique temporary name per thread, so two workers (or two processes) never share one.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pcm.samples.data()),
                  std::streamsize(pcm.samples.size() * sizeof(int16_t)));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::audio
