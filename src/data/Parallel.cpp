/*
 * Cuts a range into contiguous pieces and runs a callback on them, the first piece on the calling
 * thread.
 */
#include "data/Parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace Parallel {

size_t partsFor(size_t n, size_t perPart)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(n / std::max<size_t>(perPart, 1), 1, std::min<size_t>(cores, 8));
}

void inParts(size_t n, size_t parts, const std::function<void(size_t, size_t, size_t)> &part)
{
    parts = std::max<size_t>(parts, 1);
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    // Neighbouring pieces share a bound, so nothing is skipped or done twice: 10 items in 3 parts
    // give [0,3), [3,6), [6,10).
    for (size_t p = 1; p < parts; ++p)
        threads.emplace_back(part, p, n * p / parts, n * (p + 1) / parts);
    part(0, 0, n / parts);
    for (std::thread &t : threads)
        t.join();
}

} // namespace Parallel
