// `file`: a file of the data root as the client sees it: exists, size, and `text` for UTF-8 text or `png`
// {width, height, channels} for a PNG.
//
// The name comes from outside, so it is confined to the data root: an absolute name, a `..` that climbs
// out, or a symbolic link that resolves outside the root is refused with bad_argument before anything is
// opened. (A `..` that stays inside, "files/../files/GameData.json", is fine.)
#include <filesystem>
#include <fstream>

#include "app/automation/automation_session.h"
#include "app/automation/file_paths.h"

#if GT_HAVE_ENGINE_RENDER
#include "engine/render/png.h"
#endif

namespace app {
namespace {

constexpr uintmax_t kMaxTextBytes = uintmax_t(16) << 20;  // larger files report their size only

bool IsUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;  // a NUL byte means binary data, not text
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        else return false;
        if (i + size_t(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += size_t(len);
    }
    return true;
}

void File(CommandContext& c) {
    const std::string name = TextArg(c.cmd, "name");
    std::string why;
    const std::optional<std::filesystem::path> path = ResolveInsideRoot(c.session.paths().root, name, &why);
    if (!path) Fail(code::kBadArgument, why);

    std::error_code ec;
    const auto status = std::filesystem::status(*path, ec);
    if (ec || !std::filesystem::exists(status)) {
        c.reply["exists"] = false;
        return;
    }
    c.reply["exists"] = true;
    if (std::filesystem::is_directory(status)) {
        c.reply["folder"] = true;
        c.reply["size"] = 0;
        return;
    }
    const uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec) Fail(code::kFailed, "'" + name + "' exists but its size cannot be read: " + ec.message());
    c.reply["size"] = size;
    if (size > kMaxTextBytes) return;

    std::ifstream in(*path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) Fail(code::kFailed, "'" + name + "' cannot be read");
    PngHeader png;
    std::string pngError;
#if GT_HAVE_ENGINE_RENDER
    engine::PngInfo info;
    const bool isPng = engine::ReadPngInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), info, &pngError);
    png = {info.width, info.height, info.channels};
#else
    const bool isPng = ReadPngHeader(data, png, &pngError);
#endif
    if (isPng) {
        c.reply["png"] = {{"width", png.width}, {"height", png.height}, {"channels", png.channels}};
    } else if (IsUtf8(data)) {
        c.reply["text"] = data;
    }
}

}  // namespace

void RegisterFileCommand(CommandTable& table) { table.Add("file", File); }

}  // namespace app
