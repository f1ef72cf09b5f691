// Confining names from outside to the data root, and reading a PNG's header without decoding it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The path of `name` inside `root`, or nullopt with *why when the name is empty, absolute, holds a NUL,
// climbs out with `..`, or reaches outside the root through a symbolic link (checked on the longest part
// of the path that exists, so a name that does not exist yet is judged by its folders).
std::optional<std::filesystem::path> ResolveInsideRoot(const std::string& root, const std::string& name,
                                                       std::string* why);

// Where `screenshot` may write `name`: a path ending in ".png"; a relative one confined to `root` as above,
// an absolute one as the client names it. Either way, once resolved (links and `..` as the kernel takes
// them), never into files/ or cache/, never over a picture the game keeps (root/files<name>) or the
// preferences store, never over something that is not a regular file. nullopt with *why otherwise.
std::optional<std::filesystem::path> ResolveScreenshotPath(const std::string& root, const std::string& name,
                                                           std::string* why);

struct PngHeader {
    int width = 0, height = 0, channels = 0;  // channels of the stored format (palette: 3, or 4 with tRNS)
};
// True for a PNG signature followed by a valid IHDR chunk.
bool ReadPngHeader(const std::string& data, PngHeader& out, std::string* why);

}  // namespace app
