// Systems without fsync: the rename is as durable as the system makes it.
#include "port/durable_write.h"

namespace pimask::port {

void SyncToDisk(const std::filesystem::path& /*path*/) {}

}  // namespace pimask::port
