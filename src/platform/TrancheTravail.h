#pragma once

// Long work on the main thread runs in slices, one per turn of the event
// loop: the longest one slice keeps the loop, so that the frame it shares
// (16 ms) still has room to paint.
namespace tranchetravail {

inline constexpr int kBudgetMs = 8;

} // namespace tranchetravail
