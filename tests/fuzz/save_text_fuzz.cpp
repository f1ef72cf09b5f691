/*
 * Runs one input through the save text reader, the JSON parser and the threshold list reader, and
 * returns the first broken property as text, leaving the caller to decide how to fail.
 */
#include "save_text_fuzz.h"

#include <string_view>

#include "game/state/save_json.h"
#include "game/state/save_text.h"
#include "game/state/threshold.h"

namespace fuzz {

std::string CheckSaveText(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const game::SaveTextRead r = game::ReadSaveText(text);
    if (r.status == game::SaveTextRead::Status::Unreadable) {
        if (r.problems.empty()) return "unreadable without a reason";
    } else {
        const std::string written = game::WriteSaveText(r.data);
        // Line breaks fail too (0x0A < 0x20); where char is signed, bytes from 0x80 up are
        // negative and fail the first comparison.
        for (char c : written)
            if (c < 0x20 || c > 0x7E) return "the writer wrote a byte outside printable ASCII";
        const game::SaveTextRead again = game::ReadSaveText(written);
        // Clean is required even when the input needed repair, so one write must settle every
        // repair.
        if (again.status != game::SaveTextRead::Status::Clean)
            return "written text reads back damaged: " + again.Summary();
        if (!(again.data == r.data)) return "written text reads back different";
        if (game::WriteSaveText(again.data) != written) return "writing is not stable";
    }

    // Tight limits exercise the refusal paths on ordinary inputs too.
    game::SaveJsonLimits tight;
    // The parse result is dropped, so only a crash, sanitizer report or escaping exception counts
    // here.
    tight.maxDepth = 3;
    tight.maxNodes = 16;
    tight.maxBytes = 256;
    (void)game::ParseSaveJson(text, tight);

    // Refusing the text is fine; only an accepted list must survive the round trip.
    if (auto list = game::ReadThresholds(text)) {
        auto again = game::ReadThresholds(game::WriteThresholds(*list));
        if (!again || *again != *list) return "threshold list does not round-trip";
    }
    return "";
}

}  // namespace fuzz
