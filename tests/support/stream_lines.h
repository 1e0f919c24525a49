// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One input streamed to one output in a single call, for the tests and the fuzzer of the line
// streams.
#pragma once

#include "tools/line_stream.h"

namespace velmor::cli {

// Every line of `input` answered into `output`, all written when it returns.
template <typename HandleLine>
StreamStatus StreamLines(os::File input, os::File output, HandleLine&& handleLine,
                         std::size_t blockSize = kDefaultBlockSize, const FileCalls& calls = {},
                         const LongLineRule& longLines = {}) {
  LineStream stream(output, blockSize, calls, longLines);
  const StreamStatus read = stream.ReadLines(input, handleLine);
  const StreamStatus written = stream.Flush();
  return written.result != StreamResult::Done ? written : read;
}

}  // namespace velmor::cli
