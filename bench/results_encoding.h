#pragma once

namespace velto::bench {

// Times the results file's bytes of the given number of record lines in Shift_JIS and in
// UTF-8, the count of what Shift_JIS would lose, and the Shift_JIS bytes with their count
// together, each the median of runs rounds.
void MeasureResultsEncoding(int lineCount, int runs);

}  // namespace velto::bench
