// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks one block from a function named like glibc's frame that LSan reports for the
// LOCPATH leak, under either of its two names, so that the suppression file can be
// proven against both.
#include <cstdlib>
#include <cstring>
#include <thread>

extern "C" {
// Internal linkage keeps them from standing in for glibc's own functions.
[[gnu::noinline]] static void* argz_add_sep(std::size_t size) {
  void* block = std::malloc(size);
  std::memset(block, 'x', size);
  return block;
}
[[gnu::noinline]] static void* __argz_add_sep(std::size_t size) {
  void* block = std::malloc(size);
  std::memset(block, 'y', size);
  return block;
}
}

int main(int argc, char** argv) {
  const bool underscored = argc > 1 && std::strcmp(argv[1], "__argz_add_sep") == 0;
  // The block's only pointer dies with the thread's stack, which LSan does not scan.
  std::thread([underscored] {
    void* volatile block = underscored ? __argz_add_sep(46) : argz_add_sep(46);
    (void)block;
  }).join();
  return 0;
}
