// An allocator for tests in which memory runs out at a chosen moment: the
// global operator new is replaced, and (outside the address sanitizer,
// which owns malloc) so are malloc and its kin. Allocations are numbered in
// the order made; from the chosen number on, every one of them fails. Only
// the allocations of the thread that chose the number count.
#pragma once

namespace failing {

// Numbers allocations from 0 from now on and fails the one numbered first
// and every one after it. A negative first only counts.
void failfrom(long long first);
// Allocations numbered since failfrom.
long long counted();
// Whether the malloc family is failed too, or only operator new.
bool failsmalloc();

// While one is alive, allocations are neither numbered nor failed: for the
// test's own work in the middle of the game.
struct paused {
  paused();
  ~paused();
  paused(const paused&) = delete;
  paused& operator=(const paused&) = delete;
};

}  // namespace failing
