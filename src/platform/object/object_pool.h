#pragma once
#include <cstddef>

// Storage for engine objects (scene objects, transforms, components,
// assets) and the engine's records that come and go with them (a collider's
// physics entry), recycled by size: a destroyed object's block goes on a free list
// of its size and the next object of that size takes it. A level creates and
// destroys the same few kinds by the hundred (a rip frees every node of every
// strip at once), and a free list costs a pointer swap where the general
// heap sorts and merges each block. Blocks are never given back to the
// system; the pool holds at most what the busiest moment held. Objects live
// on the game's thread only. Address-sanitized builds use the plain heap, so
// a use after destroy is still caught.
namespace ObjectPool {

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes);

}  // namespace ObjectPool
