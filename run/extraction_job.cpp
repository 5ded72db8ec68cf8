#include "run/extraction_job.h"

namespace velto {

ExtractionJob::ExtractionJob(RunRequest request, RunHost& host, Finished finished)
    : thread_([request = std::move(request), &host, finished = std::move(finished)] {
          finished(RunChosenFolder(request, host));
      })
{
}

ExtractionJob::~ExtractionJob()
{
    thread_.join();
}

}  // namespace velto
