// Functions that can fail say why through an optional `std::string* error`; this fills it and answers
// false, so a failing branch reads `return Fail(error, "why");`.
#pragma once

#include <string>
#include <utility>

namespace engine {

inline bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace engine
