#pragma once
// Set-up shared by the benchmarks: virtual clock, lockstep, the source tree's res/ as
// resources and a temporary writable directory.

namespace bench {

void configure();

}  // namespace bench
