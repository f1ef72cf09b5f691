// libFuzzer entry: any broken property aborts, with the reason on stderr.
#include <cstdio>
#include <cstdlib>

#include "save_text_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string broken = fuzz::CheckSaveText(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "save text property broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
