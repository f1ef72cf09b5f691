/*
 * Turns a name sent by a client into a file path the automation commands may use, and reads size
 * and channel count from the first chunks of a PNG. A name is checked first as text, then against
 * the disk with links resolved, and the resolved path is what the caller gets back. The screenshot
 * rules build on the same confinement for relative names and add the places the game keeps for
 * itself. Each function reports a refusal through its return value and an optional reason text,
 * which may be null.
 */
#include "app/automation/file_paths.h"

#include <cstdint>
#include <iterator>

namespace app {
namespace fs = std::filesystem;

namespace {
// Compares whole path components, not characters: with root /data/town, the path /data/town2/x
// fails at "town2", though a plain text prefix test would accept it. Both paths must already be
// resolved, since a `..` or a link is not interpreted here. The root itself counts as within.
bool Within(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}
}  // namespace

std::optional<fs::path> ResolveInsideRoot(const std::string& root, const std::string& name, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (name.empty()) return refuse("\"name\" must name a file of the data root, e.g. \"files/GameData.json\"");
    // System calls end a path at the first NUL, so the file opened would differ from the name
    // checked here.
    if (name.find('\0') != std::string::npos) return refuse("the name holds a NUL character");
    const fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_name() || name[0] == '/')
        return refuse("'" + name + "' is an absolute path; names are relative to the data root");
    // Lexically first: a `..` that climbs above the root is refused whatever exists on disk.
    const fs::path lexical = rel.lexically_normal();
    // Normalising gathers any surplus `..` at the front: "a/../../x" becomes "../x" and is
    // refused, while "files/../x" becomes "x" and passes.
    if (!lexical.empty() && *lexical.begin() == "..") return refuse("'" + name + "' leads out of the data root");

    std::error_code ec;
    // The root is resolved as well, because it may itself lie behind a link; comparing a resolved
    // name with an unresolved root would refuse every file.
    const fs::path base = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return refuse("the data root cannot be resolved: " + ec.message());
    // Then on disk, on the name as given: links and `..` are resolved in order, as the kernel resolves them
    // (a `..` after a link climbs from the link's target, so "files/link/../../x" is not "x").
    const fs::path resolved = fs::weakly_canonical(base / rel, ec);
    if (ec) return refuse("'" + name + "' cannot be resolved: " + ec.message());
    if (!Within(base, resolved)) return refuse("'" + name + "' leads out of the data root through a symbolic link");
    // Hands back the resolved path rather than the given name, so the caller opens exactly what
    // was checked.
    return resolved;
}

std::optional<fs::path> ResolveScreenshotPath(const std::string& root, const std::string& name, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Five characters means at least one before the extension, so ".png" alone is refused. The
    // comparison is case-sensitive: "hub.PNG" is refused too.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0)
        return refuse("a screenshot is a PNG: \"path\" must end in .png, e.g. \"shots/hub.png\"");
    if (name.find('\0') != std::string::npos) return refuse("the path holds a NUL character");
    std::error_code ec;
    std::optional<fs::path> path;
    if (fs::path(name).is_absolute()) {
        path = fs::weakly_canonical(fs::path(name), ec);
        if (ec) return refuse("'" + name + "' cannot be resolved: " + ec.message());
    } else {
        path = ResolveInsideRoot(root, name, why);
        if (!path) return std::nullopt;
    }
    // Inside the data root the game's own files are off limits, whichever way the name reached them.
    const fs::path base = fs::weakly_canonical(fs::absolute(root, ec), ec);
    // Tested on the resolved path because an absolute name can also point into the root, and a
    // link ending in .png can lead to a file with another name.
    if (!ec && Within(base, *path)) {
        const fs::path rel = path->lexically_relative(base);
        const std::string first = rel.empty() ? "" : rel.begin()->string();
        // Counts components below the root: "hub.png" has one, "files/a.png" has two. The first
        // passes the rules below, the second is refused as part of files/.
        const bool topLevel = std::distance(rel.begin(), rel.end()) == 1;
        if (first == "files" && !topLevel)
            return refuse("'" + name + "' is inside files/, the game's own folder (the save file, its pictures)");
        if (first == "cache") return refuse("'" + name + "' is inside cache/, which belongs to the game");
        // A prefix test, since the kept pictures sit beside the folder with "files" glued to their
        // name: "filesa.png" is refused, "shots/filesa.png" is not.
        if (topLevel && first.rfind("files", 0) == 0)
            return refuse("'" + name + "' is where the game keeps a painted picture");
        if (topLevel && first.rfind("prefs.sqlite3", 0) == 0)
            return refuse("'" + name + "' belongs to the preferences store");
    }
    // Looks at the entry itself without following it. A link whose target is missing is left
    // unresolved above, so it shows up here as a link and is refused; a path that does not exist
    // yet passes.
    const fs::file_status st = fs::symlink_status(*path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return refuse("'" + name + "' exists and is not a regular file");
    return path;
}

bool ReadPngHeader(const std::string& data, PngHeader& out, std::string* why) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The cast through unsigned char keeps bytes from 0x80 up from turning negative and filling
    // the upper bits of the sum.
    auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(data[i])); };
    auto be32 = [&](size_t i) { return (u8(i) << 24) | (u8(i + 1) << 16) | (u8(i + 2) << 8) | u8(i + 3); };
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    // 8 signature bytes, then the IHDR chunk: 4 length, 4 type, 13 data and 4 checksum, 33 in
    // total. The fixed offsets below rely on this.
    if (data.size() < 33) return fail("too short for a PNG");
    for (size_t i = 0; i < 8; ++i)
        if (u8(i) != kSignature[i]) return fail("no PNG signature");
    if (be32(8) != 13 || data.compare(12, 4, "IHDR") != 0) return fail("the first chunk is not IHDR");
    const uint32_t w = be32(16), h = be32(20);
    const uint32_t depth = u8(24), colour = u8(25);
    // The upper limit also keeps both sizes within the int fields of PngHeader.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return fail("bad PNG size");
    int channels = 0;
    switch (colour) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 3; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return fail("unknown PNG colour type");
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return fail("bad PNG bit depth");
    if (colour == 3) {  // a palette with a transparency chunk decodes to RGBA
        // Starts at the first chunk after IHDR and hops from one chunk header to the next.
        size_t pos = 33;
        while (pos + 8 <= data.size()) {
            const uint32_t len = be32(pos);
            const std::string type = data.substr(pos + 4, 4);
            if (type == "tRNS") {
                channels = 4;
                break;
            }
            // The transparency chunk has to precede the image data, so the search can end here and
            // the count stays 3.
            if (type == "IDAT" || type == "IEND") break;
            // A chunk that claims more bytes than remain ends the search. The loop condition
            // guarantees pos + 8 <= size, so the subtraction cannot wrap.
            if (len > data.size() - pos - 8) break;
            // Length, type and checksum take 12 bytes around the data: a 6-byte palette at 33 puts
            // the next chunk at 51.
            pos += 12 + size_t(len);
        }
    }
    out = {int(w), int(h), channels};
    return true;
}

}  // namespace app
