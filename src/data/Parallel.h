#pragma once

#include <cstddef>
#include <functional>

// Passes over every address split into contiguous parts, each on a thread of
// its own, for books of a million addresses. Each part writes only its own
// slice, so the result is the same as one pass.
namespace Parallel {

// How many parts n items are worth when a part should hold at least
// `perPart` of them: 1 for small n, at most the cores (and 8).
size_t partsFor(size_t n, size_t perPart);

// Runs part(index, first, last) for `parts` contiguous pieces of [0, n), all
// but the first on threads of their own; returns when all are done.
void inParts(size_t n, size_t parts, const std::function<void(size_t, size_t, size_t)> &part);

} // namespace Parallel
