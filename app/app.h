// The program: command line -> data folder -> settings -> one of the three modes. main() only calls Main.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

int Main(int argc, char** argv);

// The modes, after the command line, data folder and settings were checked. Each returns the exit code.
struct Options;
struct SessionConfig;
enum class RendererOption;
int RunHeadless(const SessionConfig& config, int64_t frames, const std::string& frameStatsFile = "");
int RunWindow(SessionConfig config, int width, int height, RendererOption renderer, const std::string& frameStatsFile);

}  // namespace app
