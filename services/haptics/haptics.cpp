/*
 * Counts every selection tick, then plays it if a device is attached.
 */
#include "services/haptics/haptics.h"

namespace services {

void Haptics::Selection() {
    ++selectionCount_;
    if (device_) device_();
}

}  // namespace services
